#pragma once

#include "admin/AdminCalls.h"
#include "admin/VenueSettingsInput.h"
#include "kit/venue/LodanActionNoteController.h"

#include <QCoroTask>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>

class QPushButton;
class QVBoxLayout;
namespace kit {
class KitTextArea;
class KitTextField;
class LodanSwitchRow;
} // namespace kit

// The settings tab of a venue: the program switch, the venue's rules for visits and for the cash
// desk stations, checked and saved in one call, and below them the schedule's own settings.
class VenueSettingsForm : public QWidget {
    Q_OBJECT

public:
    struct Hooks {
        // Loads the venue list of the shell again; ends when it has, fails when it did not.
        std::function<QCoro::Task<void>()> reloadVenueList;
        // The section shown at the bottom of the form, made once the settings are loaded.
        std::function<QWidget*(QWidget* parent)> bottomSection;
    };

    VenueSettingsForm(QString orgId, QString venueId, Hooks hooks, QWidget* parent = nullptr);
    ~VenueSettingsForm() override;

    QCoro::Task<void> loadVenueSettings();
    QCoro::Task<void> saveVenueSettings();
    QCoro::Task<void> saveVenueEnabled(bool value);

    bool isBusy() const { return m_busy; }
    const VenueSettingsInput& input() const { return m_input; }

private:
    void showLoading();
    void showLoadError();
    void buildForm();
    QWidget* textField(VenueSettingField field, QWidget* parent);
    QWidget* hint(VenueSettingField field, QWidget* parent);
    kit::LodanSwitchRow* switchRow(const QString& key, const QString& title,
        const std::optional<QString>& subtitle, bool value, std::function<void(bool)> onChanged,
        QWidget* parent);
    void setBusy(bool busy);
    // The outcome of a save that did not go through, next to its button: the failed check's text
    // ("venue-set-error") or the server's refusal ("venue-set-save-error"); none clears it.
    void showSaveError(const std::optional<QString>& text, const QString& key = {});
    QCoro::Task<void> reloadShell();
    // After a load whose reply held no settings: loads them again into the fields.
    QCoro::Task<void> reloadUnreadSettings();
    void showInput();
    void showReloadError(const std::exception_ptr& failure);

    AdminVenue m_venue;
    Hooks m_hooks;
    kit::LodanActionNoteControllerPtr m_note;
    VenueSettingsInput m_input;
    bool m_enabled = true;
    bool m_loaded = false;
    bool m_unread = false; // the fields hold defaults, not the venue's settings
    std::exception_ptr m_loadError;
    bool m_busy = false;

    QVBoxLayout* m_layout;
    QPointer<QWidget> m_body;
    kit::LodanSwitchRow* m_enabledRow = nullptr;
    QVBoxLayout* m_reloadSlot = nullptr;
    QVBoxLayout* m_errorSlot = nullptr;
    QPushButton* m_save = nullptr;
    QMap<VenueSettingField, kit::KitTextField*> m_fields;
    kit::KitTextArea* m_regulations = nullptr;
};
