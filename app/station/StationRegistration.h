#pragma once

#include "core/scope/AppScope.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AuthStateController;
class StationSessionController;

// What the registration dialog hands its action: the station's name, and the code where the
// dialog asks for one.
struct StationRegisterRequest {
    QString label;
    std::optional<QString> code;
};

// Completes once the computer is registered; a refusal is a StationServerError.
using StationRegisterAction = std::function<QCoro::Task<void>(StationRegisterRequest)>;

// Creates a one-time station code for a venue as the signed-in staff member; the reply map of the
// server as it came.
using StationCodeCreator
    = std::function<QCoro::Task<QJsonObject>(QString orgId, QString venueId, QString label)>;
extern const Provider<StationCodeCreator> stationCodeCreatorProvider;

// Claims the request's code (empty text without one) with the station's own session.
QCoro::Task<void> registerStationWithCode(
    std::shared_ptr<StationSessionController> station, StationRegisterRequest request);

// The staff member's way: a code made for the venue, claimed at once; the staff member is signed
// out only once the station is claimed, so a failed claim leaves them signed in. A failure to make
// the code is reported and reaches the caller as StationServerError "other".
QCoro::Task<void> registerStationAsStaff(StationCodeCreator create,
    std::shared_ptr<StationSessionController> station, std::shared_ptr<AuthStateController> auth,
    QString orgId, QString venueId, StationRegisterRequest request);
