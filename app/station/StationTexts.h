#pragma once

#include "station/StationRecords.h"

#include <QDateTime>
#include <QString>

class QObject;
class StationServerError;

// The station screens' text of a station failure, with its values (attempts left, the time a PIN
// is paused until).
QString stationErrorText(const QObject* context, const StationServerError& error);
// The local time of day of a moment, as 24-hour hours and minutes.
QString formatStationUntilTime(const QObject* context, const QDateTime& time);
// The line of a station outside its working hours: the firing line's or the station's, with the time it
// opens when the server gives one.
QString stationAfterHoursText(const QObject* context, const StationInfo& station);
// The display name of a person's role.
QString stationRoleText(const QObject* context, const QString& role);
// Last name, a blank, first name, trimmed.
QString stationPersonName(const StationPerson& person);
