#pragma once

#include <QCoro/QCoroTask>
#include <QObject>

#include <memory>

namespace kit {

// The wait of a dialog for its save. Where the user may end the wait (Escape, Cancel, a tap beside
// the dialog), the dialog takes input again and keeps what was typed, while the save runs on. Its
// answer still counts (a success closes the dialog, a refusal shows its text) unless a newer save
// was started since. A save that creates a record is not overtaken: the server cannot tell a second
// create from a new record, so a save asked for while the first is unanswered takes up its wait
// again instead. Shared with the save step, so the answer is told even when the dialog has gone by
// then.
class SaveWait : public QObject {
    Q_OBJECT
public:
    bool busy() const { return m_busy; }
    // A save started and not answered yet, waited for or not.
    bool pending() const { return m_pending; }
    // Whether the last answered save went through.
    bool lastSaved() const { return m_saved; }

    // Starts a save, one that creates the record or one that changes it; the ticket tells its
    // answer from that of a later save.
    quint64 begin(bool creates);
    // Waits again for a create that is still unanswered; false when there is none.
    bool rejoin();
    // The user stops waiting; true when there was a wait to end.
    bool endWait();
    // The save's answer; false when a newer save has begun, whose answer counts instead.
    bool answer(quint64 ticket, bool saved);

Q_SIGNALS:
    void answered();

private:
    quint64 m_latest = 0;
    bool m_busy = false;
    bool m_pending = false;
    bool m_saved = false;
    bool m_creates = false;
};

// For a dialog that closed without a save: true once the save it left running went through, so
// the screen that opened it loads again; false at once when none was running.
QCoro::Task<bool> savedAfterClose(std::shared_ptr<SaveWait> wait);

} // namespace kit
