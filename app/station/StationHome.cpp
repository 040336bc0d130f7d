/*
 * Shows one child screen for the station's current state and swaps it when the state calls for
 * another. Each stateChanged signal runs rebuild(), which reduces the state to an identity string
 * and compares it with that of the screen on show. An equal identity keeps the widget and whatever
 * the user was doing in it. The person picker is the exception, as it decides for itself whether a
 * new list still fits.
 */
#include "station/StationHome.h"

#include "kit/kiosk/QuarnBrand.h"
#include "kit/widgets/DiscardWidget.h"
#include "l10n/LocalizationScope.h"
#include "station/StationPersonPicker.h"
#include "station/StationSessionController.h"
#include "station/StationStatusScreens.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The station and shift of the unlocked and locked states.
const StationShift* shiftOf(const StationSessionState& state, const StationInfo** station)
{
    // Both pointers lead into the passed state, so they must not outlive it. On null, station is
    // left unset.
    if (const auto* unlocked = std::get_if<StationUnlocked>(&state)) {
        *station = &unlocked->station;
        return &unlocked->shift;
    }
    if (const auto* locked = std::get_if<StationLocked>(&state)) {
        *station = &locked->station;
        return &locked->shift;
    }
    return nullptr;
}

} // namespace

StationHome::StationHome(
    std::shared_ptr<StationSessionController> station, StationHomeActions actions, QWidget* parent)
    : QWidget(parent)
    , m_station(std::move(station))
    , m_actions(std::move(actions))
{
    setObjectName(u"station_home"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(m_station.get(), &StationSessionController::stateChanged, this, &StationHome::rebuild);
    // Its screens read texts and theme from where the home sits: built once it has a place.
    if (parent)
        rebuild();
}

// A home constructed without a parent gets its first screen here. Moving it later keeps the screen
// it has.
bool StationHome::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange && parentWidget() && !m_current)
        rebuild();
    return QWidget::event(event);
}

void StationHome::rebuild()
{
    if (!parentWidget())
        return;
    const StationSessionState& state = m_station->state();
    QString identity;
    const StationInfo* info = nullptr;
    const StationShift* shift = shiftOf(state, &info);
    if (shift) {
        // A shift with a helper and no person gets the same empty wait as a firing-line station,
        // not a cash desk.
        const bool waits = info->isAxis || (!shift->personId && shift->helperId);
        // Unlocked and locked give the same identity, such as station_venue_s1_p7 for station s1
        // and subject p7, so locking does not throw away the open cash desk.
        identity = waits ? u"axis_wait"_s : u"station_venue_"_s + info->id + u'_' + shift->subjectId();
    } else if (const auto* offline = std::get_if<StationOffline>(&state)) {
        // The flag is part of the identity because the offline screen is built from it; a change
        // must make a new screen.
        identity = offline->notSecure ? u"offline|not secure"_s : u"offline"_s;
    } else if (const auto* blocked = std::get_if<StationBlocked>(&state)) {
        identity = u"blocked|"_s + stationStatusName(blocked->status);
    } else if (std::holds_alternative<StationPickPerson>(state)) {
        identity = u"picker"_s; // rebuilt for every new list
    } else {
        identity = u"waiting"_s;
    }
    // The picker's identity says nothing about its list, so an equal one is no proof that the
    // screen is current.
    if (identity == m_identity && identity != u"picker"_s && m_current)
        return;
    // A periodic check that brings the same list keeps the picker.
    if (const auto* picking = std::get_if<StationPickPerson>(&state); picking && identity == m_identity)
        if (auto* picker = qobject_cast<StationPersonPicker*>(m_current.data());
            picker && picker->keepFor(*picking))
            return;

    QWidget* next = nullptr;
    if (identity == u"waiting"_s) {
        next = new QWidget(this);
        next->setObjectName(u"quarn_station_waiting"_s);
        next->setAccessibleName(appLocalizationsOf(this).loading());
        (new QVBoxLayout(next))->addWidget(kit::buildQuarnSpinner());
    } else if (const auto* offline = std::get_if<StationOffline>(&state)) {
        next = buildStationOfflineScreen(m_station, offline->notSecure, this);
    } else if (const auto* blocked = std::get_if<StationBlocked>(&state)) {
        next = buildStationBlockedScreen(blocked->status, m_station, m_actions, this);
    } else if (const auto* picking = std::get_if<StationPickPerson>(&state)) {
        next = new StationPersonPicker(*picking, m_station, m_actions, this);
    } else if (identity == u"axis_wait"_s) {
        next = new QWidget(this);
        next->setObjectName(u"quarn_station_axis_wait"_s);
    } else if (m_actions.cashierView) {
        // Only states with a shift get this far, so info and shift are both set.
        next = m_actions.cashierView(*info, shift->subjectId(), this);
    } else {
        next = new QWidget(this);
        next->setObjectName(u"quarn_station_cashier"_s);
    }
    discardWidget(m_current);
    m_current = next;
    // Stored together with the new screen; the next rebuild compares against it.
    m_identity = identity;
    layout()->addWidget(next);
    next->show();
}
