/*
 * Reads the labels of a visit: its instructor, the list of instructors and the tags.
 * readVisitLabels is the entry point and hands nested objects to readPersonRef and readVenueTag,
 * so the single instructor and the listed ones are read alike.
 */
#include "core/records/VenueVisitLabels.h"

#include "core/json/JsonReaders.h"
#include "core/records/RecordReading.h"

VenuePersonRef readPersonRef(const QJsonObject& map)
{
    return VenuePersonRef {
        .personId = jsonText(map.value(u"person_id")),
        .firstName = jsonText(map.value(u"first_name")),
        .lastName = jsonText(map.value(u"last_name")),
    };
}

VenueTag readVenueTag(const QJsonObject& map)
{
    QString color = jsonText(map.value(u"color"));
    // Covers an empty colour as well as a missing one. The literal repeats the default in
    // VenueTag, so the two must change together.
    if (color.isEmpty())
        color = QStringLiteral("gray");
    return VenueTag {
        .id = jsonText(map.value(u"id")),
        .name = jsonText(map.value(u"name")),
        .color = std::move(color),
        .groupKey = jsonTextOrNull(map.value(u"group_key")),
        .active = jsonIsNotFalse(map.value(u"active")),
        .selected = jsonIsTrue(map.value(u"selected")),
        .sort = readJsonInt(map.value(u"sort")),
        .uses = readJsonInt(map.value(u"uses")),
    };
}

VenueVisitLabels readVisitLabels(const QJsonObject& reply)
{
    // Anything but an object, null included, means no instructor; without this test toObject()
    // would yield an empty object and so a person with blank fields.
    const QJsonValue instructor = reply.value(u"instructor");
    return VenueVisitLabels {
        .instructor
        = instructor.isObject() ? std::optional(readPersonRef(instructor.toObject())) : std::nullopt,
        .instructors = readRecordList(reply.value(u"instructors"), readPersonRef),
        .tags = readRecordList(reply.value(u"tags"), readVenueTag),
        .canLog = jsonIsTrue(reply.value(u"can_log")),
    };
}

QString personFullName(const VenuePersonRef& person)
{
    // With both names empty this returns the empty last name, so the result has no stray blank.
    if (person.firstName.isEmpty())
        return person.lastName;
    if (person.lastName.isEmpty())
        return person.firstName;
    return person.firstName + u' ' + person.lastName;
}
