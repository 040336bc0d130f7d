#pragma once

#include "core/rpc/CallWrappers.h"
#include "kiosk/AxisRecords.h"
#include "kiosk/QuarnShotEntry.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The firing line's server calls under a pass token. Failures are the kiosk call errors.

QCoro::Task<QuarnAxisCatalog> fetchAxisCatalog(QuarnRpcClient client, QString pass);
QCoro::Task<QList<QuarnAxisVisit>> fetchAxisPool(QuarnRpcClient client, QString pass);
QCoro::Task<void> leaveAxisVisitCall(QuarnRpcClient client, QString pass, QString visitId);
QCoro::Task<void> setAxisVisitLaneCall(
    QuarnRpcClient client, QString pass, QString visitId, std::optional<QString> laneId);
// Delivers one entry with its own client entry id.
QCoro::Task<QuarnShotResult> sendShotEntry(QuarnRpcClient client, QString pass, QuarnShotEntry entry);
QCoro::Task<ShotTotals> fetchVisitShots(QuarnRpcClient client, QString pass, QString visitId);
