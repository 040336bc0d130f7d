#include "schedule/ScheduleTab.h"

#include "core/async/DetachedTask.h"
#include "core/errors/ServerErrorCode.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "kit/dialogs/ConfirmDialogs.h"
#include "kit/kiosk/QuarnBrand.h"
#include "kit/venue/LodanAlertBox.h"
#include "l10n/LocalizationScope.h"
#include "schedule/SchedulePlaceholders.h"
#include "schedule/ScheduleProviders.h"
#include "schedule/ScheduleToastView.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

bool isTextInput(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

// A rebuild may start inside a click of the widget it replaces: the old one leaves the tab at once
// and is deleted once its events are done.
void retire(QWidget* widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

constexpr int kToastBottom = 20;
constexpr int kToastSide = 16;

} // namespace

ScheduleTab::ScheduleTab(ScheduleTabContext context, QWidget* parent)
    : QWidget(parent)
    , m_context(std::move(context))
{
    setObjectName(QStringLiteral("venue-schedule-tab-") + m_context.venueId);
    setAccessibleName(QStringLiteral("schedule-tab"));
    setFocusPolicy(Qt::StrongFocus);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(8);

    AppScope* scope = &AppScope::of(parent);
    m_controller = new ScheduleTabController(
        ScheduleTabController::Dependencies {
            .org = m_context.org,
            .venue = m_context.venueId,
            .rank = m_context.rank,
            .days = scope->read(scheduleDayProvider),
            .weeks = scope->read(scheduleWeekProvider),
            .rpc = [scope] { return scope->read(appRpcClientProvider); },
            .dialogs = dialogs(),
            .localToday = {},
        },
        this);
    connect(m_controller, &ScheduleTabController::changed, this, &ScheduleTab::rebuild);
    m_controller->start();
    rebuild();
    // After the first frame the tab takes the keys, unless someone is typing.
    QTimer::singleShot(0, this, [this] {
        if (!isTextInput(QApplication::focusWidget()))
            setFocus(Qt::OtherFocusReason);
    });
}

ScheduleTab::~ScheduleTab()
{
    m_controller->dispose();
}

ScheduleTabDialogs ScheduleTab::dialogs()
{
    QPointer<ScheduleTab> self(this);
    ScheduleTabDialogs d;
    d.confirmCopyWeek = [self]() -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        const VenueLocalizations& texts = venueLocalizationsOf(self);
        const bool confirmed = co_await kit::showLodanConfirm(self, appLocalizationsOf(self).cancel(),
            texts.copyPart(), texts.copyStaffShiftsFromThePrevious(), texts.copyPreviousWeek());
        co_return confirmed;
    };
    d.quickBooking = [self](ScheduleDay, NewBookingRequest, int) -> QCoro::Task<QuickBookingResult> {
        if (self)
            co_await showSchedulePlaceholderDialog(self, QStringLiteral("QuickBookingDialog"));
        co_return QuickBookingResult {};
    };
    d.shift = [self](ShiftDialogRequest) -> QCoro::Task<std::optional<QString>> {
        if (self)
            co_await showSchedulePlaceholderDialog(self, QStringLiteral("ShiftForm"));
        co_return std::nullopt;
    };
    d.block = [self](ScheduleDay, MinuteRange) -> QCoro::Task<std::optional<QString>> {
        if (self)
            co_await showSchedulePlaceholderDialog(self, QStringLiteral("ScheduleBlockDialog"));
        co_return std::nullopt;
    };
    d.blockRemoval = [self](ScheduleBlock) -> QCoro::Task<std::optional<QString>> {
        if (self)
            co_await showSchedulePlaceholderDialog(self, QStringLiteral("BlockRemovalDialog"));
        co_return std::nullopt;
    };
    return d;
}

