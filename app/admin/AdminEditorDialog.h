#pragma once

#include "admin/AdminSaveDialog.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The frame the catalogue editors share: a title, a scrolling column of fields, the error alert
// under them and the cancel and save actions. It closes with true once a save went through; a
// refusal shows its text in view, under the fields.
class AdminEditorDialog : public AdminSaveDialog {
    Q_OBJECT
public:
    struct Keys {
        QString dialog;
        QString save;
        QString error;
    };
    AdminEditorDialog(QWidget* context, const QString& title, int contentWidth, int spacing, Keys keys);
    ~AdminEditorDialog() override;

    const std::optional<QString>& errorText() const { return m_error; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    // The column the fields go into.
    QVBoxLayout* fields() const { return m_fields; }
    void showError(std::optional<QString> text);
    // Awaits the started save as the dialog's wait: its success closes the dialog, its failure
    // shows the text; a save that a newer one replaced changes nothing. `creates`: the save makes
    // a new record.
    QCoro::Task<void> finishSave(QCoro::Task<void> save, bool creates);
    // Places the surface again after its content changed.
    void refit();
    // Runs the subclass's save once, on the save button and on Enter in a field.
    virtual void startSave() = 0;
    void busyChanged() override;

    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

private:
    Keys m_keys;
    QScrollArea* m_scroll;
    QVBoxLayout* m_fields;
    QVBoxLayout* m_errorSlot;
    QPushButton* m_cancel;
    QPushButton* m_save;
    std::optional<QString> m_error;
};

inline constexpr int kEditorSaved = 1;

// Shows the editor modally; true when it saved, also when a save it left running went through.
QCoro::Task<bool> runEditorDialog(AdminEditorDialog* dialog);
