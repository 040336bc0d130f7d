/*
 * Turns the JSON reply of the account context into a list of organisations and refuses it when a
 * checked field has the wrong type. readAccountContext checks the top-level fields and the access
 * lists first, then reads the organisations one by one. A failed check throws FieldDecodeError
 * with the path of the field, so no partial context gets out. Missing and null fields pass the
 * checks, and the reading code supplies their defaults.
 */
#include "account/AccountContext.h"

#include "core/json/FieldDecodeError.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

enum class Kind { text, truth, list, object };

bool hasKind(const QJsonValue& value, Kind kind)
{
    if (value.isUndefined() || value.isNull())
        return true;
    switch (kind) {
    case Kind::text:
        return value.isString();
    case Kind::truth:
        return value.isBool();
    case Kind::list:
        return value.isArray();
    case Kind::object:
        return value.isObject();
    }
    return false;
}

void check(const QJsonObject& map, const QString& key, Kind kind, const QString& path)
{
    if (!hasKind(map.value(key), kind))
        throw FieldDecodeError(path + key);
}

// The access lists that are checked but not kept: objects with the organisation's texts and its
// sections.
void checkAccessList(const QJsonObject& reply, const QString& key, bool sectionsHaveRole)
{
    check(reply, key, Kind::list, {});
    // Prefix for the paths in errors: a section of coach_access whose role is a number is reported
    // as coach_access.sections.role.
    const QString path = key + u'.';
    for (const QJsonValue& item : reply.value(key).toArray()) {
        if (!item.isObject())
            throw FieldDecodeError(key);
        const QJsonObject entry = item.toObject();
        for (const QString& text : { u"org_id"_s, u"org_name"_s, u"org_short_name"_s })
            check(entry, text, Kind::text, path);
        check(entry, u"sections"_s, Kind::list, path);
        for (const QJsonValue& section : entry.value(u"sections"_s).toArray()) {
            if (!section.isObject())
                throw FieldDecodeError(path + u"sections"_s);
            const QJsonObject map = section.toObject();
            check(map, u"id"_s, Kind::text, path + u"sections."_s);
            check(map, u"name"_s, Kind::text, path + u"sections."_s);
            if (sectionsHaveRole)
                check(map, u"role"_s, Kind::text, path + u"sections."_s);
        }
    }
}

AccountOrganisation readOrganisation(const QJsonObject& map)
{
    const QString path = u"organizations."_s;
    for (const QString& text : { u"org_id"_s, u"name"_s, u"short_name"_s, u"kind"_s })
        check(map, text, Kind::text, path);
    AccountOrganisation organisation;
    // A missing or null id or short name stays unset and a missing kind keeps the default "club",
    // while the name, which is not optional, becomes an empty string.
    if (map.value(u"org_id"_s).isString())
        organisation.orgId = map.value(u"org_id"_s).toString();
    organisation.name = map.value(u"name"_s).toString();
    if (map.value(u"short_name"_s).isString())
        organisation.shortName = map.value(u"short_name"_s).toString();
    if (map.value(u"kind"_s).isString())
        organisation.kind = map.value(u"kind"_s).toString();
    // Only a JSON true marks a demo; a missing or null value leaves the organisation among the
    // real ones.
    organisation.isDemo = map.value(u"is_demo"_s) == QJsonValue(true);
    return organisation;
}

} // namespace

// The values are matched by position, so they must follow the field order of VenueOrganisation. An
// unset id becomes an empty string here, and the result no longer tells the two apart.
VenueOrganisation AccountOrganisation::venueOrganisation() const
{
    return { orgId.value_or(QString()), name, kind, isDemo, shortName };
}

AccountContext readAccountContext(const QJsonObject& reply)
{
    for (const QString& text : { u"person_id"_s, u"first_name"_s, u"last_name"_s })
        check(reply, text, Kind::text, {});
    for (const QString& flag : { u"is_platform_admin"_s, u"crawl_names"_s, u"replay_opt_out"_s,
             u"demo_club_enabled"_s, u"demo_club_available"_s })
        check(reply, flag, Kind::truth, {});
    check(reply, u"match_access"_s, Kind::list, {});
    checkAccessList(reply, u"section_access"_s, false);
    checkAccessList(reply, u"coach_access"_s, true);
    check(reply, u"pending_role_request"_s, Kind::object, {});
    // toObject() gives an empty object for a missing or null request, which skips the checks of
    // its fields.
    if (const QJsonObject pending = reply.value(u"pending_role_request"_s).toObject(); !pending.isEmpty()) {
        check(pending, u"org_id"_s, Kind::text, u"pending_role_request."_s);
        check(pending, u"org_name"_s, Kind::text, u"pending_role_request."_s);
        check(pending, u"has_owner"_s, Kind::truth, u"pending_role_request."_s);
    }
    check(reply, u"organizations"_s, Kind::list, {});

    AccountContext context;
    // Demo organisations are gathered apart and appended last: a reply with demo D, real A and
    // real B gives A, B, D.
    QList<AccountOrganisation> demo;
    for (const QJsonValue& item : reply.value(u"organizations"_s).toArray()) {
        if (!item.isObject())
            continue;
        AccountOrganisation organisation = readOrganisation(item.toObject());
        (organisation.isDemo ? demo : context.organisations).append(std::move(organisation));
    }
    context.organisations.append(demo);
    return context;
}

// True for every kind except these two, an empty or unknown one included; loadAccountOrganisations
// drops the organisations for which this is false.
bool isCashDeskOrganisationKind(const QString& kind)
{
    return kind != u"affiliate"_s && kind != u"trainer"_s;
}
