#pragma once

#include "core/records/StationPinHash.h"
#include "core/rpc/CallWrappers.h"
#include "station/StationRecords.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The station's server functions. Every one runs through callStationRpc and fails with
// StationServerError; an unreadable reply is kind other.

QCoro::Task<StationContext> fetchStationContext(StationRpcClient api);
QCoro::Task<QList<StationPerson>> fetchStationPeople(StationRpcClient api);
QCoro::Task<void> sendStationLockCall(StationRpcClient api);
QCoro::Task<void> sendStationEndCall(StationRpcClient api);
QCoro::Task<StationInfo> claimStation(StationRpcClient api, QString code, QString label, QString platform);
// Exactly one of person and helper; both or neither is kind other before any call.
QCoro::Task<QString> requestStationChallenge(
    StationRpcClient api, std::optional<QString> personId, std::optional<QString> helperId);
QCoro::Task<PinUnlockResult> sendStationUnlock(StationRpcClient api, std::optional<QString> personId,
    std::optional<QString> helperId, QString nonce, QString proof);
QCoro::Task<void> sendStationResume(StationRpcClient api, QString token);
QCoro::Task<void> sendStationSelfBlock(StationRpcClient api);
QCoro::Task<void> sendHelperPin(StationRpcClient api, QString helperId, QString code, StationPinHash hash);
