#pragma once

#include <memory>

class Preferences;

// The firing line's outbox in the preferences. It holds no state of its own; the outbox's reading
// and writing come with the firing line.
class ShotQueueStore {
public:
    explicit ShotQueueStore(std::shared_ptr<Preferences> preferences)
        : m_preferences(std::move(preferences))
    {
    }
    const std::shared_ptr<Preferences>& preferences() const { return m_preferences; }

private:
    std::shared_ptr<Preferences> m_preferences;
};
