#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

enum class PendingShotBillState { none, open, paid, voided };

// A shot entry the server holds until the cash desk approves or rejects it.
struct VenuePendingShot {
    QString id;
    QString visitName;
    PendingShotBillState billState = PendingShotBillState::none;
    QString ammoName;
    qint64 delta = 0;
    QString laneName;
    bool helper = false;
    QString actorName;
    QString stationLabel;
    std::optional<QDateTime> receivedAt;
    std::optional<QDateTime> clientAt;

    friend bool operator==(const VenuePendingShot&, const VenuePendingShot&) = default;
};

struct VenuePendingList {
    qint64 count = 0; // never below the number of items
    QList<VenuePendingShot> items;

    friend bool operator==(const VenuePendingList&, const VenuePendingList&) = default;
};

PendingShotBillState readPendingBillState(const QJsonValue& value);
VenuePendingShot readPendingShot(const QJsonObject& map);
// `items` that is not a list fails (FieldDecodeError).
VenuePendingList readPendingList(const QJsonValue& reply);
// First and last name joined by one blank, trimmed.
QString joinFirstLast(const QString& first, const QString& last);

QCoro::Task<VenuePendingList> fetchPendingList(QObject* screen, QString orgId, QString venueId);
// An approval never carries a reason; a rejection carries the trimmed reason when there is one.
QCoro::Task<void> callPendingShotDecide(QObject* screen, QString orgId, QString venueId, QString entryId,
    bool approve, std::optional<QString> reason);

// The waiting entries of the pending dialog, reloaded every 15 s, with one decision at a time.
class PendingShotsController : public QObject {
    Q_OBJECT
public:
    struct State {
        std::optional<VenuePendingList> list;
        std::exception_ptr loadError;
        std::optional<QString> decisionError;
        std::optional<QString> doneText;
        std::optional<QString> decidingId;
        bool loading = false;
    };
    struct Inputs {
        QString orgId;
        QString venueId;
        std::function<void()> onDecided;
        std::chrono::milliseconds refreshPeriod = std::chrono::seconds(15);
    };

    static std::shared_ptr<PendingShotsController> create(QObject* screen, Inputs inputs);
    ~PendingShotsController() override;

    const State& state() const { return m_state; }
    void start();
    void dispose();

    QCoro::Task<void> loadPendingList();
    QCoro::Task<void> decidePendingShot(
        VenuePendingShot entry, bool approve, std::optional<QString> reason = {});

Q_SIGNALS:
    void stateChanged();

private:
    PendingShotsController(QObject* screen, Inputs inputs);
    template<typename Change> void update(Change change);

    QPointer<QObject> m_screen;
    Inputs m_inputs;
    State m_state;
    QTimer m_timer;
    bool m_disposed = false;
};
