/*
 * Carries a kiosk pass between three shapes: the server's reply, the struct the kiosk works with
 * and the text kept in the key store. decodeQuarnPass reads a reply and throws on a bad one, while
 * decodeStoredPass reads what passToJson wrote and answers none instead. The two expect different
 * keys for the same values, such as expires_at and valid_until, so one can't stand in for the
 * other. Both hand the form part to decodeEntranceConfig, which falls back to defaults rather than
 * failing.
 */
#include "kiosk/QuarnPass.h"

#include "core/json/JsonReaders.h"
#include "core/json/JsonWriting.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

using namespace Qt::StringLiterals;

// The prefix is fixed, so a code redemption reply without a venue name also fails as
// "quarn_session.venue_name".
QString readRequiredString(const QJsonObject& map, const QString& key)
{
    std::optional<QString> value = readJsonString(map, key);
    if (!value)
        throw FieldDecodeError(u"quarn_session."_s + key);
    return *value;
}

QJsonValue textOrNull(const std::optional<QString>& text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// An absent key reads as undefined and passes like a null; a number, a boolean, an array or an
// object does not.
bool isTextOrNull(const QJsonValue& value)
{
    return value.isString() || value.isNull() || value.isUndefined();
}

std::optional<QString> textOf(const QJsonValue& value)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

} // namespace

QString kioskModeName(KioskMode mode)
{
    return mode == KioskMode::axis ? u"axis"_s : u"entrance"_s;
}

QStringList QuarnEntranceConfig::defaultBases()
{
    return { u"permit"_s, u"supervised"_s, u"club_member"_s };
}

// Four reasons keep a notice of their own and the rest share the expired one. The switch has no
// default label, so a compiler can point out a reason added later; the return after it covers a
// value outside the enum.
PassEndNotice passNoticeOf(PassRefusalReason reason)
{
    switch (reason) {
    case PassRefusalReason::revoked:
        return PassEndNotice::revoked;
    case PassRefusalReason::replaced:
        return PassEndNotice::replaced;
    case PassRefusalReason::disabled:
        return PassEndNotice::disabled;
    case PassRefusalReason::inactive:
        return PassEndNotice::inactive;
    case PassRefusalReason::expired:
    case PassRefusalReason::afterHours:
    case PassRefusalReason::shiftEnded:
    case PassRefusalReason::stationLocked:
    case PassRefusalReason::stationBlocked:
        return PassEndNotice::expired;
    }
    return PassEndNotice::expired;
}

bool isPassExpired(const QuarnPass& pass, const QDateTime& now)
{
    return pass.validUntil <= now;
}

QuarnPass decodeQuarnPass(const QJsonObject& reply, const std::optional<QString>& fallbackToken)
{
    QuarnPass pass;
    const std::optional<QString> kind = readJsonString(reply, u"kind"_s);
    if (kind == u"helper"_s || kind == u"staff"_s)
        pass.mode = KioskMode::axis;
    else if (kind == u"kiosk"_s)
        pass.mode = KioskMode::entrance;
    else
        throw KioskServerError(u"bad_kind"_s);
    // A reply may leave the token out: refreshPass gives the present token as the fallback, so the
    // refreshed pass keeps it. A redemption gives none, and there a missing or empty token ends in
    // "no_pass".
    std::optional<QString> token = readJsonString(reply, u"pass"_s);
    if (!token || token->isEmpty())
        token = fallbackToken;
    if (!token || token->isEmpty())
        throw KioskServerError(u"no_pass"_s);
    pass.token = *token;
    pass.venueName = readRequiredString(reply, u"venue_name"_s);
    pass.personName = readJsonString(reply, u"person_label"_s);
    pass.actorId = readJsonString(reply, u"actor_id"_s);
    pass.venueId = readJsonString(reply, u"venue_id"_s);
    const std::optional<QDateTime> until = jsonDateTimeOrNull(reply.value(u"expires_at"_s));
    if (!until)
        throw FieldDecodeError(u"quarn_session.expires_at"_s);
    pass.validUntil = *until;
    pass.entranceConfig = decodeEntranceConfig(reply.value(u"form"_s));
    return pass;
}

QJsonObject entranceConfigToJson(const QuarnEntranceConfig& config)
{
    return QJsonObject {
        { u"required_fields"_s, QJsonArray::fromStringList(config.requiredFields) },
        { u"regulations_version"_s, config.regulationsVersion },
        { u"bases"_s, QJsonArray::fromStringList(config.bases) },
    };
}

