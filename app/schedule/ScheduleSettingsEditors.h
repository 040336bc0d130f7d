#pragma once

#include "schedule/ScheduleCalls.h"
#include "schedule/ScheduleSettings.h"
#include "schedule/ScheduleSettingsInput.h"

#include <QCoroTask>
#include <QDate>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class QVBoxLayout;
namespace kit {
class KitTextField;
class LodanDateField;
} // namespace kit

// A part built after the page was shown is polished under the page's style sheet with the
// application's palette; its labels, check boxes and line edits are given the theme's text colour
// at its host for good.
void themeLatePart(QWidget* part, const QWidget* host);

// What the settings form gives each of its editors: the scope of the calls, the reload of the
// settings (ends when the reload has ended) and the form's note.
struct ScheduleSettingsHost {
    QString org;
    QString venue;
    std::function<ScheduleRpc()> rpc;
    std::function<QCoro::Task<void>()> reload;
    std::function<void(const QString& text, bool error)> note;
};

// The venue's planned closed days, each removable, and a row that adds one. The picked day and
// the reason typed survive reloads; only the list follows the newest settings.
class ClosedDaysEditor : public QWidget {
public:
    ClosedDaysEditor(ScheduleSettingsHost host, QWidget* parent);
    void setDays(QList<ScheduleClosedDay> days);

    QCoro::Task<void> submitClosedDay();
    QCoro::Task<void> removeClosedDay(QString day);

private:
    void rebuildList();
    void setBusy(bool busy);
    QCoro::Task<void> changeClosedDay(QString day, bool on, std::optional<QString> reason);

    ScheduleSettingsHost m_host;
    QList<ScheduleClosedDay> m_days;
    QDate m_picked;
    bool m_busy = false;
    QPointer<QWidget> m_list;
    QVBoxLayout* m_column;
    kit::LodanDateField* m_day;
    kit::KitTextField* m_reason;
    QPushButton* m_add;
};

// One booking kind's row: name, colour, lane kinds, needs instructor and active, saved by itself.
class BookingKindEditor : public QWidget {
public:
    BookingKindEditor(ScheduleSettingsHost host, ScheduleBookingKind kind, QWidget* parent);

    QCoro::Task<void> saveBookingKindEditor();
    void setKindLaneKind(const QString& laneKind, bool selected);

private:
    void rebuildChoices();

    ScheduleSettingsHost m_host;
    ScheduleBookingKind m_kind;
    QString m_keyPart; // the kind's id, or "new"
    BookingKindRowInput m_input;
    bool m_busy = false;
    kit::KitTextField* m_name;
    QPointer<QWidget> m_choices;
    QVBoxLayout* m_column;
    QPushButton* m_save;
};

// The venue's kinds, one row each, and a row for a new kind; rows whose key stays keep their edits.
class BookingKindsList : public QWidget {
public:
    BookingKindsList(ScheduleSettingsHost host, QWidget* parent);
    void setKinds(const QList<ScheduleBookingKind>& kinds);

private:
    ScheduleSettingsHost m_host;
    QVBoxLayout* m_rows;
    QMap<QString, QPointer<BookingKindEditor>> m_byKey;
};

// Per-instructor exceptions to the general capacity; nothing shows without instructors.
class InstructorCapacitiesEditor : public QWidget {
public:
    InstructorCapacitiesEditor(ScheduleSettingsHost host, const QList<ScheduleInstructor>& instructors,
        const QList<ScheduleCapacityException>& capacities, QWidget* parent);

    QCoro::Task<void> saveInstructorCapacity(QString personId);

private:
    void setBusy(bool busy);

    ScheduleSettingsHost m_host;
    QMap<QString, kit::KitTextField*> m_fields;
    QMap<QString, QString> m_names; // by person id
    QList<QPushButton*> m_saves;
    bool m_busy = false;
};
