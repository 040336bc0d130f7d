#pragma once

#include "book/VisitLabelRules.h"
#include "cashier/PoolRecords.h"
#include "core/records/VenueBill.h"
#include "core/records/VenueCatalog.h"
#include "core/records/VenueVisitLabels.h"
#include "kit/venue/LodanActionNoteController.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class AppScope;

// The client id of a repeatable write, kept under the key of what it does until the server confirms it.
struct VenueInFlightRequest {
    QString key;
    QString clientId;

    friend bool operator==(const VenueInFlightRequest&, const VenueInFlightRequest&) = default;
};

// The same record when its key is `key` (a retry of the same write), else a new one with a new client id.
VenueInFlightRequest reuseOrNewRequestId(
    const std::optional<VenueInFlightRequest>& current, const QString& key);

// What the bill panel shows. Replaced whole on every change.
struct BillPanelState {
    std::optional<VenueBill> bill;
    std::exception_ptr billLoadError; // the last failed bill load; the shown bill stays
    std::optional<VenueVisitLabels> visitLabels;
    bool labelsFailed = false;
    bool loading = false; // a periodic load runs
    bool busy = false; // a write runs; the views disable their actions
    bool catalogStale = false; // a write named something the catalogue no longer has
    std::optional<QString> selectedPriceGroup;
};

// One visit's bill at the cash desk: loads it (and its labels) every few seconds, and runs the
// cashier's writes one at a time, reloading the bill after each. UI thread only; a write under way
// when the panel goes still reaches the server, and nothing runs after its answer.
class BillPanelController : public QObject {
    Q_OBJECT
public:
    // The questions the panel asks the cashier; the view supplies them.
    struct Dialogs {
        // The storno reason, none when cancelled.
        std::function<QCoro::Task<std::optional<QString>>(VenueBillLine line, bool visitLeft)> stornoReason;
        // Whether to end the visit while `dueCents` is still to pay.
        std::function<QCoro::Task<bool>(qint64 dueCents)> confirmLeave;
        // Takes the payment of the shown bill; the panel reloads whatever the outcome.
        std::function<QCoro::Task<void>(QString method, VenueBill bill)> payment;
        // The venue's tags dialog; true when something changed.
        std::function<QCoro::Task<bool>()> tagsEditor;
        // The instructor picker of the labels panel: the options and the current instructor's id.
        std::function<QCoro::Task<std::optional<VenueInstructorChoice>>(
            QList<VenuePersonRef>, std::optional<QString>)>
            instructorPicker;
    };

    struct Inputs {
        QString orgId;
        QString venueId;
        VenuePoolVisit visit;
        bool labelsOnly = false;
        std::chrono::milliseconds refreshPeriod = std::chrono::seconds(5);
        std::function<void()> onChanged;
        std::function<void()> onClose;
        // Asks the owner to fetch the catalogue again; optional.
        std::function<QCoro::Task<void>()> refreshCatalog;
        Dialogs dialogs;
    };

    // `screen` is the panel's view (or any object under the provider and localisation scopes): the
    // server calls and texts are found through it.
    static std::shared_ptr<BillPanelController> create(QObject* screen, Inputs inputs);
    ~BillPanelController() override;

    const BillPanelState& state() const { return m_state; }
    const VenuePoolVisit& visit() const { return m_inputs.visit; }
    // The pool's newer row of the same visit (its name, section, lane may have changed).
    void setVisit(VenuePoolVisit visit);
    const Inputs& inputs() const { return m_inputs; }
    const kit::LodanActionNoteControllerPtr& note() const { return m_note; }
    bool isDisposed() const { return m_disposed; }

    // The first forced load, then the periodic refresh.
    void start();
    // The panel closed: the timer stops, the note is disposed, late answers are dropped.
    void dispose();

    // True when stored, or dropped as stale or after the panel closed; false when it failed. In the
    // labels-only mode only the labels load.
    QCoro::Task<bool> loadBill(bool force = false);
    QCoro::Task<void> loadVisitLabels();
    // One write at a time: false at once while another runs, or when the write failed.
    QCoro::Task<bool> runBillAction(std::function<QCoro::Task<void>()> action);
    QCoro::Task<void> refreshCatalog(bool skipReload = false);

    QCoro::Task<bool> addBillLine(VenuePriceItem item, QString quantityText);
    QCoro::Task<void> addShot(VenueBillAmmoTotal total, int delta);
    QCoro::Task<void> stornoBillLine(VenueBillLine line);
    QCoro::Task<bool> setVisitCustomerKind(QString customerKindId);
    QCoro::Task<bool> setVisitLane(QString laneId);
    QCoro::Task<bool> setVisitTag(VenueTag tag, bool on);
    QCoro::Task<bool> setVisitInstructor(std::optional<QString> personId);
    QCoro::Task<void> openPaymentDialog(QString method);
    QCoro::Task<void> confirmLeaveVisit();
    QCoro::Task<void> openTagsEditorThenReloadLabels();
    void setSelectedPriceGroup(std::optional<QString> groupId);

    // What leaving would leave unpaid: the loaded bill's due amount, or, before the bill arrived,
    // that of the pool row's summary.
    qint64 leaveDueCents() const;

Q_SIGNALS:
    void stateChanged();

private:
    BillPanelController(QObject* screen, Inputs inputs);

    template<typename Change> void update(Change change);
    // runBillAction of one server write.
    QCoro::Task<bool> runWrite(QString function, QJsonObject parameters);
    QCoro::Task<void> write(QString function, QJsonObject parameters);
    void handleActionFailure(const std::exception_ptr& failure);
    void startForcedLoad();
    void tick();

    QPointer<QObject> m_screen;
    Inputs m_inputs;
    BillPanelState m_state;
    kit::LodanActionNoteControllerPtr m_note = kit::LodanActionNoteController::create();
    QTimer m_refresh;
    int m_billRequest = 0;
    int m_labelsRequest = 0;
    std::optional<VenueInFlightRequest> m_addLineRequest;
    std::optional<VenueInFlightRequest> m_shotRequest;
    bool m_disposed = false;
};
