#pragma once

#include "core/venue/VenueList.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One organisation the account works in, as the account context lists it.
struct AccountOrganisation {
    std::optional<QString> orgId;
    QString name;
    std::optional<QString> shortName;
    QString kind = QStringLiteral("club");
    bool isDemo = false;

    // The record the venue shell and its pages take.
    VenueOrganisation venueOrganisation() const;
    bool operator==(const AccountOrganisation&) const = default;
};

struct AccountContext {
    // Real organisations first, then the demo ones, each group in the order of the reply.
    QList<AccountOrganisation> organisations;
};

// Reads the account context reply. A member of the wrong JSON type makes the whole reply unreadable
// (FieldDecodeError naming the member): a context the program misreads must not pass for an empty
// one.
AccountContext readAccountContext(const QJsonObject& reply);

// The kinds of organisation that never open a cash desk.
bool isCashDeskOrganisationKind(const QString& kind);
