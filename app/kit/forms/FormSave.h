#pragma once

#include "kit/forms/SaveWait.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

class QDialog;
class QWidget;

namespace kit {

// What may end a dialog's wait for its save before the answer.
enum class SaveWaitEnds {
    // Escape, the cancel action or a tap beside the dialog end the wait; the dialog stays with its
    // input while the save runs on, and the same ways close it once it does not wait.
    byUser,
    // Only the answer: the dialog cannot be left while its call runs.
    byAnswer,
};

// How a save ended, for the step that started it.
struct SaveOutcome {
    // False when the dialog has closed or a newer save replaced this one: nothing is to change.
    bool counts = false;
    std::exception_ptr failure;
};

template<class T> struct SaveOutcomeOf {
    bool counts = false;
    std::exception_ptr failure;
    std::optional<T> value;
};

// The busy state of a dialog's form, its refusal line and its wait for the save. Made with the
// dialog, as its child; the dialog places the refusal line next to its actions and follows
// `changed` with its controls.
class FormSave : public QObject {
    Q_OBJECT
public:
    // `errorKey` names the refusal's box.
    FormSave(QDialog* dialog, QString errorKey, SaveWaitEnds ends);

    bool busy() const { return m_wait->busy(); }
    const std::optional<QString>& error() const { return m_error; }
    const std::shared_ptr<SaveWait>& wait() const { return m_wait; }
    // True while the dialog is to stay open whatever closes it: its call runs and nobody may leave it.
    bool keepsOpen() const { return m_ends == SaveWaitEnds::byAnswer && busy(); }

    // Holds the refusal, empty and out of the layout while there is none.
    QWidget* errorLine() const { return m_line; }
    // Shows the refusal (none clears it) and scrolls it into view.
    void showError(std::optional<QString> text);
    // Shows the failure's text in the language of the dialog.
    void showFailure(const std::exception_ptr& failure);

    // For a save about to start: true when it is not to start, as one is waited for, or as the
    // dialog's create is still unanswered and its wait was taken up again instead.
    bool refusesStart();
    // The user leaves the wait; true when there was a wait to end.
    bool endWait();
    // The cancel action: ends the wait, or closes the dialog when it does not wait.
    void cancelOrEndWait();
    // These follow the busy state: disabled while a save is waited for.
    void disableWhileBusy(const QList<QWidget*>& controls);

    // Awaits the started call as the dialog's wait: busy, with no refusal shown, until its answer.
    // `creates`: the call makes a new record.
    QCoro::Task<SaveOutcome> run(QCoro::Task<void> call, bool creates = false);
    template<class T> QCoro::Task<SaveOutcomeOf<T>> run(QCoro::Task<T> call, bool creates = false);

Q_SIGNALS:
    // The busy state or the refusal changed.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Ticket {
        std::shared_ptr<SaveWait> wait;
        quint64 number = 0;
        QPointer<FormSave> form;
    };
    Ticket begin(bool creates);
    // Tells the wait its answer; true when it counts for a dialog still shown.
    static bool answer(const Ticket& ticket, bool saved);
    void fillErrorLine();
    void followBusy();

    QDialog* m_dialog;
    QString m_errorKey;
    SaveWaitEnds m_ends;
    // Kept by each save step too: the answer is told even when the dialog has gone by then.
    std::shared_ptr<SaveWait> m_wait = std::make_shared<SaveWait>();
    std::optional<QString> m_error;
    bool m_closed = false;
    QWidget* m_line;
    QList<QPointer<QWidget>> m_disabledWhileBusy;
};

template<class T> QCoro::Task<SaveOutcomeOf<T>> FormSave::run(QCoro::Task<T> call, bool creates)
{
    const Ticket ticket = begin(creates);
    SaveOutcomeOf<T> outcome;
    try {
        outcome.value = co_await std::move(call);
    } catch (...) {
        // Whatever failed, the wait gets its answer.
        outcome.failure = std::current_exception();
        outcome.value.reset();
    }
    outcome.counts = answer(ticket, !outcome.failure);
    co_return outcome;
}

// Shows the dialog modally; true when it closed with `savedResult`, and also when a save it left
// running went through afterwards.
QCoro::Task<bool> runSaveDialog(QDialog* dialog, FormSave* form, int savedResult);

} // namespace kit
