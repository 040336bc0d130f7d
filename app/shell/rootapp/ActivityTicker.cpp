/*
 * Turns input anywhere in the application and a repeating timer into calls on the station session
 * and on two cash desk hooks. Presses report activity, while ticks run the idle checks. Both hooks
 * are read once, in the constructor, so overrides must be in place before the ticker is made.
 */
#include "shell/rootapp/ActivityTicker.h"

#include "station/StationProviders.h"
#include "station/StationSessionController.h"

#include <QEvent>
#include <QGuiApplication>

// With 5 s between ticks, an idle limit that passes just after a tick is noticed up to about 5 s
// late. An override giving no value leaves the timer stopped.
const Provider<std::optional<std::chrono::milliseconds>> idleCheckIntervalProvider(
    "idleCheckIntervalProvider",
    [](ProviderRef&) -> std::optional<std::chrono::milliseconds> { return std::chrono::seconds(5); });

const Provider<std::function<void()>> cashierActivityProvider(
    "cashierActivityProvider", [](ProviderRef&) -> std::function<void()> { return [] {}; });

ActivityTicker::ActivityTicker(AppScope& scope, QObject* parent)
    : QObject(parent)
    , m_station(scope.read(stationSessionProvider))
    , m_cashierActivity(scope.read(cashierActivityProvider))
    , m_checkCashierIdle(scope.read(checkCashierIdleProvider))
{
    qApp->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
        [this](Qt::ApplicationState state) { m_station->onAppLifecycle(state); });
    if (const std::optional<std::chrono::milliseconds> interval = scope.read(idleCheckIntervalProvider)) {
        m_timer.setInterval(*interval);
        connect(&m_timer, &QTimer::timeout, this, &ActivityTicker::runIdleChecks);
        m_timer.start();
    }
}

ActivityTicker::~ActivityTicker()
{
    m_timer.stop();
    qApp->removeEventFilter(this);
}

void ActivityTicker::onUserActivity()
{
    // Calling an empty std::function throws, so an override may supply an empty one only because
    // of this test.
    if (m_cashierActivity)
        m_cashierActivity();
    m_station->touchStationActivity();
}

bool ActivityTicker::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::KeyPress:
        // A press may pass the filter more than once on its way (window, then widget); each
        // only moves the time of last activity to now.
        Q_UNUSED(watched);
        onUserActivity();
        break;
    default:
        break;
    }
    // False lets the event go on to its receiver.
    return false;
}

void ActivityTicker::runIdleChecks()
{
    if (m_checkCashierIdle)
        m_checkCashierIdle();
    m_station->autoLockStationIfIdle();
}
