#pragma once

#include "admin/AdminCalls.h"
#include "admin/StaffRecords.h"

#include <QCoroTask>

// The server calls of the staff tab, the PIN administration and the venue's tags.
QCoro::Task<QList<VenueStaffMember>> fetchStaffList(AppScope& scope, QString orgId);
QCoro::Task<void> saveHelperCall(AppScope& scope, QString orgId, VenueHelperInput input);

// A staff member's PIN: unblocked after wrong attempts, or invalidated.
QCoro::Task<void> staffPinCall(AppScope& scope, QString orgId, QString personId, bool invalidate);
QCoro::Task<void> resetHelperPinCall(AppScope& scope, QString orgId, QString helperId);
// hold true pauses the helper's PIN, false lifts the pause.
QCoro::Task<void> holdHelperPinCall(AppScope& scope, QString orgId, QString helperId, bool hold);
QCoro::Task<HelperPinCodeGrant> createHelperPinCode(AppScope& scope, AdminVenue venue, QString helperId);

QCoro::Task<VenueTagsList> fetchTagsList(AppScope& scope, AdminVenue venue);
// `parameters` as tagSaveParameters gives them.
QCoro::Task<void> saveTagCall(AppScope& scope, AdminVenue venue, QJsonObject parameters);
