/*
 * Draws one booking inside a side panel frame and offers the actions on it. The constructor hands
 * the caller's callbacks to a controller, connects the controller's changed signal to rebuild and
 * starts the first load. A rebuild drops the old content widget and builds a new one from the
 * controller's detail, the day and the names, so no widget is updated in place. Loading,
 * cancelling, accepting and copying run as detached coroutines that can outlast the panel, which
 * is why their callbacks hold QPointers and test them first.
 */
#include "schedule/BookingDetailPanel.h"

#include "core/async/DetachedTask.h"
#include "core/errors/ServerErrorCode.h"
#include "kit/dialogs/ConfirmDialogs.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/kiosk/QuarnBrand.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/widgets/DiscardWidget.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"
#include "schedule/ProblemFixButtons.h"
#include "schedule/ScheduleColors.h"
#include "schedule/ScheduleDates.h"
#include "schedule/ScheduleLabels.h"
#include "schedule/ScheduleSidePanelFrame.h"
#include "schedule/SeriesScopeDialog.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The value is shown as plain text, so a note or guest name that contains markup appears literally
// instead of being rendered.
QLabel* text(const QString& value, qreal pixels, const QColor& colour, QWidget* parent, bool bold = false)
{
    auto* label = new QLabel(value, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    // setPixelSize takes whole pixels, so the 13.5 used for history entries becomes 14.
    font.setPixelSize(qRound(pixels));
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// The action may be null, as for the cancelled notice; the load error passes its retry button.
kit::LodanAlertBox* alert(
    kit::LodanMessageLevel level, const QString& message, QWidget* action, QWidget* parent)
{
    return new kit::LodanAlertBox({ .level = level,
                                      .title = std::nullopt,
                                      .message = message,
                                      .lines = {},
                                      .action = action,
                                      .emphasis = std::nullopt },
        parent);
}

// The question before a booking is cancelled; a plain function of copies, so it does not depend on
// the callback that started it. No once the panel is gone.
QCoro::Task<bool> confirmBookingCancel(QPointer<QWidget> panel, QString title, QString message)
{
    if (!panel)
        co_return false;
    // This reference is read only before the await, so it does not matter if the panel goes while
    // the question is open.
    const VenueLocalizations& texts = venueLocalizationsOf(panel);
    QCoro::Task<bool> asking = kit::showLodanConfirm(panel, appLocalizationsOf(panel).cancel(),
        texts.cancelBookingLabel(), std::move(message), std::move(title), true);
    const bool yes = co_await std::move(asking);
    co_return yes;
}

} // namespace

BookingDetailPanel::BookingDetailPanel(
    BookingDetailPanelInputs inputs, BookingDetailPanelActions actions, QWidget* parent)
    : QWidget(parent)
    , m_in(std::move(inputs))
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("sch-detail-panel-") + m_in.bookingId);
    // The dialogs started by these callbacks can still be open when the panel is deleted. The
    // pointer is then null, and confirmBookingCancel answers no instead of touching a dead widget.
    QPointer<BookingDetailPanel> self(this);
    BookingDetailController::Dependencies deps;
    deps.org = m_in.org;
    deps.venue = m_in.venue;
    // Callbacks are copied out of m_actions, not moved, because rebuild and the copy dialog read
    // them again later.
    deps.rpc = m_actions.rpc;
    deps.confirmCancel = [self](QString title, QString message) {
        return confirmBookingCancel(self.data(), std::move(title), std::move(message));
    };
    deps.askSeriesScope = [self](QString title) { return askSeriesScopeOver(self.data(), std::move(title)); };
    deps.onChanged = m_actions.onChanged;
    // The controller has to exist before the first rebuild, which reads its detail and load error.
    m_controller = new BookingDetailController(m_in.bookingId, m_in.day, std::move(deps), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_frame = new ScheduleSidePanelFrame(QString(), std::nullopt, m_actions.onClose, this);
    column->addWidget(m_frame);
    // The content stands at the top; the room below it stays empty instead of spreading its rows.
    m_frame->body()->addStretch(1);
    // Connected before the load starts, so that a change reported by the load already redraws the
    // panel.
    connect(m_controller, &BookingDetailController::changed, this, &BookingDetailPanel::rebuild);
    rebuild();
    runDetached(m_controller->load(), QStringLiteral("schedule.booking_detail.load"));
}

