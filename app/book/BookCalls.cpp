/*
 * Asks the server for a venue's visit book and the state of its chain, and turns the answers into
 * records. The fetches build their parameters, await callOrgRpc and hand the reply to a reader,
 * apart from fetchBookPage, which returns the map undecoded. Where a map is required, replyMap
 * checks it first and the failure reaches the caller; fetchChainStatus gives an empty result
 * instead. The label functions supply the texts that a search can send along.
 */
#include "book/BookCalls.h"

#include "core/json/FieldDecodeError.h"
#include "core/json/JsonReaders.h"
#include "core/rpc/RpcClient.h"
#include "kit/format/DateTimeFormat.h"
#include "l10n/VenueLocalizations.h"

using namespace Qt::StringLiterals;

namespace {

QJsonObject replyMap(const QJsonValue& reply, const QString& function)
{
    return requireReplyMap(reply, function);
}

} // namespace

QJsonObject bookPageParameters(const BookPageRequest& request)
{
    QJsonObject parameters {
        { u"p_venue"_s, request.venueId },
        { u"p_from"_s, formatDayKey(request.from) },
        { u"p_to"_s, formatDayKey(request.to) },
        { u"p_search"_s,
            request.search.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(request.search) },
        { u"p_with_signature"_s, false },
        { u"p_limit"_s, request.pageSize },
        { u"p_offset"_s, request.offset },
        { u"p_newest_first"_s, request.newestFirst },
        { u"p_with_money"_s, request.withMoney },
    };
    // Without a search this key is left out altogether, whereas p_search is still sent, as null.
    if (!request.search.isEmpty() && request.labels)
        parameters.insert(u"p_labels"_s, *request.labels);
    return parameters;
}

QCoro::Task<QJsonObject> fetchBookPage(AppScope& scope, BookPageRequest request)
{
    const QJsonObject parameters = bookPageParameters(request);
    // Awaited as a named task: GCC destroys the temporaries of an awaited call's arguments twice.
    QCoro::Task<QJsonValue> call = callOrgRpc(scope, request.orgId, u"lodan_venue_book_list"_s, parameters);
    const QJsonValue reply = co_await std::move(call);
    QJsonObject map = replyMap(reply, u"lodan_venue_book_list"_s);
    co_return map;
}

QString basisLabel(const VenueLocalizations& texts, const QString& basis)
{
    if (basis == u"permit")
        return texts.firearmsPermit();
    if (basis == u"supervised")
        return texts.underSupervision();
    if (basis == u"club_member")
        return texts.membershipCertificate();
    return {};
}

QJsonObject bookSearchLabels(const VenueLocalizations& texts)
{
    // Each key is a prefix for the sort of code followed by the code itself, so the basis "permit"
    // goes under "basis_permit". The basis texts come from basisLabel, so a changed label there
    // also changes what a search sends.
    return QJsonObject {
        { u"basis_permit"_s, basisLabel(texts, u"permit"_s) },
        { u"basis_supervised"_s, basisLabel(texts, u"supervised"_s) },
        { u"basis_club_member"_s, basisLabel(texts, u"club_member"_s) },
        { u"state_present"_s, texts.visitPresent() },
        { u"state_settled"_s, texts.liquidado() },
        { u"state_left"_s, texts.left() },
        { u"method_cash"_s, texts.cash() },
        { u"method_card"_s, texts.card() },
    };
}

QCoro::Task<std::optional<VenueChainStatus>> fetchChainStatus(AppScope& scope, QString orgId, QString venueId)
{
    std::optional<VenueChainStatus> status;
    try {
        const QJsonObject parameters { { u"p_venue"_s, venueId } };
        const QJsonValue reply = co_await callOrgRpc(scope, orgId, u"lodan_venue_chain_status"_s, parameters);
        // An answer that is not a map is no status either.
        if (reply.isObject())
            status = readChainStatus(reply);
    } catch (...) {
        // Catches whatever the call or the reader throws. The caller cannot tell this from a reply
        // that was not a map, since both come back as no status.
        status.reset();
    }
    co_return status;
}

QCoro::Task<VenueChainVerifyResult> verifyChainNow(AppScope& scope, QString orgId, QString venueId)
{
    const QJsonObject parameters { { u"p_venue"_s, venueId } };
    const QJsonValue reply
        = co_await callOrgRpc(scope, orgId, u"lodan_venue_book_chain_verify"_s, parameters);
    const VenueChainVerifyResult result
        = readChainVerifyResult(replyMap(reply, u"lodan_venue_book_chain_verify"_s));
    co_return result;
}

// bookPageParameters asks for rows without signatures, so a visit taken from a page has to be
// fetched again here when its signature is needed.
QCoro::Task<VenueBookRow> fetchBookVisit(AppScope& scope, QString orgId, QString visitId)
{
    const QJsonObject parameters { { u"p_visit"_s, visitId } };
    const QJsonValue reply = co_await callOrgRpc(scope, orgId, u"lodan_venue_book_visit"_s, parameters);
    const VenueBookRow row = readBookRow(replyMap(reply, u"lodan_venue_book_visit"_s));
    co_return row;
}
