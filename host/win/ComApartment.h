#pragma once

// COM for the UI thread as a single-threaded apartment, for as long as the object lives. It is
// the first thing set up and the last torn down: services that use COM (the key store, printing)
// are gone before it is uninitialised, on every way out.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    bool initialised() const { return m_initialised; }

private:
    bool m_initialised = false;
};
