/*
 * Pure list rules for the label controls: which tags show, who can be picked and how tags are
 * grouped, with the incoming order kept throughout.
 */
#include "book/VisitLabelRules.h"

#include <algorithm>

QList<VenueTag> visibleTags(const QList<VenueTag>& tags)
{
    QList<VenueTag> shown;
    for (const VenueTag& tag : tags) {
        if (tag.active || tag.selected)
            shown.append(tag);
    }
    return shown;
}

// Compares by id, so a current instructor missing from the list stays pickable and is not added
// twice.
QList<VenuePersonRef> instructorOptions(const VenueVisitLabels& labels)
{
    if (!labels.instructor)
        return labels.instructors;
    for (const VenuePersonRef& person : labels.instructors) {
        if (person.personId == labels.instructor->personId)
            return labels.instructors;
    }
    QList<VenuePersonRef> options = labels.instructors;
    options.append(*labels.instructor);
    return options;
}

QList<VenueTagGroup> tagGroups(const QList<VenueTag>& tags)
{
    QList<VenueTagGroup> groups;
    for (const VenueTag& tag : tags) {
        // Tags without a group are left out here; callers must handle them separately.
        if (!tag.groupKey)
            continue;
        auto group = std::find_if(
            groups.begin(), groups.end(), [&](const VenueTagGroup& g) { return g.key == *tag.groupKey; });
        if (group == groups.end())
            groups.append(VenueTagGroup { .key = *tag.groupKey, .tags = { tag } });
        else
            group->tags.append(tag);
    }
    return groups;
}
