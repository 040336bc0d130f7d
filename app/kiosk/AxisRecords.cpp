/*
 * Turns JSON replies about lanes, ammunition types, visits and shot entries into plain records.
 * The public readers walk the lists and lean on small field helpers, which decide what an absent
 * value means: an exception for a required id, an empty string, or no value. Nothing is cached
 * here. The comparison and the display name at the end work on finished records, not on JSON.
 */
#include "kiosk/AxisRecords.h"

#include "core/json/JsonReaders.h"
#include "kit/format/NameNormalization.h"

using namespace Qt::StringLiterals;

namespace {

// An empty string counts as missing, so an id that gets through is never empty.
QString requiredText(const QJsonObject& map, const QString& key)
{
    const std::optional<QString> text = readJsonString(map, key);
    if (!text || text->isEmpty())
        throw FieldDecodeError(key);
    return *text;
}

QString textOrEmpty(const QJsonObject& map, const QString& key)
{
    return readJsonString(map, key).value_or(QString());
}

// A missing key and an explicit null both give none, unlike textOrEmpty, whose caller cannot tell
// absent from empty.
std::optional<QString> textOrNone(const QJsonObject& map, const QString& key)
{
    const QJsonValue value = map.value(key);
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    return jsonString(value);
}

std::optional<QDateTime> dateTimeOrNone(const QJsonValue& value)
{
    if (!value.isString() || value.toString().trimmed().isEmpty())
        return std::nullopt;
    return jsonDateTimeOrNull(value);
}

QuarnAxisVisit readVisit(const QJsonObject& map)
{
    QuarnAxisVisit visit;
    // Only this field must be present; the exception leaves through readAxisVisits, so one visit
    // without an id costs the whole list.
    visit.visitId = requiredText(map, u"visit_id"_s);
    visit.firstName = textOrEmpty(map, u"first_name"_s);
    visit.lastName = textOrEmpty(map, u"last_name"_s);
    visit.laneId = textOrNone(map, u"lane_id"_s);
    visit.laneName = textOrNone(map, u"lane_name"_s);
    visit.shots = readShotTotals(map.value(u"shots"_s));
    visit.lastEntryAt = dateTimeOrNone(map.value(u"last_entry_at"_s));
    // Trimmed first, so a name made only of spaces leaves sectionName unset and no pill is built
    // for it.
    const QString section = textOrEmpty(map, u"section_name"_s).trimmed();
    if (!section.isEmpty())
        visit.sectionName = section;
    visit.sectionVerified = readJsonBool(map, u"section_verified"_s).value_or(false);
    return visit;
}

} // namespace

ShotTotals readShotTotals(const QJsonValue& list)
{
    ShotTotals totals;
    for (const QJsonObject& item : jsonMapList(list)) {
        const std::optional<QString> id = readJsonString(item, u"ammo_type_id"_s);
        if (!id)
            continue;
        // insert overwrites instead of adding: a=5, b=unreadable, a=7 ends as a=7, b=0.
        totals.insert(*id, tryReadJsonInt(item.value(u"total"_s)).value_or(0));
    }
    return totals;
}

QuarnAxisCatalog readAxisCatalog(const QJsonObject& reply)
{
    QuarnAxisCatalog catalog;
    for (const QJsonObject& item : jsonMapList(reply.value(u"lanes"_s)))
        catalog.lanes.append(QuarnLane { requiredText(item, u"id"_s), textOrEmpty(item, u"name"_s) });
    for (const QJsonObject& item : jsonMapList(reply.value(u"ammo_types"_s))) {
        catalog.ammoTypes.append(QuarnAmmoType {
            requiredText(item, u"id"_s), textOrEmpty(item, u"name"_s), textOrEmpty(item, u"caliber"_s) });
    }
    return catalog;
}

QList<QuarnAxisVisit> readAxisVisits(const QJsonObject& reply)
{
    QList<QuarnAxisVisit> visits;
    for (const QJsonObject& item : jsonMapList(reply.value(u"visits"_s)))
        visits.append(readVisit(item));
    return visits;
}

QuarnShotResult readShotResult(const QJsonObject& reply, const QString& sentAmmoTypeId)
{
    QuarnShotResult result;
    result.pending = readJsonBool(reply, u"pending"_s).value_or(false);
    result.ammoTypeId = readJsonString(reply, u"ammo_type_id"_s).value_or(sentAmmoTypeId);
    result.total = tryReadJsonInt(reply.value(u"total"_s)).value_or(0);
    result.totals = readShotTotals(reply.value(u"totals"_s));
    return result;
}

bool sameVisitRows(const QList<QuarnAxisVisit>& before, const QList<QuarnAxisVisit>& after)
{
    if (before.size() != after.size())
        return false;
    for (qsizetype i = 0; i < before.size(); ++i) {
        const QuarnAxisVisit& a = before[i];
        const QuarnAxisVisit& b = after[i];
        // The defaulted operator== would compare the raw names and report a change that the screen
        // does not show, so each name goes through its display normalisation first.
        if (a.visitId != b.visitId || titleCaseName(a.firstName) != titleCaseName(b.firstName)
            || upperCaseName(a.lastName) != upperCaseName(b.lastName) || a.laneId != b.laneId
            || a.laneName != b.laneName || a.lastEntryAt != b.lastEntryAt || a.sectionName != b.sectionName
            || a.sectionVerified != b.sectionVerified || a.shots != b.shots)
            return false;
    }
    return true;
}

QString visitDisplayName(const QuarnAxisVisit& visit)
{
    // With no first name the joined text starts with the space, which trimmed removes; with
    // neither name the result is empty.
    return (visit.firstName + u' ' + visit.lastName).trimmed();
}