BookingDetailPanel::~BookingDetailPanel()
{
    // The controller is a child object and is deleted only in the base class destructor, after the
    // members of this class are gone. Disposing it here stops it while the panel is still whole.
    m_controller->dispose();
}

void BookingDetailPanel::setInputs(BookingDetailPanelInputs inputs)
{
    // The new inputs are stored before the controller hears of them, so a rebuild set off by that
    // call already reads the new day and names. Nothing is redrawn here directly.
    m_in = std::move(inputs);
    setObjectName(QStringLiteral("sch-detail-panel-") + m_in.bookingId);
    m_controller->setInputs(m_in.bookingId, m_in.day);
}

// Builds one of three views: the load error with a retry button, the spinner, or the booking. The
// detail is tested first, so a load error appears only while there is no detail to show.
void BookingDetailPanel::rebuild()
{
    // The content that goes may hold the button whose click rebuilds the panel.
    discardWidget(m_content);
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    const kit::LodanColors colors = kit::lodanColorsOf(this);
    BookingDetailController* c = m_controller;
    // Some callbacks below are plain functions handed to other widgets, not signal connections, so
    // Qt does not disconnect them when the controller goes. They rely on this pointer instead.
    QPointer<BookingDetailController> guard(c);
    m_content = new QWidget(m_frame);
    auto* body = new QVBoxLayout(m_content);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(10);
    // Index 0 puts the content above the stretch that the constructor added; appending it would
    // push it to the bottom.
    m_frame->body()->insertWidget(0, m_content);

    if (!c->detail()) {
        // The frame outlives the content, so the time range of an earlier build has to be cleared
        // by hand.
        m_frame->setTitle(QString());
        if (c->loadError()) {
            auto* retry = new QPushButton(texts.retry(), m_content);
            retry->setObjectName(QStringLiteral("sch-detail-retry"));
            connect(retry, &QPushButton::clicked, this, [guard] {
                if (guard)
                    runDetached(guard->load(), QStringLiteral("schedule.booking_detail.load"));
            });
            std::exception_ptr failure = c->loadError();
            QString message;
            // An exception pointer cannot be read directly; rethrowing it gives access to the
            // exception from which the text is made.
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                message = readVenueErrorText(this, texts, e);
            }
            auto* box = alert(kit::LodanMessageLevel::error, message, retry, m_content);
            box->setObjectName(QStringLiteral("sch-detail-error"));
            body->addWidget(box);
        } else {
            body->addWidget(new kit::QuarnSpinner(m_content), 0, Qt::AlignHCenter);
        }
        return;
    }
    // These are references into the controller's detail and serve this build only. Callbacks that
    // run later capture their own copy of d.
    const BookingDetail& d = *c->detail();
    const ScheduleBooking& b = d.booking;
    // Stays null when the day does not list the booking's kind; the title then has no colour and
    // the kind line is left out.
    const ScheduleBookingKind* kind = nullptr;
    for (const ScheduleBookingKind& k : m_in.day.kinds) {
        if (k.id == b.kindId)
            kind = &k;
    }
    m_frame->setTitle(timeZorarText(texts, b.starts, b.ends),
        kind ? std::optional(bookingKindColour(kind->color)) : std::nullopt);
    m_content->setObjectName(QStringLiteral("sch-detail"));
    const bool cancelled = b.isCancelled();
    const std::optional<QDate> day = parseDayText(b.day);
    // Only an earlier day is past: a booking of today can still be edited, even if its hours are
    // over. A day that cannot be parsed does not count as past either.
    const bool past = day && *day < m_in.today;

    if (kind)
        body->addWidget(text(bookingKindLabel(texts, kind), 14, colors.textPrimary, m_content, true));
    if (cancelled) {
        auto* notice = alert(kit::LodanMessageLevel::warn, texts.bookingCancelled(), nullptr, m_content);
        notice->setObjectName(QStringLiteral("sch-detail-cancelled"));
        body->addWidget(notice);
    }
    // The list belongs to the whole day, so entries of other bookings are skipped. A booking with
    // two problems gets two boxes.
    for (const ScheduleProblem& problem : m_in.day.problems) {
        if (problem.bookingId != b.id)
            continue;
        auto* box = new QFrame(m_content);
        box->setObjectName(QStringLiteral("sch-problem-") + problem.type);
        // The rule selects by object name, so the border goes to this frame and is not inherited
        // by the labels and buttons inside. The name must therefore be set before this line.
        box->setStyleSheet(QStringLiteral("#%1 { border: 1px solid %2; border-radius: 8px; }")
                               .arg(box->objectName(), colors.danger.name()));
        auto* inner = new QVBoxLayout(box);
        inner->addWidget(
            text(QStringLiteral("⚠ ") + problemLabel(texts, problem.type), 13, colors.dangerText, box));
        // A cancelled booking still shows its problems, but without the means to fix them.
        if (!cancelled) {
            inner->addWidget(new ProblemFixButtons(
                { .org = m_in.org,
                    .venue = m_in.venue,
                    .day = m_in.day,
                    .names = m_in.names,
                    .problem = problem,
                    .offerOverloadFix = false,
                    .rpc = m_actions.rpc,
                    .afterFix =
                        [guard, changed = m_actions.onChanged] {
                            // A fix that worked clears the outcome of an earlier refused one
                            // before the caller is told of the change.
                            if (guard)
                                guard->setFixOutcome(nullptr);
                            if (changed)
                                changed(std::nullopt);
                        },
                    // Shown by the panel, which the reload builds again.
                    .onRefused =
                        [guard, changed = m_actions.onChanged](std::exception_ptr failure) {
                            // The failure is kept in the controller because this box and its
                            // buttons are thrown away by the next rebuild.
                            if (guard)
                                guard->setFixOutcome(failure);
                            // Other refusals leave the data as it was shown; with this code the
                            // booking on screen is out of date, so the caller is told as well.
                            if (changed && hasServerErrorCode(failure, u"booking_changed"))
                                changed(std::nullopt);
                        } },
                box));
            if (problem.type == u"instructor_over") {
                auto* accept = new QPushButton(texts.approve(), box);
                accept->setObjectName(QStringLiteral("sch-accept-capacity"));
                // The busy flag is read once per build. The buttons follow it later only because
                // the controller's changed signal builds them again.
                accept->setEnabled(!c->isBusy());
                connect(accept, &QPushButton::clicked, this, [guard] {
                    if (guard)
                        runDetached(
                            guard->acceptCapacity(), QStringLiteral("schedule.booking_detail.accept"));
                });
                inner->addWidget(accept);
            }
        }
        body->addWidget(box);
    }

    QStringList lanes;
    // A cancelled booking has its lanes in a separate list of the detail. Names appear in the
    // order of the ids, and an id the day does not know is left out.
    const QStringList laneIds = cancelled ? d.laneIdsCancelled : b.laneIds;
    for (const QString& id : laneIds) {
        for (const ScheduleLane& lane : m_in.day.lanes) {
            if (lane.id == id)
                lanes.append(lane.name);
        }
    }
    // The name in the detail comes first, then the one looked up by id. If both are empty, the row
    // below is not shown.
    QString instructor = d.instructorName.value_or(QString());
    if (instructor.isEmpty() && b.instructorId)
        instructor = m_in.names.value(*b.instructorId);
    // Adds a caption with its value beneath. An empty value adds nothing, which is how the
    // optional fields below disappear when they are not set.
    const auto row = [&](const QString& key, const QString& label, const QString& value) {
        if (value.isEmpty())
            return;
        auto* holder = new QWidget(m_content);
        if (!key.isEmpty())
            holder->setObjectName(key);
        auto* rowColumn = new QVBoxLayout(holder);
        rowColumn->setContentsMargins(0, 0, 0, 0);
        rowColumn->setSpacing(2);
        rowColumn->addWidget(text(label, 12, colors.textSecondary, holder));
        rowColumn->addWidget(text(value, 14, colors.textPrimary, holder));
        body->addWidget(holder);
    };
    row({}, texts.day(), formatDateTextDmy(b.day));
    row({}, texts.lanes(), lanes.join(QStringLiteral(", ")));
    row({}, texts.people(), QString::number(b.persons));
    row(QStringLiteral("sch-detail-instructor"), texts.instructor(), instructor);
    row({}, texts.priceList(), d.priceItemName.value_or(QString()));
    row(QStringLiteral("sch-detail-guest"), texts.customerOrGroup(), b.guestName.value_or(QString()));
    row(QStringLiteral("sch-detail-phone"), texts.phone2(), d.guestPhone.value_or(QString()));
    row(QStringLiteral("sch-detail-note"), texts.note(), d.note.value_or(QString()));
    // Both ends are needed for the sentence; with only one of them the line is left out.
    if (d.seriesFromDay && d.seriesToDay) {
        QLabel* series = text(
            texts.weeklySeriesFromTo(formatDateTextDmy(*d.seriesFromDay), formatDateTextDmy(*d.seriesToDay)),
            13, colors.textSecondary, m_content);
        series->setObjectName(QStringLiteral("sch-detail-series"));
        body->addWidget(series);
    }
    // Unlike a load error, a failed action keeps the booking on screen and puts its message just
    // above the buttons.
    if (c->actionError()) {
        auto* error = alert(kit::LodanMessageLevel::error, *c->actionError(), nullptr, m_content);
        error->setObjectName(QStringLiteral("sch-detail-action-error"));
        body->addWidget(error);
    }

    auto* buttons = new QWidget(m_content);
    auto* flow = new kit::LodanFlowLayout(8, 8, buttons);
    // Edit and cancel need a booking that is neither cancelled nor past. Copy stands between them
    // without that condition, so an old or cancelled booking can still serve as a template.
    if (!cancelled && !past) {
        auto* edit = new QPushButton(texts.edit(), buttons);
        edit->setObjectName(QStringLiteral("sch-edit"));
        edit->setEnabled(!c->isBusy());
        // The detail is captured by value, since the controller may replace its own before the
        // click.
        connect(edit, &QPushButton::clicked, this, [this, d] {
            if (m_actions.onEdit)
                m_actions.onEdit(d);
        });
        flow->addWidget(edit);
    }
    auto* copy = new QPushButton(texts.copyTo(), buttons);
    copy->setObjectName(QStringLiteral("sch-copy"));
    copy->setEnabled(!c->isBusy());
    QPointer<BookingDetailPanel> self(this);
    connect(copy, &QPushButton::clicked, this, [self, d] {
        if (!self)
            return;
        // Panel and detail are passed as parameters, not captured. Parameters are copied into the
        // coroutine's frame, while the lambda object is gone at the end of this statement and its
        // captures with it.
        runDetached(
            [](QPointer<BookingDetailPanel> panel, BookingDetail detail) -> QCoro::Task<void> {
                // Started before the await: GCC 12 releases copies made in an awaited call's
                // arguments twice.
                QCoro::Task<std::optional<CopyBookingResult>> copying = showCopyBookingDialog(
                    panel, panel->m_in.org, panel->m_in.venue, detail, panel->m_actions.rpc);
                const std::optional<CopyBookingResult> result = co_await std::move(copying);
                // The panel may have been deleted while the dialog was open, so it is tested again
                // before its callbacks are read. No result means that nothing is reported.
                if (panel && result && panel->m_actions.onCopied)
                    panel->m_actions.onCopied(*result);
            }(self, d),
            QStringLiteral("schedule.booking_detail.copy"));
    });
    flow->addWidget(copy);
    if (!cancelled && !past) {
        auto* cancel = new QPushButton(texts.cancelBookingLabel(), buttons);
        cancel->setObjectName(QStringLiteral("sch-cancel"));
        cancel->setStyleSheet(kit::buttonStyleSheet(kit::lodanDangerButtonStyle(this)));
        cancel->setEnabled(!c->isBusy());
        connect(cancel, &QPushButton::clicked, this, [guard] {
            if (guard)
                runDetached(guard->cancel(), QStringLiteral("schedule.booking_detail.cancel"));
        });
        flow->addWidget(cancel);
    }
    body->addWidget(buttons);

    if (!d.events.isEmpty()) {
        body->addWidget(text(texts.history(), 14, colors.textPrimary, m_content, true));
        auto* history = new QWidget(m_content);
        history->setObjectName(QStringLiteral("sch-history"));
        auto* entries = new QVBoxLayout(history);
        entries->setContentsMargins(0, 0, 0, 0);
        for (const BookingEvent& event : d.events) {
            QStringList head;
            if (event.createdAt) {
                // The time is shown in the time zone of the machine the program runs on.
                const QDateTime local = event.createdAt->toLocalTime();
                head.append(local.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
            }
            // Trimming removes the joining space when one of the names is missing. With both
            // missing nothing is left, and the heading holds just the time.
            const QString actor = (event.actorFirstName + u' ' + event.actorLastName).trimmed();
            if (!actor.isEmpty())
                head.append(actor);
            entries->addWidget(text(head.join(QStringLiteral("  ")), 12, colors.textSecondary, history));
            entries->addWidget(text(bookingEventText(texts, event), 13.5, colors.textPrimary, history));
        }
        body->addWidget(history);
    }
}
