#pragma once

#include "schedule/ScheduleCalls.h"
#include "schedule/ScheduleRecords.h"
#include "schedule/ScheduleTime.h"

#include <QCoroTask>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

class AppLocalizations;
class QWidget;
class VenueLocalizations;

// What the block dialog holds while the user fills it in.
struct ScheduleBlockDialogState {
    bool targetIsPerson = false;
    QSet<QString> chosenLanes;
    std::optional<QString> chosenPersonKey;
    QString startText;
    QString endText;
    QString reason;
    bool sudden = false;
};

// The block to send for the dialog's input on the day, or the message of the first input that is
// not right: a person or a lane chosen, the end after the start, a reason given.
std::variant<ScheduleBlockDraft, QString> scheduleBlockDraft(const AppLocalizations& app,
    const VenueLocalizations& texts, const ScheduleDay& day, const ScheduleBlockDialogState& state,
    const QList<SchedulePerson>& people);

// Blocks lanes or a person on the shown day; offered times lie within `offered`. Answers the text
// for the tab, none when cancelled.
QCoro::Task<std::optional<QString>> showScheduleBlockDialog(QWidget* context, QString org, QString venue,
    ScheduleDay day, MinuteRange offered, std::function<ScheduleRpc()> rpc);

// Asks before removing the block; answers the text for the tab, none when cancelled.
QCoro::Task<std::optional<QString>> showScheduleBlockRemoveDialog(
    QWidget* context, QString org, QString venue, ScheduleBlock block, std::function<ScheduleRpc()> rpc);
