#pragma once

#include "core/records/VenueBill.h"
#include "core/records/VenueVisitLabels.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// The summary of a visit's bill on a pool row. Integer cents.
struct VenueBillSummary {
    QString state;
    qint64 totalCents = 0;
    qint64 paidCents = 0;
    qint64 dueCents = 0;

    friend bool operator==(const VenueBillSummary&, const VenueBillSummary&) = default;
};

// One visit of the pool. The date-times keep the instant the server sent; views show them in local time.
struct VenuePoolVisit {
    QString visitId;
    QString firstName;
    QString lastName;
    QString state; // "present" and "left" carry meaning
    std::optional<QString> laneId;
    QString laneName;
    std::optional<QString> customerKindId;
    QString visitDate; // YYYY-MM-DD, or empty
    bool overdue = false;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> leftAt;
    QList<VenueBillAmmoTotal> shots;
    std::optional<VenueBillSummary> bill;
    std::optional<QString> sectionName;
    bool sectionVerified = false;

    friend bool operator==(const VenuePoolVisit&, const VenuePoolVisit&) = default;
};

struct VenueTagName {
    QString name;

    friend bool operator==(const VenueTagName&, const VenueTagName&) = default;
};

// A visit of one day with its labels, as the labels-only pool lists it.
struct VenueDayLabelsVisit {
    QString visitId;
    QString firstName;
    QString lastName;
    QString state;
    QString laneName;
    std::optional<QDateTime> createdAt; // local time
    std::optional<VenuePersonRef> instructor;
    QList<VenueTagName> tags;

    friend bool operator==(const VenueDayLabelsVisit&, const VenueDayLabelsVisit&) = default;
};

struct VenueDayLabels {
    QString day;
    QList<VenueDayLabelsVisit> visits;

    friend bool operator==(const VenueDayLabels&, const VenueDayLabels&) = default;
};

enum class PoolSection { active, arrears, done };

struct VenuePool {
    QList<VenuePoolVisit> active;
    QList<VenuePoolVisit> arrears;
    QList<VenuePoolVisit> done;
    int todayCount = 0; // visits of today or later, all sections

    friend bool operator==(const VenuePool&, const VenuePool&) = default;
};

VenuePoolVisit readPoolVisit(const QJsonObject& map);
VenueBillSummary readBillSummary(const QJsonObject& map);
VenueDayLabels readDayLabels(const QJsonValue& value);
VenueDayLabelsVisit readDayLabelsVisit(const QJsonObject& map);
VenueTagName readTagName(const QJsonObject& map);

// A labels-only pool: the day's visits as pool visits, and their labels by visit id.
struct LabelsOnlyPool {
    QList<VenuePoolVisit> visits;
    QHash<QString, VenueDayLabelsVisit> labelsByVisit;
};
LabelsOnlyPool poolVisitFromLabels(const VenueDayLabels& day);

bool visitHasLeft(const VenuePoolVisit& visit);
PoolSection poolGroupOf(const VenuePoolVisit& visit);
// `today` is the local date as YYYY-MM-DD.
VenuePool groupPool(const QList<VenuePoolVisit>& visits, const QString& today);

// What the arrears owe together; a visit without a bill owes nothing here.
qint64 arrearsDueCents(const VenuePool& pool);
