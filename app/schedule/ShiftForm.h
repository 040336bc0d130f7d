#pragma once

#include "schedule/ScheduleCalls.h"
#include "schedule/ScheduleTabState.h"

#include <QCoroTask>
#include <QDate>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

class AppLocalizations;
class QWidget;
class VenueLocalizations;

// What the shift form holds while the user fills it in.
struct ShiftFormState {
    std::optional<QString> personKey;
    QDate day;
    QString start;
    QString end;
    QSet<QString> roles;
    QString note;
};

// The form's first values for the request: the known person, the shift's times or else the day's.
ShiftFormState initialShiftFormState(const ShiftDialogRequest& request);

// Whether the role's chip is offered: "lodan" always, "lead" and "instructor" to the people who
// may hold them, and any role already chosen.
bool shiftRoleAvailable(const QString& role, const SchedulePerson* person, const QSet<QString>& chosen);

// The person of the staff list that the key names, or nothing.
const SchedulePerson* shiftPersonFor(const std::optional<QString>& key, const QList<SchedulePerson>& staff);

// Chooses a person: drops the roles the new person cannot hold.
void chooseShiftPerson(ShiftFormState& state, const QString& key, const QList<SchedulePerson>& staff);

// The shift to send, or the message of the first input that is not right: a person, a role, the end
// after the start.
std::variant<ShiftDraft, QString> shiftDraft(const AppLocalizations& app, const VenueLocalizations& texts,
    const ShiftFormState& state, const std::optional<ScheduleShift>& shift,
    const QList<SchedulePerson>& staff);

// Adds, changes or deletes a shift; answers the text for the tab, none when cancelled.
QCoro::Task<std::optional<QString>> showShiftForm(QWidget* context, QString org, QString venue,
    ShiftDialogRequest request, std::function<ScheduleRpc()> rpc);
