#pragma once

#include "admin/AdminCalls.h"
#include "admin/MonotonicClock.h"
#include "admin/PassStatusList.h"
#include "kit/venue/LodanActionNoteController.h"
#include "schedule/ScheduleProviders.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

class AppScope;

// What the passes tab shows. Replaced whole on every change.
struct VenuePassesTabState {
    std::optional<QList<VenuePass>> passes; // none until the first list arrived
    QList<VenueHelper> helpers; // the active ones
    std::exception_ptr listError;
    std::optional<VenuePassCode> issuedCode;
    std::optional<QString> issuedFor; // the helper's name of a helper code
    std::chrono::microseconds issuedAt { 0 };
    bool issuing = false;
    QDate passLogDay;
    std::optional<QList<VenuePassLogEntry>> passLogRows;
    std::exception_ptr passLogError;
    int passLogRequest = 0;
    std::optional<VenueStationList> stations;
    std::exception_ptr stationsError;
    std::optional<VenueHelperPinList> helperPins;
    std::optional<VenuePlanByPerson> plan; // today's schedule, when it has shifts
};

// The passes tab of one venue: who works there now, the codes that let them in, the day's pass log
// and the station list. UI thread only; answers that arrive after its tab closed (dispose()) or
// after it is gone store nothing.
class VenuePassesTabController : public QObject {
    Q_OBJECT
public:
    struct Inputs {
        QString orgId;
        QString venueId;
        std::chrono::milliseconds refresh { 10000 };
        MonotonicReader clock = monotonicElapsed;
        std::function<QDate()> today = [] { return QDate::currentDate(); };
    };

    static std::shared_ptr<VenuePassesTabController> create(QObject* screen, Inputs inputs);
    ~VenuePassesTabController() override;

    const VenuePassesTabState& state() const { return m_state; }
    const Inputs& inputs() const { return m_inputs; }
    const kit::LodanActionNoteControllerPtr& note() const { return m_note; }
    bool isDisposed() const { return m_disposed; }
    void dispose();

    // Starts the four loads, the watch of today's schedule and the refresh timer.
    void init();
    void tick();

    QCoro::Task<void> loadPassesAndHelpers();
    QCoro::Task<void> loadHelperPins();
    QCoro::Task<void> loadStationList();
    QCoro::Task<void> loadPassLog();
    bool isPassLogDayToday() const;
    QCoro::Task<void> pickPassLogDay(QDate day);

    // kind "kiosk" or "helper" (with the helper's id and name). A second request while one runs
    // does nothing.
    QCoro::Task<void> issuePassCode(
        QString kind, std::optional<QString> helperId = {}, std::optional<QString> name = {});
    void closeIssuedCode();
    // Revokes a pass the user has confirmed, then reloads the lists.
    QCoro::Task<void> revokePass(VenuePass pass);

Q_SIGNALS:
    void stateChanged();

private:
    VenuePassesTabController(QObject* screen, Inputs inputs);
    template<typename Change> void update(Change change);
    void watchTodayPlan();
    void takePlan();
    void start(QCoro::Task<void> task, const char* tag);

    QPointer<QObject> m_screen;
    AppScope* m_scope;
    Inputs m_inputs;
    AdminVenue m_venue;
    VenuePassesTabState m_state;
    kit::LodanActionNoteControllerPtr m_note = kit::LodanActionNoteController::create();
    QTimer m_timer;
    std::shared_ptr<ScheduleDayLoads::Entry> m_planEntry;
    bool m_disposed = false;
};
