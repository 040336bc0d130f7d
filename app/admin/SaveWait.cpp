/*
 * Hands out a ticket per save so that only the newest one's answer counts, and lets a coroutine
 * wait for it.
 */
#include "admin/SaveWait.h"

#include "core/async/NextEmission.h"

quint64 SaveWait::begin()
{
    m_busy = true;
    m_pending = true;
    return ++m_latest;
}

// Leaves m_pending set, so savedAfterClose can still wait for the answer.
bool SaveWait::endWait()
{
    if (!m_busy)
        return false;
    m_busy = false;
    return true;
}

bool SaveWait::answer(quint64 ticket, bool saved)
{
    if (ticket != m_latest)
        return false;
    m_busy = false;
    m_pending = false;
    m_saved = saved;
    Q_EMIT answered();
    return true;
}

QCoro::Task<bool> savedAfterClose(std::shared_ptr<SaveWait> wait)
{
    if (!wait || !wait->pending())
        co_return false;
    co_await nextEmission(wait.get(), &SaveWait::answered);
    co_return wait->lastSaved();
}
