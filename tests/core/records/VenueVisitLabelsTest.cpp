/*
 * Checks how the labels of a visit are read from a reply: the instructor, the list of instructors,
 * the tags and the permission to log. Malformed parts fall back to none or false instead of
 * failing the reply. Tag defaults and the joining of a person's name are checked separately
 * through readVenueTag and personFullName.
 */
#include "core/records/VenueVisitLabels.h"

#include "core/records/RecordJson.h"

#include <gtest/gtest.h>

TEST(VenueVisitLabelsTest, ReadsInstructorsAndTags)
{
    // The second instructor has a numeric id and no names; the id is read as the text "2" and the
    // names stay empty. The quoted sort "3" is read as a number.
    const VenueVisitLabels labels = readVisitLabels(jsonObject(R"({
      "instructor": {"person_id": "p-1", "first_name": "Ewa", "last_name": "Lis"},
      "instructors": [{"person_id": "p-1", "first_name": "Ewa", "last_name": "Lis"}, {"person_id": 2}],
      "tags": [{"id": "t-1", "name": "VIP", "color": "red", "group_key": "tier", "active": false,
                "selected": true, "sort": "3", "uses": 12}],
      "can_log": true
    })"));
    EXPECT_EQ(
        labels.instructor, (VenuePersonRef { .personId = "p-1", .firstName = "Ewa", .lastName = "Lis" }));
    ASSERT_EQ(labels.instructors.size(), 2);
    EXPECT_EQ(labels.instructors[1], (VenuePersonRef { .personId = "2", .firstName = {}, .lastName = {} }));
    EXPECT_EQ(labels.tags,
        (QList<VenueTag> { { .id = "t-1",
            .name = "VIP",
            .color = "red",
            .groupKey = QStringLiteral("tier"),
            .active = false,
            .selected = true,
            .sort = 3,
            .uses = 12 } }));
    EXPECT_TRUE(labels.canLog);

    // An instructor sent as plain text is not an object and becomes none, and "true" in quotes
    // does not grant can_log, so a malformed reply leaves the permission off.
    const VenueVisitLabels empty = readVisitLabels(jsonObject(R"({"instructor": "p-1", "can_log": "true"})"));
    EXPECT_EQ(empty.instructor, std::nullopt);
    EXPECT_FALSE(empty.canLog);
}

TEST(VenueVisitLabelsTest, TagDefaults)
{
    struct Case {
        const char* json;
        QString color;
        bool active;
    };
    // A colour that is missing, empty or all spaces becomes gray, and any other is trimmed. Active
    // needs a JSON false to turn off; null and "false" in quotes leave it true.
    const Case cases[] = {
        { R"({})", "gray", true },
        { R"({"color": "", "active": null})", "gray", true },
        { R"({"color": "  ", "active": "false"})", "gray", true },
        { R"({"color": " teal ", "active": false})", "teal", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const VenueTag tag = readVenueTag(jsonObject(c.json));
        EXPECT_EQ(tag.color, c.color);
        EXPECT_EQ(tag.active, c.active);
        EXPECT_FALSE(tag.selected);
        EXPECT_EQ(tag.groupKey, std::nullopt);
    }
}

TEST(VenueVisitLabelsTest, FullNameLeavesOutEmptyParts)
{
    // The separating space appears only when both names are present, so a single name has no stray
    // space before or after it.
    const std::pair<VenuePersonRef, QString> cases[] = {
        { { .personId = "1", .firstName = "Ewa", .lastName = "Lis" }, "Ewa Lis" },
        { { .personId = "1", .firstName = {}, .lastName = "Lis" }, "Lis" },
        { { .personId = "1", .firstName = "Ewa", .lastName = {} }, "Ewa" },
        { { .personId = "1", .firstName = {}, .lastName = {} }, "" },
    };
    for (const auto& [person, expected] : cases)
        EXPECT_EQ(personFullName(person), expected);
}
