#pragma once

#include "core/records/VenueVisitLabels.h"

#include <QList>
#include <QString>

#include <optional>

// The tags a visit shows: active ones, and inactive ones while they are selected. Server order.
QList<VenueTag> visibleTags(const QList<VenueTag>& tags);
// The instructors to pick from, with the current one appended when the list lacks it.
QList<VenuePersonRef> instructorOptions(const VenueVisitLabels& labels);

// The choice made in the instructor picker: a person, or none for "no instructor".
struct VenueInstructorChoice {
    std::optional<QString> personId;
};

// The visit's tags by group, in the order each group first appears among `tags`.
struct VenueTagGroup {
    QString key;
    QList<VenueTag> tags;
};
QList<VenueTagGroup> tagGroups(const QList<VenueTag>& tags);
