/*
 * Reads server replies about helpers' PINs, staff access and tags into plain records, and turns
 * the tag and helper editors' input into call parameters. The PIN pill is decided in two steps,
 * first the kind from the state and the time, then the tone from the kind. For tags, checking and
 * building happen together in tagSaveParameters, while helpers have them split between
 * helperInputProblem and helperSaveParameters. Nothing here keeps state between calls apart from
 * constant lists.
 */
#include "admin/StaffRecords.h"

#include "core/json/JsonReaders.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/format/NameNormalization.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kSortLimit = 1000;

const QStringList& defaultTagColors()
{
    static const QStringList colors { u"blue"_s, u"green"_s, u"amber"_s, u"red"_s, u"violet"_s, u"teal"_s,
        u"pink"_s, u"gray"_s };
    return colors;
}

const QStringList& knownCapabilities()
{
    static const QStringList capabilities { u"venue_manager"_s, u"venue_shift"_s, u"venue_instructor"_s };
    return capabilities;
}

} // namespace

HelperPinCodeGrant readHelperPinCodeGrant(const QJsonObject& reply)
{
    // Designated initialisers have to follow the order in which HelperPinCodeGrant declares its
    // members.
    return HelperPinCodeGrant { .code = jsonText(reply.value(u"code"_s)),
        .expiresAt = jsonDateTimeOrNull(reply.value(u"expires_at"_s)),
        .ttlMin = readJsonInt(reply.value(u"ttl_min"_s), 15) };
}

HelperPinPillKind helperPinPillKind(const VenueHelperPinState& state, const QDateTime& now)
{
    if (state.held)
        return HelperPinPillKind::paused;
    // The comparison is strict: a code that expires at 12:00 no longer counts at 12:00 exactly,
    // and the pill falls back to whether a PIN is set.
    if (state.codeExpiresAt && *state.codeExpiresAt > now)
        return HelperPinPillKind::codeValid;
    return state.hasPin ? HelperPinPillKind::pinSet : HelperPinPillKind::noPin;
}

kit::LodanPillTone helperPinPillTone(HelperPinPillKind kind)
{
    switch (kind) {
    case HelperPinPillKind::paused:
        return kit::LodanPillTone::warn;
    case HelperPinPillKind::codeValid:
        return kit::LodanPillTone::info;
    case HelperPinPillKind::noPin:
        return kit::LodanPillTone::inactive;
    case HelperPinPillKind::pinSet:
        return kit::LodanPillTone::ok;
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return kit::LodanPillTone::ok;
}

// Not held, a manager gets issueCode, togglePause, invalidate and others only issueCode. Held, a
// manager gets togglePause, invalidate and others only pausedNote.
QList<HelperPinMenuEntry> helperPinMenuEntries(bool held, bool canManage)
{
    QList<HelperPinMenuEntry> entries;
    if (!held)
        entries.append(HelperPinMenuEntry::issueCode);
    else if (!canManage)
        entries.append(HelperPinMenuEntry::pausedNote);
    if (canManage)
        entries.append({ HelperPinMenuEntry::togglePause, HelperPinMenuEntry::invalidate });
    return entries;
}

StaffAccess staffAccessOf(const VenueStaffMember& member)
{
    const bool fullRole = member.role == u"owner"_s || member.role == u"admin"_s;
    // An owner or admin with listed capabilities does not return here and is shown by those
    // capabilities instead of as full access.
    if (fullRole && member.capabilities.isEmpty())
        return { .fullByRole = true, .capabilities = {} };
    StaffAccess access;
    for (const QString& capability : member.capabilities) {
        if (knownCapabilities().contains(capability))
            access.capabilities.append(capability);
    }
    return access;
}

VenueTagsList readTagsList(const QJsonObject& reply)
{
    VenueTagsList list;
    for (const QJsonObject& map : jsonMapList(reply.value(u"tags"_s)))
        list.tags.append(readVenueTag(map));
    const QJsonValue colors = reply.value(u"colors"_s);
    if (colors.isArray()) {
        for (const QJsonValue& color : colors.toArray()) {
            const QString name = jsonText(color);
            // Empty names are skipped, so an array holding nothing else ends in the default
            // colours, just as a missing one does.
            if (!name.isEmpty())
                list.colors.append(name);
        }
    }
    if (list.colors.isEmpty())
        list.colors = defaultTagColors();
    list.maxTags = readJsonInt(reply.value(u"max_tags"_s), 40);
    return list;
}

qsizetype activeTagCount(const VenueTagsList& list)
{
    return std::count_if(
        list.tags.cbegin(), list.tags.cend(), [](const VenueTag& tag) { return tag.active; });
}

QStringList existingTagGroups(const VenueTagsList& list)
{
    QStringList groups;
    for (const VenueTag& tag : list.tags) {
        // Tags without a group are passed over. The comparison is case-sensitive, so "Guns" and
        // "guns" count as two groups.
        if (tag.groupKey && !groups.contains(*tag.groupKey))
            groups.append(*tag.groupKey);
    }
    return groups;
}

std::optional<qint64> readTagSort(const QString& text)
{
    return parseIntegerLiteral(QStringView(text).trimmed());
}

std::optional<QJsonObject> tagSaveParameters(const VenueTagInput& input)
{
    const QString name = input.name.trimmed();
    const std::optional<qint64> sort = readTagSort(input.sort);
    // Both limits are allowed: "1000" passes and "1001" is refused. The test for a missing sort
    // has to stand before the dereferences.
    if (name.isEmpty() || !sort || *sort < -kSortLimit || *sort > kSortLimit)
        return std::nullopt;
    QJsonObject parameters { { u"p_name"_s, name }, { u"p_color"_s, input.color }, { u"p_sort"_s, *sort },
        { u"p_active"_s, input.active } };
    if (input.id)
        parameters.insert(u"p_id"_s, *input.id);
    const QString group = input.group.trimmed();
    // A blank group leaves p_group out of the call rather than sending an empty text.
    if (!group.isEmpty())
        parameters.insert(u"p_group"_s, group);
    return parameters;
}

std::optional<HelperInputProblem> helperInputProblem(const VenueHelperInput& input)
{
    if (input.firstName.trimmed().isEmpty() || input.lastName.trimmed().isEmpty())
        return HelperInputProblem::names;
    // Only the days are compared, so an end at 09:00 is accepted for a start at 14:00 on the same
    // day.
    if (input.validTo && input.validTo->date() < input.validFrom.date())
        return HelperInputProblem::endBeforeStart;
    return std::nullopt;
}

QJsonObject helperSaveParameters(const VenueHelperInput& input)
{
    QJsonObject parameters { { u"p_first_name"_s, titleCaseName(input.firstName) },
        { u"p_last_name"_s, upperCaseName(input.lastName) },
        { u"p_valid_from"_s, formatDayKey(input.validFrom) }, { u"p_active"_s, input.active } };
    if (input.id)
        parameters.insert(u"p_id"_s, *input.id);
    // Without an end date the key is left out altogether, as p_id is for an input without an id.
    if (input.validTo)
        parameters.insert(u"p_valid_to"_s, formatDayKey(*input.validTo));
    return parameters;
}
