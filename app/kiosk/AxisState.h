#pragma once

#include "kiosk/AxisRecords.h"
#include "kiosk/QuarnPass.h"
#include "kiosk/QuarnShotEntry.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the firing line tells the person at the lanes after an action or a delivery.
enum class AxisEntryOutcome {
    accessOff,
    awaitingApproval,
    belowZero,
    billUnpaid,
    failed,
    leavePending,
    offline,
    // The connection failed its certificate check.
    notSecure,
    refundRequired,
    rejected,
    saveFailed,
    tryLater,
    visitLeft
};

// A message with its running number, so the same outcome raised twice is shown twice.
struct QuarnAxisMessage {
    AxisEntryOutcome kind = AxisEntryOutcome::failed;
    int sequence = 0;
    bool operator==(const QuarnAxisMessage&) const = default;
};

// The offer to take back the last change made with an add button.
struct QuarnUndoEntry {
    QString visitId;
    QString ammoTypeId;
    qint64 delta = 0;
    int sequence = 0;
    bool operator==(const QuarnUndoEntry&) const = default;
};

struct QuarnAxisState {
    // Until the first refresh ends, successfully or not.
    bool loading = true;
    std::optional<QuarnAxisCatalog> catalog;
    QList<QuarnAxisVisit> visits;
    // The unsent entries of the person working under the present pass, oldest first.
    QList<QuarnShotEntry> ownEntries;
    // Unsent entries other persons left on this device.
    QList<QuarnShotEntry> foreignEntries;
    bool offline = false;
    // Offline because the connection failed its certificate check.
    bool notSecure = false;
    // Ammunition type ids, the most recently used first.
    QStringList recentAmmo;
    std::optional<QString> myLaneId;
    std::optional<QuarnAxisMessage> message;
    std::optional<QuarnUndoEntry> undo;
    // The last entry made on this device per visit id.
    QHash<QString, QDateTime> lastLocalEntryAt;
    // Why the server refused the pass at the last call, until a refresh is answered again: a
    // station-mode pass stays while the station session decides, and the screens must say so.
    std::optional<PassRefusalReason> passRefused;
};

// Own entries with this many failed attempts are stuck: the delivery loop skips them.
inline constexpr int kStuckAttempts = 5;

const QuarnAxisVisit* findAxisVisit(const QuarnAxisState& state, const QString& visitId);
// The server's total plus the own unsent deltas of that visit and type; never below 0.
qint64 shownShotCount(const QuarnAxisState& state, const QString& visitId, const QString& ammoTypeId);
// Own unsent entries of the visit, of one ammunition type when given.
int pendingEntryCount(const QuarnAxisState& state, const QString& visitId,
    const std::optional<QString>& ammoTypeId = std::nullopt);
// Own entries that reached the attempt limit, of one visit when given.
int stuckEntryCount(const QuarnAxisState& state, const std::optional<QString>& visitId = std::nullopt);
