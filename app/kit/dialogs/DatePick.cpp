/*
 * Asks for a day in a modal calendar dialog and hands it back as a date and time at midnight. The
 * general coroutine limits the range, builds the dialog, lets an optional builder restyle it, and
 * then awaits the result. The kiosk variant first clears the snack bar and the keyboard focus,
 * then runs the same dialog with a builder that applies the kiosk's colours.
 */
#include "kit/dialogs/DatePick.h"

#include "kit/dialogs/KitSnackBar.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/dialogs/ModalRun.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/theme/ThemeContext.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kit {

namespace {

// Differs from QDialog's own Rejected (0) and Accepted (1), so a standard close is not taken for a
// pick.
constexpr int kPicked = 2;

QDate dayOf(const QDateTime& d)
{
    return dateOnly(d).date();
}

// A reader meets the calendar, its day grid and its month arrows (icons only) without names
// unless they are given some.
void nameCalendarParts(QCalendarWidget* calendar, QWidget* context)
{
    // The parts are found by the object names QCalendarWidget gives them internally; one that is
    // not found is skipped and stays unnamed.
    const QString pick = kitPickDateText(context);
    calendar->setAccessibleName(pick);
    if (auto* days = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview")))
        days->setAccessibleName(pick);
    const std::pair<const char*, QString> arrows[] = {
        { "qt_calendar_prevmonth", kitPreviousMonthText(context) },
        { "qt_calendar_nextmonth", kitNextMonthText(context) },
    };
    for (const auto& [key, name] : arrows)
        if (auto* arrow = calendar->findChild<QToolButton*>(QString::fromLatin1(key))) {
            arrow->setAccessibleName(name);
            arrow->setToolTip(name);
        }
}

} // namespace

QCoro::Task<std::optional<QDateTime>> pickDate(QWidget* context, QDateTime first, QDateTime initial,
    QDateTime last, DatePickerDialogBuilder dialogBuilder)
{
    const QDate firstDay = dayOf(first);
    // A last day before the first collapses the range to one day, which also keeps the bounds for
    // qBound in order: first 10 May, last 3 May and initial 20 May all end up on 10 May.
    const QDate lastDay = qMax(dayOf(last), firstDay);
    const QDate initialDay = qBound(firstDay, dayOf(initial), lastDay);

    auto* dialog = new QDialog(dialogParentFor(context));
    dialog->setObjectName(QStringLiteral("kit-date-picker"));
    applyContextTheme(dialog, context);
    auto* column = new QVBoxLayout(dialog);
    auto* calendar = new QCalendarWidget(dialog);
    calendar->setObjectName(QStringLiteral("kit-date-picker-calendar"));
    calendar->setDateRange(firstDay, lastDay);
    calendar->setSelectedDate(initialDay);
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    nameCalendarParts(calendar, context);
    column->addWidget(calendar);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* cancel = new QPushButton(kitCancelText(context), dialog);
    cancel->setObjectName(QStringLiteral("kit-date-picker-cancel"));
    cancel->setProperty(kKindProperty, QStringLiteral("flat"));
    cancel->setAutoDefault(false);
    auto* ok = new QPushButton(kitOkText(context), dialog);
    ok->setObjectName(QStringLiteral("kit-date-picker-ok"));
    ok->setProperty(kKindProperty, QStringLiteral("flat"));
    ok->setAutoDefault(false);
    row->addWidget(cancel);
    row->addWidget(ok);
    column->addLayout(row);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { dialog->done(kPicked); });
    // Pressing Enter or double-clicking on a day in the grid picks it, just as OK does.
    QObject::connect(calendar, &QCalendarWidget::activated, dialog, [dialog] { dialog->done(kPicked); });
    // Runs once the calendar exists but before its palette is read below, so a theme set by the
    // builder reaches the inner parts too.
    if (dialogBuilder)
        dialogBuilder(context, dialog);
    // The calendar's own parts (navigation bar, day grid) keep the application palette unless
    // they are given the one of the theme that holds here.
    calendar->ensurePolished();
    const QPalette themed = calendar->palette();
    for (QWidget* part : calendar->findChildren<QWidget*>())
        part->setPalette(themed);
    calendar->setFocus();

    // The dialog owns the calendar, so this guard also tells whether the calendar pointer may
    // still be used after the wait.
    const QPointer<QDialog> alive(dialog);
    const int result = co_await runModalDialog(dialog);
    // The dialog is deleted later, after this resumption, so its calendar is still readable here;
    // unless its window went with it after the choice.
    if (result != kPicked || !alive)
        co_return std::nullopt;
    co_return dateOnly(QDateTime(calendar->selectedDate(), QTime(0, 0)));
}

void wrapDatePickerTheme(QWidget* context, QWidget* child)
{
    const ThemePtr base = themeOf(context);
    const ZelmorColors z = zelmorColorsOf(context);
    // The theme is shared, so the colours are changed on a copy that is then set on the child
    // alone. Where no theme holds, the dark one is the base.
    auto copy = std::make_shared<ThemeData>(base ? *base : *buildQuarnDarkTheme());
    copy->colorScheme.primary = z.accent;
    copy->colorScheme.onPrimary = z.onAccent;
    copy->colorScheme.surface = z.surface;
    setWidgetTheme(child, copy);
}

QCoro::Task<std::optional<QDateTime>> pickKioskDate(
    QWidget* context, QDateTime first, QDateTime initial, QDateTime last)
{
    hideSnackBar(context);
    removeKeyboardFocus(context);
    // The builder type passes a QDialog; a function taking a QWidget fits, since the pointer
    // converts.
    co_return co_await pickDate(context, first, initial, last, &wrapDatePickerTheme);
}

} // namespace kit
