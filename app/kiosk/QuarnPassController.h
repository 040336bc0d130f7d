#pragma once

#include "core/rpc/CallWrappers.h"
#include "core/store/StoredKeys.h"
#include "kiosk/QuarnPass.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

class SecureKeyStore;

// The stored pass has not been read yet.
struct QuarnPassLoading { };
// No pass; the notice tells why it ended, none after a normal log-out or when nothing was stored.
struct QuarnPassGone {
    std::optional<PassEndNotice> notice;
};
struct QuarnPassPresent {
    QuarnPass pass;
    // Which pass this is: a refresh keeps the number, a pass handed over, entered or adopted takes
    // the next, so screens tell a refreshed pass from a new one of the same kind.
    quint64 issue = 0;
};
using QuarnPassState = std::variant<QuarnPassLoading, QuarnPassGone, QuarnPassPresent>;

// What redeeming a code gave: a pass, or the notice that tells why not.
struct QuarnRedeemResult {
    std::optional<PassEndNotice> notice;
    std::optional<QuarnPass> pass;
};

// The device's kiosk pass: the device's own, kept in the secure store, or a station-mode pass
// that a PIN unlock delivered, held in memory only. UI thread only; held in a shared pointer.
class QuarnPassController : public QObject, public std::enable_shared_from_this<QuarnPassController> {
    Q_OBJECT
public:
    struct Dependencies {
        QuarnRpcClient kiosk;
        std::shared_ptr<SecureKeyStore> store;
        // Ends the station session when a station-mode pass is logged out.
        std::function<QCoro::Task<void>()> stationEndHook;
        // Hands the refusal of a station-mode pass to the station session.
        std::function<void(PassRefusalReason)> stationRefusalHook;
        std::function<QDateTime()> clock; // the system clock when empty
    };

    // Starts loading the stored pass at once.
    static std::shared_ptr<QuarnPassController> create(Dependencies dependencies);
    ~QuarnPassController() override;

    const QuarnPassState& state() const { return *m_state; }
    std::shared_ptr<const QuarnPassState> stateObject() const { return m_state; }
    bool stationMode() const { return m_stationMode; }
    // The present pass, if any.
    std::optional<QuarnPass> presentPass() const;

    QCoro::Task<void> loadPass();
    QCoro::Task<void> refreshPass();
    QCoro::Task<void> onPassRejected(PassRefusalReason reason);
    QCoro::Task<void> endPass(std::optional<PassEndNotice> notice);
    QCoro::Task<void> logOutPass();
    QCoro::Task<QuarnRedeemResult> redeemQuarnCode(QString code);
    QCoro::Task<void> adoptRedeemedPass(QuarnPass pass);
    QCoro::Task<void> logOutRedeemedPass(QuarnPass pass);
    QCoro::Task<bool> enterPassWithCode(QString code);
    void acceptStationPass(QuarnPass pass);
    void dropStationPass();

    void dispose() { m_disposed = true; }

Q_SIGNALS:
    void stateChanged();

private:
    explicit QuarnPassController(Dependencies dependencies);
    void setState(QuarnPassState state);
    // A pass that is new to this device (not a refresh of the present one) becomes present.
    void presentNewPass(QuarnPass pass);
    QCoro::Task<void> savePass(const QuarnPass& pass);
    QCoro::Task<void> logOutToken(QString token);
    QDateTime now() const;
    // Whether the pass with this token is still the present one.
    bool isStillPresent(const QString& token) const;

    Dependencies m_deps;
    std::shared_ptr<const QuarnPassState> m_state;
    bool m_stationMode = false;
    bool m_disposed = false;
    quint64 m_issued = 0;
};

// The device's identifier, made and stored on first use.
QCoro::Task<QString> readDeviceId(std::shared_ptr<SecureKeyStore> store);
