#pragma once

#include "admin/AdminCalls.h"
#include "core/async/Ticker.h"

#include <QCoroTask>
#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class AppScope;

struct StationLogState {
    StationLogRange range;
    std::optional<QList<VenueStationEvent>> events; // none while loading
    std::exception_ptr error;
    int request = 0;
};

// The station events of a zorar of days. It reloads on its timer while the zorar ends today; the
// newest request wins.
class StationLogController : public QObject {
    Q_OBJECT
public:
    struct Inputs {
        QString orgId;
        QString venueId;
        std::chrono::milliseconds refresh { 10000 };
        std::function<QDate()> today = [] { return QDate::currentDate(); };
        // The refresh's ticks; tests tick by hand.
        TickerFactory tickers = makeQtTicker;
    };

    static std::shared_ptr<StationLogController> create(QObject* screen, Inputs inputs);
    ~StationLogController() override;
    const StationLogState& state() const { return m_state; }
    const Inputs& inputs() const { return m_inputs; }
    void dispose();

    // The first load and the timer.
    void init();
    void tick();
    QCoro::Task<void> loadStationLog();
    QCoro::Task<void> setStationLogFrom(QDate day);
    QCoro::Task<void> setStationLogTo(QDate day);

Q_SIGNALS:
    void stateChanged();

private:
    StationLogController(QObject* screen, Inputs inputs);
    template<typename Change> void update(Change change);
    QCoro::Task<void> showRange(StationLogRange range);

    AppScope* m_scope;
    Inputs m_inputs;
    StationLogState m_state;
    std::unique_ptr<Ticker> m_ticker;
    bool m_disposed = false;
};
