#pragma once

#include "book/BookRecords.h"
#include "book/ReportRecords.h"
#include "cashier/PoolRecords.h"
#include "core/async/Ticker.h"

#include <QCoroTask>
#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

// What the pool of visitors shows. Replaced whole on every change.
struct PoolViewState {
    std::optional<QList<VenuePoolVisit>> visits; // none until the first answer and after a day switch
    std::exception_ptr loadError;
    bool poolLoading = false;
    std::optional<QString> selectedVisitId;
    QString search;
    std::optional<VenueReportZorar> dayMoney;
    bool moneyLoading = false;
    std::optional<VenueChainStatus> chainStatus;
    bool showArrears = false;
    // Labels-only mode.
    std::optional<QString> shownDay;
    std::optional<QString> today;
    QHash<QString, VenueDayLabelsVisit> labelsByVisit;
};

// The live pool of one venue: the day's visits every 5 s, today's money and the book's chain status
// every 30 s and, through its owner, the catalogue every 60 s. One pool load and one money load at a
// time: a tick during a pool load is dropped (the next tick supplies it), while a reload asked for
// then (after a bill write, a retry) is remembered and runs when the running load ends. UI thread
// only; an answer that comes after the view went (dispose()) or after this is gone changes nothing.
class PoolController : public QObject {
    Q_OBJECT
public:
    struct Inputs {
        QString orgId;
        QString venueId;
        bool labelsOnly = false;
        std::function<void()> ownerReload; // the catalogue's reload; optional
        std::chrono::milliseconds poolPeriod = std::chrono::seconds(5);
        std::chrono::milliseconds ownerPeriod = std::chrono::seconds(60);
        std::chrono::milliseconds figuresPeriod = std::chrono::seconds(30);
        std::function<QDateTime()> clock; // the system clock when empty
        TickerFactory tickers; // QTimer-based when empty
    };

    // `screen` is the pool view (or any object under the provider scope).
    static std::shared_ptr<PoolController> create(QObject* screen, Inputs inputs);
    ~PoolController() override;

    const PoolViewState& state() const { return m_state; }
    const Inputs& inputs() const { return m_inputs; }
    bool isDisposed() const { return m_disposed; }

    void start();
    void dispose();

    // Ends when the pool was read after the call: a call during a running load waits for the load
    // that follows it.
    QCoro::Task<void> loadPool();
    QCoro::Task<void> loadDayMoney();
    QCoro::Task<void> loadPoolChainStatus();
    QCoro::Task<void> refreshPoolFigures();
    // Labels-only mode: one day back, or back to the server's today.
    void stepLabelsDay(int days);
    void resetLabelsDay();

    void selectVisit(std::optional<QString> visitId);
    void setSearch(QString text);
    void toggleArrears();

    // The grouping of all visits (figures and counts) and of those that match the search.
    VenuePool allVisits() const;
    VenuePool matchingVisits() const;
    QString todayKey() const;

Q_SIGNALS:
    void stateChanged();
    // A pool load ended with no further one asked for.
    void poolLoadsSettled();

private:
    PoolController(QObject* screen, Inputs inputs);
    template<typename Change> void update(Change change);
    void startPoolLoad();
    void tickPool();
    QCoro::Task<void> readPoolOnce();
    void startFigures();
    void reloadOwner();

    QPointer<QObject> m_screen;
    Inputs m_inputs;
    PoolViewState m_state;
    std::optional<QJsonArray> m_lastVisits;
    std::unique_ptr<Ticker> m_poolTimer;
    std::unique_ptr<Ticker> m_ownerTimer;
    std::unique_ptr<Ticker> m_figuresTimer;
    bool m_disposed = false;
    bool m_reloadAsked = false;
};