void ScheduleTab::keyPressEvent(QKeyEvent* event)
{
    if (m_controller->handleScheduleKey(
            event->key(), event->modifiers(), isTextInput(QApplication::focusWidget())))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void ScheduleTab::rebuild()
{
    const ScheduleTabState& state = m_controller->state();
    const bool hadFocus = hasFocus();
    retire(m_note);
    retire(m_body);
    retire(m_toast);

    if (state.note) {
        m_note = new kit::LodanAlertBox(
            { .level = state.note->error ? kit::LodanMessageLevel::error : kit::LodanMessageLevel::info,
                .title = std::nullopt,
                .message = state.note->text,
                .lines = {},
                .action = nullptr,
                .emphasis = std::nullopt },
            this);
        m_note->setObjectName(QStringLiteral("sch-note"));
        m_column->insertWidget(0, m_note);
    }

    m_body = new QWidget(this);
    auto* row = new QHBoxLayout(m_body);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(buildContent(), 1);
    if (QWidget* panel = buildSidePanel())
        row->addWidget(panel);
    m_column->addWidget(m_body, 1);

    if (state.toast) {
        QPointer<ScheduleTabController> controller(m_controller);
        std::function<void()> undo;
        if (state.toast->undo) {
            undo = [controller] {
                if (controller)
                    runDetached(controller->runToastUndo(), QStringLiteral("schedule.toast_undo"));
            };
        }
        m_toast = new ScheduleToastView(
            state.toast->message, state.toast->error, undo,
            [controller] {
                if (controller)
                    controller->hideScheduleToast();
            },
            this);
        m_toast->show();
        placeToast();
    }
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
}

// The day or week while its data is loaded; a spinner or the failure while it holds none.
QWidget* ScheduleTab::buildContent()
{
    const ScheduleTabState& state = m_controller->state();
    const bool week = state.weekMode;
    const bool hasValue
        = week ? m_controller->weekLoad().value.has_value() : m_controller->dayLoad().value.has_value();
    const std::exception_ptr error = week ? m_controller->weekLoad().error : m_controller->dayLoad().error;
    if (hasValue)
        return schedulePlaceholderPage(
            week ? QStringLiteral("sch-week-view") : QStringLiteral("sch-day-view"), m_body);
    if (!error) {
        auto* loading = new QWidget(m_body);
        loading->setObjectName(QStringLiteral("sch-loading"));
        auto* column = new QVBoxLayout(loading);
        column->addWidget(new kit::QuarnSpinner(loading), 0, Qt::AlignHCenter | Qt::AlignTop);
        column->addStretch(1);
        return loading;
    }

    auto* actions = new QWidget(m_body);
    auto* buttons = new QHBoxLayout(actions);
    buttons->setContentsMargins(0, 0, 0, 0);
    QPointer<ScheduleTabController> controller(m_controller);
    if (hasServerErrorCode(error, u"bad_input")) {
        auto* today = new QPushButton(venueLocalizationsOf(this).backToToday(), actions);
        today->setObjectName(QStringLiteral("sch-error-today"));
        connect(today, &QPushButton::clicked, this, [controller] {
            if (controller)
                controller->selectScheduleDay(controller->today());
        });
        buttons->addWidget(today);
    }
    auto* retry = new QPushButton(venueLocalizationsOf(this).retry(), actions);
    retry->setObjectName(QStringLiteral("sch-error-retry"));
    connect(retry, &QPushButton::clicked, this, [controller] {
        if (controller)
            controller->refreshSchedule();
    });
    buttons->addWidget(retry);
    auto* box = new kit::LodanAlertBox({ .level = kit::LodanMessageLevel::error,
                                           .title = std::nullopt,
                                           .message = m_controller->errorText(error),
                                           .lines = {},
                                           .action = actions,
                                           .emphasis = std::nullopt },
        m_body);
    box->setObjectName(QStringLiteral("sch-error"));
    auto* holder = new QWidget(m_body);
    auto* column = new QVBoxLayout(holder);
    column->addWidget(box);
    column->addStretch(1);
    return holder;
}

QWidget* ScheduleTab::buildSidePanel()
{
    switch (m_controller->state().sidePanel) {
    case ScheduleSidePanel::none:
        return nullptr;
    case ScheduleSidePanel::detail:
        return schedulePlaceholderPage(QStringLiteral("sch-booking-detail"), m_body);
    case ScheduleSidePanel::form:
        return schedulePlaceholderPage(QStringLiteral("sch-booking-form"), m_body);
    case ScheduleSidePanel::problems:
        return schedulePlaceholderPage(QStringLiteral("sch-problems-panel"), m_body);
    }
    return nullptr;
}

void ScheduleTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeToast();
}

// Bottom centre, over the content, clear of the edges.
void ScheduleTab::placeToast()
{
    if (!m_toast)
        return;
    const int width = std::min(ScheduleToastView::kMaxWidth, std::max(0, this->width() - 2 * kToastSide));
    m_toast->setFixedWidth(width);
    const int height
        = m_toast->heightForWidth(width) > 0 ? m_toast->heightForWidth(width) : m_toast->sizeHint().height();
    m_toast->setGeometry((this->width() - width) / 2, this->height() - kToastBottom - height, width, height);
    m_toast->raise();
}
