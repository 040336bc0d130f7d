#pragma once

#include "core/records/VenueVisitLabels.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

class AppScope;
class VenueLocalizations;

// The records of the period reports and of the invoice list. Money in integer cents; every reader
// is tolerant inside a reply map.

struct VenueReportAmmoPerson {
    QString firstName;
    QString lastName;
    qint64 total = 0;
    friend bool operator==(const VenueReportAmmoPerson&, const VenueReportAmmoPerson&) = default;
};

struct VenueReportAmmo {
    QString ammoTypeId;
    QString name;
    QString caliber;
    qint64 total = 0;
    QList<VenueReportAmmoPerson> persons;
    friend bool operator==(const VenueReportAmmo&, const VenueReportAmmo&) = default;
};

struct VenueUnpaidAtClose {
    qint64 count = 0;
    qint64 totalCents = 0;
    friend bool operator==(const VenueUnpaidAtClose&, const VenueUnpaidAtClose&) = default;
};

struct VenueSectionVisitCount {
    QString name;
    qint64 count = 0;
    friend bool operator==(const VenueSectionVisitCount&, const VenueSectionVisitCount&) = default;
};

struct VenueSectionVisits {
    qint64 count = 0;
    QList<VenueSectionVisitCount> bySection;
    friend bool operator==(const VenueSectionVisits&, const VenueSectionVisits&) = default;
};

// The money report of a period.
struct VenueReportZorar {
    qint64 visits = 0;
    QList<VenueReportAmmo> ammo;
    qint64 paymentCount = 0;
    qint64 totalCents = 0;
    qint64 cashCents = 0;
    qint64 cardCents = 0;
    qint64 invoicesPending = 0;
    std::optional<VenueUnpaidAtClose> unpaidAtClose;
    std::optional<VenueSectionVisits> sectionVisits;
    friend bool operator==(const VenueReportZorar&, const VenueReportZorar&) = default;
};

struct VenueLabelsReportCount {
    qint64 count = 0;
    qint64 totalCents = 0;
    friend bool operator==(const VenueLabelsReportCount&, const VenueLabelsReportCount&) = default;
};

struct VenueLabelsReportTag {
    QString tagId;
    QString name;
    QString color = QStringLiteral("gray");
    std::optional<QString> groupKey;
    VenueLabelsReportCount sum;
    friend bool operator==(const VenueLabelsReportTag&, const VenueLabelsReportTag&) = default;
};

struct VenueLabelsReportUntagged {
    QString groupKey; // "" when the server sends none
    VenueLabelsReportCount sum;
    friend bool operator==(const VenueLabelsReportUntagged&, const VenueLabelsReportUntagged&) = default;
};

struct VenueLabelsReportInstructor {
    VenuePersonRef person;
    VenueLabelsReportCount sum;
    friend bool operator==(const VenueLabelsReportInstructor&, const VenueLabelsReportInstructor&) = default;
};

// Takings of a period by label.
struct VenueLabelsReport {
    VenueLabelsReportCount totals;
    QList<VenueLabelsReportTag> byTag;
    QList<VenueLabelsReportUntagged> untagged;
    QList<VenueLabelsReportInstructor> byInstructor;
    VenueLabelsReportCount noInstructor;
    friend bool operator==(const VenueLabelsReport&, const VenueLabelsReport&) = default;
};

// One invoice still to be issued for a payment.
struct VenueInvoice {
    QString paymentId;
    std::optional<QDateTime> paidAt;
    qint64 amountCents = 0;
    QString receiptNo;
    QString buyerName;
    QString taxId;
    QString address;
    QString email;
    friend bool operator==(const VenueInvoice&, const VenueInvoice&) = default;
};

VenueReportZorar readReportZorar(const QJsonValue& reply);
VenueReportAmmo readReportAmmo(const QJsonValue& value);
VenueReportAmmoPerson readReportAmmoPerson(const QJsonValue& value);
VenueLabelsReport readLabelsReport(const QJsonValue& reply);
VenueInvoice readVenueInvoice(const QJsonValue& value);
// The invoices of the list's reply; none gives none, items that are not maps are skipped, and an
// `invoices` value that is not a list fails (FieldDecodeError).
QList<VenueInvoice> readVenueInvoices(const QJsonValue& reply);

QCoro::Task<VenueReportZorar> fetchReportZorar(
    AppScope& scope, QString orgId, QString venueId, QDate from, QDate to);
QCoro::Task<VenueLabelsReport> fetchLabelsReport(
    AppScope& scope, QString orgId, QString venueId, QDate from, QDate to);

// A shown row of the labels report; only rows of a tag have a colour.
struct VenueLabelsReportRow {
    QString key;
    QString label;
    QString value;
    std::optional<QString> color;
    friend bool operator==(const VenueLabelsReportRow&, const VenueLabelsReportRow&) = default;
};

// The rows of one group of tags (none: the tags without a group, which have no total row).
struct VenueLabelsReportGroup {
    std::optional<QString> groupKey;
    QList<VenueLabelsReportRow> rows;
    std::optional<VenueLabelsReportRow> total;
    friend bool operator==(const VenueLabelsReportGroup&, const VenueLabelsReportGroup&) = default;
};

QString labelsCountText(const VenueLocalizations& texts, const VenueLabelsReportCount& sum);
// The tag rows grouped in the order their groups first appear, the untagged rows after the tags of
// their group; nothing is sorted.
QList<VenueLabelsReportGroup> labelsReportTagGroups(
    const VenueLocalizations& texts, const VenueLabelsReport& report);
QList<VenueLabelsReportRow> labelsReportInstructorRows(
    const VenueLocalizations& texts, const VenueLabelsReport& report);
