#pragma once

#include "account/AccountContext.h"
#include "core/scope/AppScope.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

#include <exception>
#include <memory>
#include <optional>
#include <variant>

class AuthStateController;
class RpcClient;
class VenueListStore;

struct AccountOrganisationsLoading { };
struct AccountOrganisationsFailed {
    std::exception_ptr error;
};
using AccountOrganisationsState
    = std::variant<AccountOrganisationsLoading, QList<AccountOrganisation>, AccountOrganisationsFailed>;

// What one load found: the organisations the user works in, and whether the server withheld some
// of them until the second factor is proven.
struct AccountOrganisationsFound {
    QList<AccountOrganisation> organisations;
    bool secondFactorRefused = false;
};

// The account's organisations that give the user a rank at their venues: the account context,
// without affiliates and trainers, each checked with its venue list (one after the other, shared
// with the venue shells through the store). `fresh` asks every venue list again instead of taking
// what the store holds.
QCoro::Task<AccountOrganisationsFound> loadAccountOrganisations(
    std::shared_ptr<const RpcClient> client, std::shared_ptr<VenueListStore> venues, bool fresh);

// The app-wide list of the signed-in account's organisations: loaded on first read, again on retry,
// when another user signs in and when the session has proven the second factor that the server
// asked for. A list withheld for the second factor sends the user to the second-factor screen.
class AccountOrganisationsController : public QObject {
    Q_OBJECT

public:
    AccountOrganisationsController(std::shared_ptr<const RpcClient> client,
        std::shared_ptr<VenueListStore> venues, std::shared_ptr<AuthStateController> auth);

    // The current state; the first read starts the load.
    const AccountOrganisationsState& state();
    // The current state without starting a load.
    const AccountOrganisationsState& peek() const { return m_state; }
    // Loads the list again, showing loading meanwhile.
    void reload();

Q_SIGNALS:
    void changed();

private:
    void start(bool fresh);
    void followAuth();
    QCoro::Task<void> load(quint64 sequence, bool fresh);
    void setState(AccountOrganisationsState state);

    std::shared_ptr<const RpcClient> m_client;
    std::shared_ptr<VenueListStore> m_venues;
    std::shared_ptr<AuthStateController> m_auth;
    AccountOrganisationsState m_state;
    bool m_started = false;
    quint64 m_sequence = 0;
    std::optional<QString> m_userId;
    bool m_waitingForSecondFactor = false;
};

extern const Provider<std::shared_ptr<AccountOrganisationsController>> accountOrganisationsProvider;

// The chosen organisation's identifier, kept in memory only while the program runs.
class SelectedOrganisation : public QObject {
    Q_OBJECT

public:
    const std::optional<QString>& id() const { return m_id; }
    void set(std::optional<QString> id)
    {
        if (id == m_id)
            return;
        m_id = std::move(id);
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    std::optional<QString> m_id;
};

extern const Provider<std::shared_ptr<SelectedOrganisation>> selectedOrganisationId;
// The cash desk's name for the same holder.
inline const Provider<std::shared_ptr<SelectedOrganisation>>& cashierSelectedClubProvider
    = selectedOrganisationId;
