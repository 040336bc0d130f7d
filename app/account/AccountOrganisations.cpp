/*
 * Loads the organisations in which the signed-in user has a rank and keeps the result as one
 * state: loading, list or failure. The controller loads on the first call of state(), and every
 * start raises m_sequence so that only the newest load may publish its result. It also follows the
 * sign-in state: signing out resets it, while another user or a completed second factor starts a
 * new load.
 */
#include "account/AccountOrganisations.h"

#include "account/AuthProviders.h"
#include "account/AuthService.h"
#include "account/AuthStateController.h"
#include "core/async/DetachedTask.h"
#include "core/json/JsonReaders.h"
#include "core/rpc/RpcClient.h"
#include "core/rpc/RpcProviders.h"
#include "core/venue/VenueListStore.h"

#include <QPointer>

using namespace Qt::StringLiterals;

// The pointers are taken by value, so the coroutine keeps the client and the store alive through
// its waits. An exception from the context or from any venue list ends the whole load; no
// shortened list is returned.
QCoro::Task<AccountOrganisationsFound> loadAccountOrganisations(
    std::shared_ptr<const RpcClient> client, std::shared_ptr<VenueListStore> venues, bool fresh)
{
    QCoro::Task<QJsonValue> asking = client->call(u"app_my_context"_s);
    const QJsonValue answer = co_await std::move(asking);
    const QJsonObject reply = jsonMapOrEmpty(answer);
    const AccountContext context = readAccountContext(reply);
    AccountOrganisationsFound found;
    for (const AccountOrganisation& organisation : context.organisations) {
        if (!isCashDeskOrganisationKind(organisation.kind) || !organisation.orgId)
            continue;
        const QString orgId = *organisation.orgId;
        QCoro::Task<VenueList> loading = fresh ? venues->reloaded(orgId) : venues->list(orgId);
        const VenueList list = co_await std::move(loading);
        // One refusal is enough to set the flag for the whole result, and later lists cannot clear
        // it. It is noted before the rank test because a refused organisation may be dropped
        // there.
        found.secondFactorRefused = found.secondFactorRefused || list.secondFactorRefused;
        if (list.rank >= 1)
            found.organisations.append(organisation);
    }
    co_return found;
}

AccountOrganisationsController::AccountOrganisationsController(std::shared_ptr<const RpcClient> client,
    std::shared_ptr<VenueListStore> venues, std::shared_ptr<AuthStateController> auth)
    : m_client(std::move(client))
    , m_venues(std::move(venues))
    , m_auth(std::move(auth))
{
    if (m_auth)
        connect(m_auth.get(), &AuthStateController::stateChanged, this, [this] { followAuth(); });
}

// start sets m_started before it emits changed(), so a slot that calls state() again from that
// signal does not begin a second load.
const AccountOrganisationsState& AccountOrganisationsController::state()
{
    if (!m_started)
        start(false);
    return m_state;
}

void AccountOrganisationsController::reload()
{
    start(true);
}

void AccountOrganisationsController::start(bool fresh)
{
    m_started = true;
    m_userId = m_auth ? m_auth->service().currentUserId() : std::nullopt;
    // With load 1 still waiting, a reload makes m_sequence 2; when load 1 ends, its number no
    // longer matches and its result is dropped.
    const quint64 sequence = ++m_sequence;
    setState(AccountOrganisationsLoading {});
    runDetached(load(sequence, fresh), u"account_organisations.load"_s);
}

void AccountOrganisationsController::followAuth()
{
    const AuthState& auth = m_auth->state();
    if (auth.status == AuthStatus::signedOut) {
        // The next user starts from nothing; a load under way is dropped.
        ++m_sequence;
        m_started = false;
        m_waitingForSecondFactor = false;
        m_userId.reset();
        setState(AccountOrganisationsLoading {});
        return;
    }
    // Before the first read there is nothing to renew: the next call of state() loads for whoever
    // is signed in then.
    if (auth.status != AuthStatus::signedIn || !m_started)
        return;
    const bool otherUser = m_auth->service().currentUserId() != m_userId;
    if (otherUser || m_waitingForSecondFactor) {
        m_waitingForSecondFactor = false;
        start(true);
    }
}

QCoro::Task<void> AccountOrganisationsController::load(quint64 sequence, bool fresh)
{
    const QPointer<AccountOrganisationsController> alive(this);
    AccountOrganisationsState next;
    bool secondFactor = false;
    try {
        QCoro::Task<AccountOrganisationsFound> loading = loadAccountOrganisations(m_client, m_venues, fresh);
        AccountOrganisationsFound found = co_await std::move(loading);
        secondFactor = found.secondFactorRefused;
        // The organisations found are published even if others were refused for want of the second
        // factor.
        next = std::move(found.organisations);
    } catch (...) {
        next = AccountOrganisationsFailed { std::current_exception() };
    }
    if (!alive || sequence != m_sequence)
        co_return;
    setState(std::move(next));
    // Clubs that ask for the second factor would stay out of reach: the user proves it first, and
    // the list is loaded again once that is done.
    if (secondFactor && m_auth) {
        // followAuth clears this flag and loads afresh at the next signedIn state, even though the
        // user is the same.
        m_waitingForSecondFactor = true;
        m_auth->requireSecondFactor();
    }
}

void AccountOrganisationsController::setState(AccountOrganisationsState state)
{
    m_state = std::move(state);
    Q_EMIT changed();
}

const Provider<std::shared_ptr<AccountOrganisationsController>> accountOrganisationsProvider(
    "accountOrganisationsProvider", [](ProviderRef& ref) {
        return std::make_shared<AccountOrganisationsController>(ref.watch(appRpcClientProvider),
            ref.watch(venueListProvider), ref.read(authStateControllerProvider));
    });

const Provider<std::shared_ptr<SelectedOrganisation>> selectedOrganisationId(
    "selectedOrganisationId", [](ProviderRef&) { return std::make_shared<SelectedOrganisation>(); });
