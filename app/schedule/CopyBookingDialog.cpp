/*
 * Lets the user pick a day and saves a booking's contents there as a new booking.
 * showCopyBookingDialog opens the dialog and waits for it to finish. The copy button starts a
 * coroutine that sends the save through copyBookingToDay, keeps the answer in the dialog and only
 * then accepts it. The accepted signal carries the chosen day and the answer into the caller's
 * result, which stays empty on every other way out.
 */
#include "schedule/CopyBookingDialog.h"

#include "kit/dialogs/ModalRun.h"
#include "kit/forms/FormSave.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanDateField.h"
#include "l10n/LocalizationScope.h"
#include "schedule/BookingDetailController.h"
#include "schedule/ScheduleDates.h"
#include "schedule/ScheduleLabels.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// The parameters are taken by value because a coroutine may outlive its caller's statement, and
// the copies in its frame stay valid across the wait.
QCoro::Task<BookingSaveResult> copyBookingToDay(
    ScheduleRpc rpc, QString org, QString venue, BookingDetail detail, QDate day)
{
    // No times or lanes are passed, so the copy keeps those of the original booking; only the day
    // differs.
    const QJsonObject booking = bookingPayloadFrom(detail, scheduleDayText(day));
    const BookingSaveResult saved = co_await saveBooking(std::move(rpc), org, venue, booking);
    co_return saved;
}

namespace {

// The dialog's own state; it lives as long as the dialog.
class CopyDialog : public QDialog {
public:
    // Members are initialised in the order of their declaration, and m_target is computed from
    // m_detail and m_today, so those two must stay declared before it. The arguments have been
    // moved from by then, which is why the members are read instead.
    CopyDialog(
        QWidget* context, QString org, QString venue, BookingDetail detail, std::function<ScheduleRpc()> rpc)
        : QDialog(kit::dialogParentFor(context))
        , m_org(std::move(org))
        , m_venue(std::move(venue))
        , m_detail(std::move(detail))
        , m_rpc(std::move(rpc))
        , m_today(todayDate())
        , m_target(initialCopyTarget(m_detail, m_today))
        , m_saving(new kit::FormSave(this, QStringLiteral("sch-copy-error"), kit::SaveWaitEnds::byAnswer))
    {
        kit::applyContextTheme(this, context);
        setObjectName(QStringLiteral("sch-copy-dialog"));
        const VenueLocalizations& texts = venueLocalizationsOf(context);
        setWindowTitle(texts.copyBookingToAnotherDay());
        m_column = new QVBoxLayout(this);
        m_column->setSpacing(12);
        auto* title = new QLabel(texts.copyBookingToAnotherDay(), this);
        title->setTextFormat(Qt::PlainText);
        QFont bold = title->font();
        bold.setBold(true);
        bold.setPixelSize(16);
        title->setFont(bold);
        m_column->addWidget(title);
        const ScheduleBooking& b = m_detail.booking;
        QStringList summary { timeZorarText(texts, b.starts, b.ends) };
        if (b.guestName)
            summary.append(*b.guestName);
        auto* text = new QLabel(summary.join(QStringLiteral("  ")), this);
        text->setTextFormat(Qt::PlainText);
        m_column->addWidget(text);
        // The field offers today up to 366 days ahead. Its changes and the two shortcut buttons
        // all end in pick(), so there is one place that moves the target.
        m_day = new kit::LodanDateField({ .label = texts.day(),
                                            .value = QDateTime(m_target, QTime(0, 0)),
                                            .onChanged = [this](const QDateTime& d) { pick(d.date()); },
                                            .firstDate = QDateTime(m_today, QTime(0, 0)),
                                            .lastDate = QDateTime(m_today.addDays(366), QTime(0, 0)),
                                            .accessibleLabel = texts.day(),
                                            .compact = false,
                                            .height = std::nullopt },
            this);
        m_day->setObjectName(QStringLiteral("sch-copy-day"));
        m_column->addWidget(m_day);
        auto* shortcuts = new QWidget(this);
        auto* row = new QHBoxLayout(shortcuts);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        for (const auto& [key, label, days] : { std::tuple { "sch-copy-tomorrow", texts.tomorrow(), 1 },
                 std::tuple { "sch-copy-week", texts.inAWeek(), 7 } }) {
            auto* button = new QPushButton(label, shortcuts);
            button->setObjectName(QString::fromLatin1(key));
            // The number of days is copied into the handler because the loop variable is gone by
            // the time of a click. It counts from today, not from the day shown, so pressing "in a
            // week" twice still gives today plus 7.
            connect(
                button, &QPushButton::clicked, this, [this, days = days] { pick(m_today.addDays(days)); });
            row->addWidget(button);
        }
        row->addStretch(1);
        m_column->addWidget(shortcuts);
        m_column->addWidget(m_saving->errorLine());
        auto* buttons = new QWidget(this);
        auto* buttonRow = new QHBoxLayout(buttons);
        buttonRow->setContentsMargins(0, 0, 0, 0);
        buttonRow->addStretch(1);
        m_cancel = new QPushButton(appLocalizationsOf(context).cancel(), buttons);
        m_cancel->setObjectName(QStringLiteral("sch-copy-cancel"));
        connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
        buttonRow->addWidget(m_cancel);
        m_copy = new QPushButton(texts.copyPart(), buttons);
        m_copy->setObjectName(QStringLiteral("sch-copy-do"));
        m_copy->setProperty(kit::kKindProperty, QStringLiteral("success"));
        m_copy->setDefault(true);
        connect(m_copy, &QPushButton::clicked, this, [this] { copy(); });
        buttonRow->addWidget(m_copy);
        m_column->addWidget(buttons);
        m_saving->disableWhileBusy({ m_cancel, m_copy });
        setMinimumWidth(380);
    }

