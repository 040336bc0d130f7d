/*
 * Shows buttons for the fixes a problem offers and saves the booking when one is pressed. A click
 * starts apply as a detached coroutine, which blocks further starts while it waits and then
 * reports to the error line or the host's callbacks. The host may delete this widget during the
 * wait, so the callbacks are copied first and the members are touched again only once the widget
 * is known to be alive.
 */
#include "schedule/ProblemFixButtons.h"

#include "core/async/DetachedTask.h"
#include "core/errors/ServerErrorCode.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanFlowLayout.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"
#include "schedule/BookingDetailController.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

QString problemFixLabel(const VenueLocalizations& texts, const ScheduleDay& day,
    const SchedulePersonNames& names, const ScheduleProblemFix& fix)
{
    if (fix.action == u"move_lanes") {
        QStringList lanes;
        for (const QString& id : fix.laneIds) {
            for (const ScheduleLane& lane : day.lanes) {
                if (lane.id == id)
                    lanes.append(lane.name);
            }
        }
        return texts.moveTo(lanes.join(QStringLiteral(", ")));
    }
    if (fix.action == u"set_instructor")
        return texts.assignInstructor(names.value(fix.personId.value_or(QString())));
    // Every other action is labelled as an approval, unknown ones included.
    return texts.approve();
}

ProblemFixButtons::ProblemFixButtons(Inputs inputs, QWidget* parent)
    : QWidget(parent)
    , m_in(std::move(inputs))
{
    const VenueLocalizations& texts = venueLocalizationsOf(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* row = new QWidget(this);
    auto* flow = new kit::LodanFlowLayout(6, 6, row);
    int position = 0;
    for (const ScheduleProblemFix& fix : m_in.problem.fixes) {
        // Skipped before position is counted, so the numbers in the object names run without gaps;
        // they also keep two buttons of the same action apart.
        if (fix.action == u"accept_capacity" && !m_in.offerOverloadFix)
            continue;
        auto* button = new QPushButton(problemFixLabel(texts, m_in.day, m_in.names, fix), row);
        button->setObjectName(QStringLiteral("sch-fix-%1-%2-%3-%4")
                                  .arg(m_in.problem.type, fix.action, m_in.problem.bookingId)
                                  .arg(position++));
        connect(button, &QPushButton::clicked, this,
            [this, fix] { runDetached(apply(fix), QStringLiteral("schedule.problem_fix")); });
        flow->addWidget(button);
        m_buttons.append(button);
    }
    column->addWidget(row);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("sch-fix-error"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    QPalette palette = m_error->palette();
    palette.setColor(QPalette::WindowText, kit::lodanColorsOf(parent ? parent : this).dangerText);
    m_error->setPalette(palette);
    m_error->hide();
    column->addWidget(m_error);
    setVisible(!m_buttons.isEmpty());
}

void ProblemFixButtons::setBusy(bool busy)
{
    m_busy = busy;
    // Disabling the buttons does not stop a direct call of apply, which is why apply tests the
    // flag too.
    for (QWidget* button : m_buttons)
        button->setEnabled(!busy);
}

QCoro::Task<void> ProblemFixButtons::apply(ScheduleProblemFix fix)
{
    // Without a version in the day there is nothing to save against, so the call ends with no
    // message.
    if (m_busy || bookingVersionIn(m_in.day, m_in.problem.bookingId) == std::nullopt)
        co_return;
    QPointer<ProblemFixButtons> self(this);
    // Copies: the buttons may be built again while the save runs.
    const std::function<void()> afterFix = m_in.afterFix;
    const std::function<void(std::exception_ptr)> onRefused = m_in.onRefused;
    setBusy(true);
    m_error->hide();
    QCoro::Task<BookingSaveResult> saving
        = applyProblemFix(m_in.rpc(), m_in.org, m_in.venue, m_in.day, m_in.problem, fix);
    std::exception_ptr failure;
    try {
        co_await std::move(saving);
    } catch (...) {
        // The failure is kept rather than handled here, because what to do with it depends first
        // on whether the widget still exists.
        failure = std::current_exception();
    }
    if (!self) {
        // Built again meanwhile: the host still hears how the fix went.
        if (!failure && afterFix)
            afterFix();
        else if (failure && onRefused)
            onRefused(failure);
        co_return;
    }
    // Must come before the callbacks, since a callback may delete this widget; nothing of it is
    // used after them.
    setBusy(false);
    if (!failure) {
        if (afterFix)
            afterFix();
        co_return;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        m_error->setText(readVenueErrorText(this, venueLocalizationsOf(this), e));
    }
    m_error->show();
    // Other refusals stay in the error line and leave the buttons ready for another try; only this
    // one reaches the host while the widget lives.
    if (hasServerErrorCode(failure, u"booking_changed")) {
        if (onRefused)
            onRefused(failure);
        else if (afterFix)
            afterFix();
    }
}
