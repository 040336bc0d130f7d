#pragma once

#include "core/scope/AppScope.h"
#include "core/venue/VenueList.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>

#include <exception>
#include <memory>
#include <variant>

class RpcClient;

struct VenueListLoading { };
struct VenueListFailed {
    std::exception_ptr error;
};
using VenueListState = std::variant<VenueListLoading, VenueList, VenueListFailed>;

// The venue lists of the organisations, one per organisation identifier, each loaded on first
// read and kept until reloaded. Its client is the app's server-call client; a store made for
// another client starts empty. UI thread only.
class VenueListStore : public QObject, public std::enable_shared_from_this<VenueListStore> {
    Q_OBJECT

public:
    explicit VenueListStore(std::shared_ptr<const RpcClient> client);

    // The list of the organisation; the first read starts its load.
    const VenueListState& state(const QString& orgId);
    // Loads the organisation's list again; the last value stays shown until the answer comes.
    void reload(const QString& orgId);
    // Loads the organisation's list again and ends once the answer is in place. A failure is thrown
    // to the caller and leaves a loaded list as it was, so what is on screen stays.
    QCoro::Task<void> refresh(QString orgId);
    // The loaded list, awaiting a load in progress; a failed load fails here.
    QCoro::Task<VenueList> list(QString orgId);
    // Loads the organisation's list again and awaits that answer (or a newer one).
    QCoro::Task<VenueList> reloaded(QString orgId);

Q_SIGNALS:
    void changed(const QString& orgId);

private:
    struct Entry {
        VenueListState state;
        quint64 sequence = 0;
        // The load whose answer the state holds.
        quint64 applied = 0;
    };
    QCoro::Task<void> load(QString orgId, quint64 sequence);

    std::shared_ptr<const RpcClient> m_client;
    QHash<QString, Entry> m_entries;
};

// The venue lists of the app's server-call client; made again when that client changes.
extern const Provider<std::shared_ptr<VenueListStore>> venueListProvider;
