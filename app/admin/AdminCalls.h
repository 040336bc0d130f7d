#pragma once

#include "admin/PassRecords.h"
#include "admin/StationLogRecords.h"
#include "admin/VenueStationRecords.h"
#include "core/records/VenueStationCode.h"

#include <QCoroTask>
#include <QDate>
#include <QString>

#include <optional>

class AppScope;

// The server calls of the passes tab and the stations, each with the organisation and, where the
// function takes it, the venue.
struct AdminVenue {
    QString orgId;
    QString venueId;
};

QCoro::Task<VenueStationList> fetchStationList(AppScope& scope, AdminVenue venue);
enum class StationAction { resume, extend, revoke };
QCoro::Task<void> runStationCall(AppScope& scope, QString orgId, StationAction action, QString stationId);
QCoro::Task<VenueStationCode> createStationCodeCall(
    AppScope& scope, AdminVenue venue, QString label, StationKind kind);
QCoro::Task<QList<VenueStationEvent>> fetchStationLog(
    AppScope& scope, AdminVenue venue, StationLogRange range);

QCoro::Task<QList<VenuePass>> fetchPassList(AppScope& scope, AdminVenue venue);
QCoro::Task<QList<VenueHelper>> fetchHelpers(AppScope& scope, QString orgId);
// The active helpers only.
QCoro::Task<QList<VenueHelper>> fetchActiveHelpers(AppScope& scope, QString orgId);
QCoro::Task<VenueHelperPinList> fetchHelperPinList(AppScope& scope, AdminVenue venue);
QCoro::Task<void> revokePassCall(AppScope& scope, QString orgId, QString passId);
// kind "kiosk" or "helper"; the helper only with "helper".
QCoro::Task<VenuePassCode> createPassCode(
    AppScope& scope, AdminVenue venue, QString kind, std::optional<QString> helperId);
QCoro::Task<QList<VenuePassLogEntry>> fetchPassLog(AppScope& scope, AdminVenue venue, QDate day);
