/*
 * Makes the entrance's server calls: each coroutine builds its parameters, awaits the remote call
 * and decodes the reply inside parseQuarnReply under the function's name. Client, pass and
 * arguments are taken by value, so they live in the coroutine frame while the call is suspended.
 * The decoders differ in strictness: a new visit must come back with an id, while missing
 * regulations become an empty text.
 */
#include "kiosk/entrance/EntranceCalls.h"

#include "core/json/JsonReaders.h"
#include "kit/format/DateTimeFormat.h"

namespace {

QJsonValue orNull(const std::optional<QString>& value)
{
    // Only an absent value becomes null. A present but empty string is sent as "", which is what a
    // blank address from buildVisitDraft turns into.
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

} // namespace

namespace {

QJsonObject passParameters(const QuarnPass& pass)
{
    return QJsonObject { { QStringLiteral("p_pass"), pass.token } };
}

QuarnRegulations decodeRegulations(const QJsonObject& reply)
{
    return QuarnRegulations { readJsonString(reply, QStringLiteral("regulations_text")).value_or(QString()) };
}

QString decodeVisitId(const QJsonObject& reply)
{
    const std::optional<QString> id = readJsonString(reply, QStringLiteral("visit_id"));
    if (!id)
        throw FieldDecodeError(QStringLiteral("quarn_visit_create.visit_id"));
    return *id;
}

} // namespace

// Each awaited call takes its parameters from a local: a braced initialiser around a co_await is
// miscompiled by GCC 12.
QCoro::Task<QuarnCardLookup> callQuarnCardLookup(QuarnRpcClient client, QuarnPass pass, QString number)
{
    const QString function = QString::fromLatin1("quarn_card_lookup");
    QJsonObject parameters = passParameters(pass);
    parameters.insert(QString::fromLatin1("p_card_raw"), number);
    const QJsonObject reply = co_await callQuarnRpc(client, function, parameters);
    // The number is used a second time after the await, as the card number when the reply has no
    // card_no.
    co_return parseQuarnReply(function, [&] { return decodeCardLookup(reply, number); });
}

QCoro::Task<QList<QuarnSection>> callQuarnSections(QuarnRpcClient client, QuarnPass pass)
{
    const QString function = QString::fromLatin1("quarn_sections");
    const QJsonObject parameters = passParameters(pass);
    const QJsonObject reply = co_await callQuarnRpc(client, function, parameters);
    // A reply without "sections" passes an undefined value on, which decodes to an empty list
    // rather than an error.
    co_return parseQuarnReply(
        function, [&] { return decodeQuarnSections(reply.value(QString::fromLatin1("sections"))); });
}

QCoro::Task<QuarnRegulations> callQuarnRegulations(QuarnRpcClient client, QuarnPass pass)
{
    const QString function = QString::fromLatin1("quarn_regulations");
    const QJsonObject parameters = passParameters(pass);
    const QJsonObject reply = co_await callQuarnRpc(client, function, parameters);
    co_return parseQuarnReply(function, [&] { return decodeRegulations(reply); });
}

QJsonObject visitCreateParameters(const QuarnPass& pass, const QuarnVisitDraft& visit)
{
    // This looks at the basis alone, not at the pass's configuration. If the basis is "permit" but
    // the configuration does not require permit data, buildVisitDraft leaves both permit fields
    // unset and they go out as null.
    const bool permit = visit.basis == QStringLiteral("permit");
    // First name, last name, phone, basis and regulations version are plain strings, so an
    // unfilled one is sent as "" and not as null; for a found card, buildVisitDraft leaves both
    // names that way.
    QJsonObject p {
        { QStringLiteral("p_pass"), pass.token },
        { QStringLiteral("p_client_id"), visit.clientId },
        { QStringLiteral("p_card_raw"), orNull(visit.cardRaw) },
        { QStringLiteral("p_first_name"), visit.firstName },
        { QStringLiteral("p_last_name"), visit.lastName },
        { QStringLiteral("p_address"), orNull(visit.address) },
        { QStringLiteral("p_phone"), visit.phone },
        { QStringLiteral("p_birth_date"),
            visit.birthDate ? QJsonValue(formatIsoDate(*visit.birthDate)) : QJsonValue(QJsonValue::Null) },
        { QStringLiteral("p_basis"), visit.basis },
        { QStringLiteral("p_signature"),
            visit.signature ? QJsonValue(signatureToJson(*visit.signature)) : QJsonValue(QJsonValue::Null) },
        { QStringLiteral("p_regulations_version"), visit.regulationsVersion },
        { QStringLiteral("p_permit_number"),
            permit ? orNull(visit.permitNumber) : QJsonValue(QJsonValue::Null) },
        { QStringLiteral("p_permit_issuer"),
            permit ? orNull(visit.permitIssuer) : QJsonValue(QJsonValue::Null) },
    };
    // Added after the initialiser because a key in the list would be present even without a
    // section.
    if (visit.sectionId)
        p.insert(QStringLiteral("p_section_id"), *visit.sectionId);
    return p;
}

QCoro::Task<QString> callQuarnVisitCreate(QuarnRpcClient client, QuarnPass pass, QuarnVisitDraft visit)
{
    const QString function = QString::fromLatin1("quarn_visit_create");
    const QJsonObject parameters = visitCreateParameters(pass, visit);
    const QJsonObject reply = co_await callQuarnRpc(client, function, parameters);
    co_return parseQuarnReply(function, [&] { return decodeVisitId(reply); });
}
