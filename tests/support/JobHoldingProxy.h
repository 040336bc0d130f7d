#pragma once

// A socket in front of a CUPS scheduler that passes everything through, except that while it holds,
// a connection that asks to create a job (Create-Job or Print-Job) is taken from then on and never
// answered: a print service that accepts the job and then keeps the client waiting. Listings and
// printer queries still pass, so the system's print dialog works meanwhile. It runs on threads of
// its own, since a client may wait for the scheduler on the test's thread.

#include <QString>

#include <atomic>
#include <list>
#include <mutex>
#include <thread>

class JobHoldingProxy {
public:
    // Listens on `front` and passes to the scheduler on `back`; check listening().
    JobHoldingProxy(const QString& front, const QString& back);
    ~JobHoldingProxy();
    JobHoldingProxy(const JobHoldingProxy&) = delete;
    JobHoldingProxy& operator=(const JobHoldingProxy&) = delete;

    bool listening() const { return m_listen >= 0; }
    // From now on new jobs are held; release() closes the held connections and lets jobs pass.
    void hold() { m_holding = true; }
    void release();
    // How many jobs' connections were held.
    int held() const { return m_heldCount; }

private:
    void acceptLoop();
    void serve(int client);

    std::string m_back;
    int m_listen = -1;
    int m_stop[2] = { -1, -1 }; // readable once the proxy ends
    std::atomic<bool> m_holding = false;
    std::atomic<int> m_heldCount = 0;
    std::atomic<int> m_releaseRound = 0;
    std::mutex m_threadsLock;
    std::list<std::thread> m_threads;
};
