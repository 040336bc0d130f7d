#pragma once

#include "admin/PassRecords.h"
#include "core/records/VenueStaffMember.h"
#include "core/records/VenueVisitLabels.h"
#include "kit/theme/KitEnums.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The one-time code with which a helper sets a new PIN at a station. Kept only while it is shown.
struct HelperPinCodeGrant {
    QString code;
    std::optional<QDateTime> expiresAt;
    qint64 ttlMin = 15;

    friend bool operator==(const HelperPinCodeGrant&, const HelperPinCodeGrant&) = default;
};

HelperPinCodeGrant readHelperPinCodeGrant(const QJsonObject& reply);

// What a helper's PIN pill says: a pause wins over a running code, a running code over a missing PIN.
enum class HelperPinPillKind { paused, codeValid, noPin, pinSet };
HelperPinPillKind helperPinPillKind(const VenueHelperPinState& state, const QDateTime& now);
kit::LodanPillTone helperPinPillTone(HelperPinPillKind kind);

// The entries of a helper's PIN menu, in their order. A paused PIN gets no code; only a manager
// pauses, lifts and invalidates.
enum class HelperPinMenuEntry { issueCode, pausedNote, togglePause, invalidate };
QList<HelperPinMenuEntry> helperPinMenuEntries(bool held, bool canManage);

// How a staff member's access reads: the full access of the owner and admin roles, or the pills of
// the known capabilities in list order.
struct StaffAccess {
    bool fullByRole = false;
    QStringList capabilities; // known ones only
};
StaffAccess staffAccessOf(const VenueStaffMember& member);

// A venue's tags with the colours the editor offers and how many may be active.
struct VenueTagsList {
    QList<VenueTag> tags;
    QStringList colors;
    qint64 maxTags = 40;

    friend bool operator==(const VenueTagsList&, const VenueTagsList&) = default;
};

VenueTagsList readTagsList(const QJsonObject& reply);
qsizetype activeTagCount(const VenueTagsList& list);
// Every group of the list's tags once, in list order, inactive tags included.
QStringList existingTagGroups(const VenueTagsList& list);

// A sort position as typed: an integer with an optional sign, else none.
std::optional<qint64> readTagSort(const QString& text);

// What the tag editor sends; none when the input is refused (empty name, sort not an integer or
// outside -1000..1000).
struct VenueTagInput {
    std::optional<QString> id;
    QString name;
    QString color;
    QString group;
    QString sort;
    bool active = true;
};
std::optional<QJsonObject> tagSaveParameters(const VenueTagInput& input);

// What the helper dialog sends, or why it refuses.
struct VenueHelperInput {
    std::optional<QString> id;
    QString firstName;
    QString lastName;
    QDateTime validFrom;
    std::optional<QDateTime> validTo;
    bool active = true;
};
enum class HelperInputProblem { names, endBeforeStart };
std::optional<HelperInputProblem> helperInputProblem(const VenueHelperInput& input);
QJsonObject helperSaveParameters(const VenueHelperInput& input);