    QDate target() const { return m_target; }
    const std::optional<BookingSaveResult>& saved() const { return m_saved; }

    // Escape, the window's close button and the cancel button all arrive here. While m_saving
    // keeps the dialog open the request is dropped, so a running save doesn't lose the dialog that
    // takes its answer.
    void reject() override
    {
        if (!m_saving->keepsOpen())
            QDialog::reject();
    }

private:
    // Keeps the target and the field the same whichever control chose the day, and clears the
    // error line, since its message was about the previous attempt.
    void pick(QDate day)
    {
        m_target = day;
        m_day->setValue(QDateTime(day, QTime(0, 0)));
        m_saving->showError(std::nullopt);
    }

    QCoro::Task<void> copy()
    {
        if (m_saving->refusesStart())
            co_return;
        // The dialog can be destroyed while the save is awaited. This pointer lives in the
        // coroutine's frame and is tested before any member is touched again.
        QPointer<CopyDialog> self(this);
        // The rpc is asked for anew on each attempt, and the detail is copied rather than moved,
        // so the user can try again after a failure.
        QCoro::Task<BookingSaveResult> call = copyBookingToDay(m_rpc(), m_org, m_venue, m_detail, m_target);
        const kit::SaveOutcomeOf<BookingSaveResult> outcome = co_await m_saving->run(std::move(call));
        if (!self || !outcome.counts)
            co_return;
        if (outcome.failure) {
            m_saving->showFailure(outcome.failure);
            co_return;
        }
        // The answer must be stored before accept(), because accept() emits the signal whose
        // handler reads it.
        m_saved = outcome.value;
        accept();
    }

    QString m_org;
    QString m_venue;
    BookingDetail m_detail;
    std::function<ScheduleRpc()> m_rpc;
    // Read once on opening, so the field's range, the shortcuts and the first target count from
    // the same day.
    QDate m_today;
    QDate m_target;
    kit::FormSave* m_saving;
    std::optional<BookingSaveResult> m_saved;
    QVBoxLayout* m_column;
    kit::LodanDateField* m_day;
    QPushButton* m_cancel;
    QPushButton* m_copy;
};

} // namespace

QCoro::Task<std::optional<CopyBookingResult>> showCopyBookingDialog(
    QWidget* context, QString org, QString venue, BookingDetail detail, std::function<ScheduleRpc()> rpc)
{
    auto* dialog
        = new CopyDialog(context, std::move(org), std::move(venue), std::move(detail), std::move(rpc));
    QPointer<CopyDialog> guard(dialog);
    std::optional<CopyBookingResult> result;
    // The result is read before the dialog goes.
    QObject::connect(dialog, &QDialog::accepted, dialog, [dialog, &result] {
        // Writing through the reference is valid here: the result lives in the coroutine's frame,
        // which is kept while the dialog is awaited.
        if (dialog->saved())
            result = CopyBookingResult { dialog->target(), *dialog->saved() };
    });
    co_await kit::runModalDialog(dialog);
    std::optional<CopyBookingResult> copy = result;
    co_return copy;
}
