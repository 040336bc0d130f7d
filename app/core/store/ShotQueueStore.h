#pragma once

#include <QString>

#include <memory>

class Preferences;

// Where the firing line's outbox lies: a file of its own beside the preferences, which only the
// outbox's writer writes, and the preferences, where an earlier version kept it. It holds no state
// of its own; the outbox's reading and writing come with the firing line.
class ShotQueueStore {
public:
    explicit ShotQueueStore(std::shared_ptr<Preferences> preferences, QString outboxFile = {});

    const std::shared_ptr<Preferences>& preferences() const { return m_preferences; }
    const QString& outboxFile() const { return m_outboxFile; }

    // "<folder>/<name>-axis-outbox.jsonl" for "<folder>/<name>.ini".
    static QString outboxFileBeside(const QString& preferencesFile);

private:
    std::shared_ptr<Preferences> m_preferences;
    QString m_outboxFile;
};
