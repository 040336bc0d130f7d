/*
 * Keeps two flags for the newest save: busy while the dialog waits, pending until the answer, so
 * ending the wait clears only busy.
 */
#include "kit/forms/SaveWait.h"

#include "core/async/NextEmission.h"

namespace kit {

quint64 SaveWait::begin(bool creates)
{
    m_busy = true;
    m_pending = true;
    m_creates = creates;
    return ++m_latest;
}

bool SaveWait::rejoin()
{
    if (m_busy || !m_pending || !m_creates)
        return false;
    m_busy = true;
    return true;
}

bool SaveWait::endWait()
{
    if (!m_busy)
        return false;
    m_busy = false;
    return true;
}

bool SaveWait::answer(quint64 ticket, bool saved)
{
    // After tickets 1 and 2, answer(1) changes nothing and 2 stays pending.
    if (ticket != m_latest)
        return false;
    m_busy = false;
    m_pending = false;
    m_saved = saved;
    // Emitted after the flags are set, as savedAfterClose reads lastSaved when it resumes.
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

} // namespace kit
