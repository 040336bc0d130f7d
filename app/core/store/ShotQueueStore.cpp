/*
 * Settles the outbox's path: the one given or, when that is empty, one derived from the
 * preferences' file.
 */
#include "core/store/ShotQueueStore.h"

#include "core/store/Preferences.h"

#include <QFileInfo>

ShotQueueStore::ShotQueueStore(std::shared_ptr<Preferences> preferences, QString outboxFile)
    : m_preferences(std::move(preferences))
    , m_outboxFile(std::move(outboxFile))
{
    if (m_outboxFile.isEmpty())
        m_outboxFile = outboxFileBeside(m_preferences->fileName());
}

QString ShotQueueStore::outboxFileBeside(const QString& preferencesFile)
{
    const QFileInfo info(preferencesFile);
    // completeBaseName drops only the last suffix: "/a/b.c.ini" gives "/a/b.c-axis-outbox.jsonl".
    return info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral("-axis-outbox.jsonl");
}
