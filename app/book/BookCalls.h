#pragma once

#include "book/BookRecords.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

class AppScope;
class VenueLocalizations;

// One request of the book list: the zorar, a page of it in an order, and an optional search.
struct BookPageRequest {
    QString orgId;
    QString venueId;
    QDateTime from;
    QDateTime to;
    int pageSize = 100;
    bool newestFirst = true;
    qint64 offset = 0;
    QString search; // empty: no search
    std::optional<QJsonObject> labels; // sent only with a search
    bool withMoney = false;
};

// The parameters of lodan_venue_book_list: the days as day keys, never the signature.
QJsonObject bookPageParameters(const BookPageRequest& request);
// The book list's answer as sent; an answer that is not a map fails like a server error.
QCoro::Task<QJsonObject> fetchBookPage(AppScope& scope, BookPageRequest request);

// The shown names of the codes the server may match a search against, in the user's language.
QJsonObject bookSearchLabels(const VenueLocalizations& texts);
// The label of a visit basis; "" for any other code.
QString basisLabel(const VenueLocalizations& texts, const QString& basis);

// The last nightly check; none after any failure.
QCoro::Task<std::optional<VenueChainStatus>> fetchChainStatus(
    AppScope& scope, QString orgId, QString venueId);
// A check of the chain now. Failures reach the caller.
QCoro::Task<VenueChainVerifyResult> verifyChainNow(AppScope& scope, QString orgId, QString venueId);
// One entry again, with its signature.
QCoro::Task<VenueBookRow> fetchBookVisit(AppScope& scope, QString orgId, QString visitId);
