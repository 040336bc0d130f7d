#pragma once

#include "core/records/VenueVisitLabels.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

class AppScope;

// One change of a visit's instructor or tags.
struct VenueLabelLogEntry {
    QString kind; // "instructor"; any other kind is a tag change
    std::optional<QDateTime> at; // local time
    std::optional<QString> by;
    std::optional<QString> oldValue;
    std::optional<QString> newValue;

    bool isInstructorChange() const { return kind == QLatin1String("instructor"); }
    friend bool operator==(const VenueLabelLogEntry&, const VenueLabelLogEntry&) = default;
};

VenueLabelLogEntry readLabelLogEntry(const QJsonValue& value);
// The map items of the reply's entries, in the reply's order; none or not a list gives none.
QList<VenueLabelLogEntry> readLabelLogEntries(const QJsonValue& reply);

QCoro::Task<VenueVisitLabels> fetchVisitLabels(AppScope& scope, QString orgId, QString visitId);
QCoro::Task<QList<VenueLabelLogEntry>> fetchVisitLabelLog(AppScope& scope, QString orgId, QString visitId);
