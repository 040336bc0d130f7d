#pragma once

#include "kit/venue/LodanActionNoteController.h"
#include "schedule/ScheduleCalls.h"
#include "schedule/ScheduleSettings.h"
#include "schedule/ScheduleSettingsInput.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <optional>

class BookingKindsList;
class ClosedDaysEditor;
class QPushButton;
class QVBoxLayout;
namespace kit {
class KitTextField;
template<class T> class LodanSelect;
} // namespace kit

// The schedule section of the venue's settings: slot, instructor capacity, guest keep days and the
// weekday hours, saved together; below them the closed days, booking kinds and capacity editors,
// which save on their own and reload the settings.
class ScheduleSettingsForm : public QWidget {
public:
    ScheduleSettingsForm(QString org, QString venue, QWidget* parent);
    ~ScheduleSettingsForm() override;

    QCoro::Task<void> loadScheduleSettingsForm();
    QCoro::Task<void> saveScheduleSettingsForm();
    // Fetches the record again for the editors; the fields above keep what the user typed.
    QCoro::Task<void> reloadScheduleSettings();
    void showScheduleSettingsNote(const QString& text, bool error = false);

    const ScheduleSettingsInput& input() const { return m_input; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Fetched {
        std::optional<ScheduleSettings> settings;
        std::exception_ptr failure;
    };
    QCoro::Task<Fetched> fetchSettings();
    void rebuild();
    void buildLoaded(QVBoxLayout* column);
    void rebuildWeekdays();
    // Puts the input into the loaded fields.
    void showInput();
    void refreshEditors();
    void setBusy(bool busy);
    ScheduleRpc rpc() const;

    QString m_org;
    QString m_venue;
    kit::LodanActionNoteControllerPtr m_note;
    ScheduleSettingsInput m_input;
    bool m_loaded = false;
    bool m_started = false;
    bool m_busy = false;
    std::optional<ScheduleSettings> m_settings;
    std::exception_ptr m_loadError;
    std::optional<QString> m_fieldError; // why the last save was refused, naming the field
    QVBoxLayout* m_column;
    QPointer<QWidget> m_content;
    QWidget* m_days = nullptr;
    QVBoxLayout* m_daysColumn = nullptr;
    QPushButton* m_save = nullptr;
    kit::LodanSelect<qint64>* m_slot = nullptr;
    kit::KitTextField* m_capacity = nullptr;
    kit::KitTextField* m_keep = nullptr;
    QVBoxLayout* m_editors = nullptr;
    ClosedDaysEditor* m_closed = nullptr;
    BookingKindsList* m_kinds = nullptr;
    QPointer<QWidget> m_capacities;
    QString m_capacitiesKey;
};
