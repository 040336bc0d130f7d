#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct VenuePersonRef {
    QString personId;
    QString firstName;
    QString lastName;

    friend bool operator==(const VenuePersonRef&, const VenuePersonRef&) = default;
};

// A label that staff put on visits; tags of one group exclude each other on a bill.
struct VenueTag {
    QString id;
    QString name;
    QString color = QStringLiteral("gray");
    std::optional<QString> groupKey;
    bool active = true;
    bool selected = false;
    qint64 sort = 0;
    qint64 uses = 0; // how many bills carry the tag

    friend bool operator==(const VenueTag&, const VenueTag&) = default;
};

struct VenueVisitLabels {
    std::optional<VenuePersonRef> instructor;
    QList<VenuePersonRef> instructors;
    QList<VenueTag> tags;
    bool canLog = false; // the user may see the change log of the labels

    friend bool operator==(const VenueVisitLabels&, const VenueVisitLabels&) = default;
};

VenueVisitLabels readVisitLabels(const QJsonObject& reply);
VenueTag readVenueTag(const QJsonObject& map);
VenuePersonRef readPersonRef(const QJsonObject& map);

// First and last name joined by one blank, an empty part left out.
QString personFullName(const VenuePersonRef& person);