// Joined by hand because QJsonObject sorts its keys, which would lose the fixed order. Each pair
// ends with a comma, which fits because the form follows as the last key.
QString passToJson(const QuarnPass& pass)
{
    const QJsonObject form = entranceConfigToJson(pass.entranceConfig);
    const std::pair<QString, QJsonValue> fields[] = {
        { u"token"_s, pass.token },
        { u"mode"_s, kioskModeName(pass.mode) },
        { u"venue_name"_s, pass.venueName },
        { u"person_name"_s, textOrNull(pass.personName) },
        { u"actor_id"_s, textOrNull(pass.actorId) },
        { u"venue_id"_s, textOrNull(pass.venueId) },
        { u"valid_until"_s, jsonDateTimeText(pass.validUntil) },
    };
    QString text = u"{"_s;
    for (const auto& [key, value] : fields)
        text += jsonValueText(key) + u':' + jsonValueText(value) + u',';
    // The form's own keys keep their order too.
    text += u"\"form\":{\"required_fields\":"_s + jsonValueText(form.value(u"required_fields"_s))
        + u",\"regulations_version\":"_s + jsonValueText(form.value(u"regulations_version"_s))
        + u",\"bases\":"_s + jsonValueText(form.value(u"bases"_s)) + u"}}"_s;
    return text;
}

// One bad required value voids the whole pass, and loadPass then goes on as if nothing had been
// stored.
std::optional<QuarnPass> decodeStoredPass(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject map = value.toObject();
    QuarnPass pass;
    const QJsonValue token = map.value(u"token"_s);
    if (!token.isString() || token.toString().isEmpty())
        return std::nullopt;
    pass.token = token.toString();
    const QJsonValue mode = map.value(u"mode"_s);
    if (mode == QJsonValue(u"axis"_s))
        pass.mode = KioskMode::axis;
    else if (mode == QJsonValue(u"entrance"_s))
        pass.mode = KioskMode::entrance;
    else
        return std::nullopt;
    const QJsonValue venueName = map.value(u"venue_name"_s);
    if (!venueName.isString())
        return std::nullopt;
    pass.venueName = venueName.toString();
    const std::optional<QDateTime> until = jsonDateTimeOrNull(map.value(u"valid_until"_s));
    if (!until)
        return std::nullopt;
    pass.validUntil = *until;
    // These three may be null or absent, yet a value of another type voids the pass instead of
    // being read as no value.
    for (const QString& key : { u"person_name"_s, u"actor_id"_s, u"venue_id"_s }) {
        if (!isTextOrNull(map.value(key)))
            return std::nullopt;
    }
    pass.personName = textOf(map.value(u"person_name"_s));
    pass.actorId = textOf(map.value(u"actor_id"_s));
    pass.venueId = textOf(map.value(u"venue_id"_s));
    pass.entranceConfig = decodeEntranceConfig(map.value(u"form"_s));
    return pass;
}

QuarnEntranceConfig decodeEntranceConfig(const QJsonValue& value)
{
    QuarnEntranceConfig config;
    if (!value.isObject())
        return config;
    const QJsonObject map = value.toObject();
    const QStringList known = QuarnEntranceConfig::defaultBases();
    if (const QJsonValue bases = map.value(u"bases"_s); bases.isArray()) {
        QStringList kept;
        for (const QJsonValue& item : bases.toArray()) {
            if (item.isString() && known.contains(item.toString()))
                kept.append(item.toString());
        }
        // Unknown bases are dropped. From "permit" and an unknown name, "permit" alone is left;
        // from unknown names alone nothing is left, and the three defaults that the struct starts
        // with remain, so the list does not end up empty.
        if (!kept.isEmpty())
            config.bases = kept;
    }
    const QJsonValue version = map.value(u"regulations_version"_s);
    config.regulationsVersion = version.isString() ? version.toString() : QString();
    // Unlike the bases, these names are not checked against a known list; items that are not text
    // are skipped.
    if (const QJsonValue required = map.value(u"required_fields"_s); required.isArray()) {
        for (const QJsonValue& item : required.toArray()) {
            if (item.isString())
                config.requiredFields.append(item.toString());
        }
    }
    return config;
}
