#pragma once

#include "core/records/VenueSignature.h"
#include "core/records/VenueVisitLabels.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// The records of the visit book's server functions. Every reader is tolerant: a missing or mistyped
// value takes its default.

struct VenueBookSums {
    qint64 bills = 0;
    qint64 totalCents = 0;
    qint64 paidCents = 0;
    qint64 dueCents = 0;
    qint64 cashCents = 0;
    qint64 cardCents = 0;

    friend bool operator==(const VenueBookSums&, const VenueBookSums&) = default;
};

struct VenueBookPayment {
    QString receiptNo;
    qint64 amountCents = 0;

    friend bool operator==(const VenueBookPayment&, const VenueBookPayment&) = default;
};

struct VenueBookLine {
    QString description;
    qint64 qty = 0;
    qint64 amountCents = 0;

    friend bool operator==(const VenueBookLine&, const VenueBookLine&) = default;
};

// One entry of the book. A redacted entry had its personal data removed after the retention period.
struct VenueBookRow {
    QString visitId;
    QString visitDate; // a day key, as sent
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> exitAt;
    QString state; // "left", "settled"; anything else is a present visit
    QString source; // "tablet", "ferrin", "lodan"
    QString firstName;
    QString lastName;
    QString address;
    QString permitNumber;
    QString permitIssuer;
    QString phone;
    QString birthDate;
    QString basis; // "permit", "supervised", "club_member"
    QString regulationsVersion;
    std::optional<VenueSignature> signature; // only in the answer about one entry
    bool redacted = false;
    QString laneName;
    QString laneShort;
    std::optional<QString> sectionName;
    bool sectionVerified = false;
    QString instructorName;
    QList<VenueTag> tags;
    QString billState; // "" or "void": no bill
    qint64 totalCents = 0;
    qint64 dueCents = 0;
    qint64 cashCents = 0;
    qint64 cardCents = 0;
    QString method; // "cash", "card", "mixed"
    QList<VenueBookPayment> payments;
    QList<VenueBookLine> lines;

    friend bool operator==(const VenueBookRow&, const VenueBookRow&) = default;
};

// One answer of the book list, or the joined pages loaded so far.
struct VenueBookPage {
    qint64 total = 0; // entries that match on the server
    QList<VenueBookRow> rows;
    std::optional<VenueBookSums> sums;

    friend bool operator==(const VenueBookPage&, const VenueBookPage&) = default;
};

// The last nightly check of the chain of entries.
struct VenueChainStatus {
    std::optional<QDateTime> checkedAt; // none: no check has run yet
    bool ok = true;
    std::optional<qint64> firstBadChainNo;

    friend bool operator==(const VenueChainStatus&, const VenueChainStatus&) = default;
};

// The result of a check asked for now.
struct VenueChainVerifyResult {
    bool ok = false;
    qint64 checked = 0;
    std::optional<qint64> firstBadChainNo;

    friend bool operator==(const VenueChainVerifyResult&, const VenueChainVerifyResult&) = default;
};

VenueBookPage readBookPage(const QJsonValue& reply);
VenueBookRow readBookRow(const QJsonValue& value);
VenueBookSums readBookSums(const QJsonValue& value);
VenueBookPayment readBookPayment(const QJsonValue& value);
VenueBookLine readBookLine(const QJsonValue& value);
// The instructor's first and last name, the non-empty ones joined by one blank; "" unless a map.
QString readBookInstructor(const QJsonValue& value);

// A status is changed only when the server says "ok" is false (the boolean, or the text "false").
VenueChainStatus readChainStatus(const QJsonValue& reply);
// A check reports an intact book only when "ok" is the boolean true: an answer without it, or with
// anything else, must not read as intact.
VenueChainVerifyResult readChainVerifyResult(const QJsonValue& reply);

bool rowHasBill(const VenueBookRow& row);

// The loaded rows followed by the next page's rows whose visit id is new (a row repeated across
// pages, or within one, appears once); the newest total; the first sums sent.
VenueBookPage mergeBookPages(const VenueBookPage& loaded, const VenueBookPage& next);

// An end before the start is invalid; otherwise the local calendar days between them may be 400 at
// most.
bool isBookZorarValid(const QDateTime& from, const QDateTime& to);
inline constexpr int kBookZorarMaxDays = 400;
