/*
 * Runs a dialog's save as a coroutine and keeps the form in step with it. begin takes a numbered
 * ticket from the shared SaveWait and clears the refusal, the call is awaited, and answer reports
 * through the ticket whether the result still matters to the form. run does not check for a save
 * under way, so refusesStart has to be asked first. Ending the wait leaves the call running;
 * runSaveDialog picks up an answer that comes after closing.
 */
#include "kit/forms/FormSave.h"

#include "kit/dialogs/KitBarrierDialog.h"
#include "kit/dialogs/ModalRun.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/widgets/BringIntoView.h"
#include "kit/widgets/DiscardWidget.h"
#include "l10n/VenueErrorText.h"

#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace kit {

FormSave::FormSave(QDialog* dialog, QString errorKey, SaveWaitEnds ends)
    : QObject(dialog)
    , m_dialog(dialog)
    , m_errorKey(std::move(errorKey))
    , m_ends(ends)
    , m_line(new QWidget(dialog))
{
    auto* column = new QVBoxLayout(m_line);
    column->setContentsMargins(0, 0, 0, 0);
    m_line->hide();
    // Connected first, so the controls are already updated when the dialog's own slots on changed
    // run.
    connect(this, &FormSave::changed, this, &FormSave::followBusy);
    // A dialog that closed takes no answer any more, also while it waits to be deleted.
    connect(dialog, &QDialog::finished, this, [this] { m_closed = true; });
    if (m_ends == SaveWaitEnds::byUser)
        dialog->installEventFilter(this);
}

void FormSave::showError(std::optional<QString> text)
{
    m_error = std::move(text);
    fillErrorLine();
    Q_EMIT changed();
    if (m_error && m_line->layout()->count() > 0)
        bringIntoView(m_line->layout()->itemAt(0)->widget());
}

void FormSave::showFailure(const std::exception_ptr& failure)
{
    showError(readVenueErrorText(m_dialog, failure));
}

void FormSave::fillErrorLine()
{
    QLayout* column = m_line->layout();
    while (QLayoutItem* item = column->takeAt(0)) {
        // Deleting a layout item leaves its widget alive, so the widget is discarded separately.
        discardWidget(item->widget());
        delete item;
    }
    m_line->setVisible(m_error.has_value());
    if (!m_error)
        return;
    auto* box = new LodanAlertBox({ .level = LodanMessageLevel::error,
                                      .title = {},
                                      .message = *m_error,
                                      .lines = {},
                                      .action = nullptr,
                                      .emphasis = {} },
        m_line);
    box->setObjectName(m_errorKey);
    column->addWidget(box);
    box->show();
}

bool FormSave::refusesStart()
{
    if (busy())
        return true;
    // Only an unanswered create is taken up again. A pending change whose wait was ended does not
    // refuse: the new save gets a higher ticket and the older answer is dropped.
    if (!m_wait->rejoin())
        return false;
    Q_EMIT changed();
    return true;
}

bool FormSave::endWait()
{
    if (m_ends != SaveWaitEnds::byUser || !m_wait->endWait())
        return false;
    Q_EMIT changed();
    return true;
}

void FormSave::cancelOrEndWait()
{
    if (!endWait())
        m_dialog->reject();
}

void FormSave::disableWhileBusy(const QList<QWidget*>& controls)
{
    for (QWidget* control : controls)
        m_disabledWhileBusy.append(control);
    followBusy();
}

void FormSave::followBusy()
{
    for (const QPointer<QWidget>& control : m_disabledWhileBusy) {
        // This sets the state outright: a control disabled for another reason is enabled again
        // once the form is not busy.
        if (control)
            control->setEnabled(!busy());
    }
}

FormSave::Ticket FormSave::begin(bool creates)
{
    Ticket ticket { m_wait, m_wait->begin(creates), this };
    m_error.reset();
    fillErrorLine();
    Q_EMIT changed();
    return ticket;
}

bool FormSave::answer(const Ticket& ticket, bool saved)
{
    // The wait is told before the form is looked at, because runSaveDialog may be waiting for this
    // answer after the dialog has gone.
    const bool counts = ticket.wait->answer(ticket.number, saved);
    if (!ticket.form || ticket.form->m_closed)
        return false;
    if (counts)
        Q_EMIT ticket.form->changed();
    return counts;
}

QCoro::Task<SaveOutcome> FormSave::run(QCoro::Task<void> call, bool creates)
{
    const Ticket ticket = begin(creates);
    SaveOutcome outcome;
    try {
        co_await std::move(call);
    } catch (...) {
        // Whatever failed, the wait gets its answer.
        outcome.failure = std::current_exception();
    }
    // The form may have been deleted during the await, so from there on only locals and the static
    // answer are used, no members.
    outcome.counts = answer(ticket, !outcome.failure);
    co_return outcome;
}

bool FormSave::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_dialog)
        return QObject::eventFilter(watched, event);
    // Escape and a tap beside the dialog end its wait first; once it does not wait they close it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)
        && endWait()) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* barrier = qobject_cast<KitBarrierDialog*>(m_dialog);
        const QWidget* surface = barrier ? barrier->surface() : nullptr;
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // endWait comes last because it changes state: a press on the surface must not end the
        // wait. When it returns false the press goes on to the dialog as usual.
        if (surface && !surface->geometry().contains(at) && endWait()) {
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QCoro::Task<bool> runSaveDialog(QDialog* dialog, FormSave* form, int savedResult)
{
    const std::shared_ptr<SaveWait> wait = form->wait();
    // Whether a save was on its way when the dialog closed: its answer may come before this step
    // goes on.
    const auto leftRunning = std::make_shared<bool>(false);
    // Both signals may fire for one dialog. If the save is answered between finished and
    // destroyed, pending is false the second time, and the "or" keeps the earlier true.
    const auto closing = [leftRunning, raw = wait.get()] { *leftRunning = *leftRunning || raw->pending(); };
    QObject::connect(dialog, &QDialog::finished, wait.get(), closing);
    QObject::connect(dialog, &QObject::destroyed, wait.get(), closing);
    const int result = co_await runModalDialog(dialog);
    if (result == savedResult)
        co_return true;
    // The answer came before this step resumed, so savedAfterClose would find nothing pending and
    // return false; the stored result is read instead.
    if (*leftRunning && !wait->pending())
        co_return wait->lastSaved();
    QCoro::Task<bool> late = savedAfterClose(wait);
    const bool saved = co_await std::move(late);
    co_return saved;
}

} // namespace kit
