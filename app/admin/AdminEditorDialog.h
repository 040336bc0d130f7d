#pragma once

#include "kit/dialogs/KitAlertDialog.h"
#include "kit/forms/FormSave.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The frame the catalogue editors share: a title, a scrolling column of fields, the error alert
// under them and the cancel and save actions. It closes with true once a save went through; a
// refusal shows its text in view, under the fields. While the save runs the user may leave its wait
// and stay with the input (kit::FormSave).
class AdminEditorDialog : public kit::KitFittedAlertDialog {
    Q_OBJECT
public:
    struct Keys {
        QString dialog;
        QString save;
        QString error;
    };
    AdminEditorDialog(QWidget* context, const QString& title, int contentWidth, int spacing, Keys keys);

    bool isBusy() const { return m_form->busy(); }
    kit::FormSave* formSave() const { return m_form; }
    const std::optional<QString>& errorText() const { return m_form->error(); }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    // The column the fields go into.
    QVBoxLayout* fields() const { return m_fields; }
    void showError(std::optional<QString> text) { m_form->showError(std::move(text)); }
    // Awaits the started save as the dialog's wait: its success closes the dialog, its failure
    // shows the text; a save that a newer one replaced changes nothing. `creates`: the save makes
    // a new record.
    QCoro::Task<void> finishSave(QCoro::Task<void> save, bool creates);
    // Places the surface again after its content changed.
    void refit();
    // Runs the subclass's save once, on the save button and on Enter in a field.
    virtual void startSave() = 0;

private:
    Keys m_keys;
    kit::FormSave* m_form;
    QScrollArea* m_scroll;
    QVBoxLayout* m_fields;
    QPushButton* m_cancel;
    QPushButton* m_save;
};

inline constexpr int kEditorSaved = 1;

// Shows the editor modally; true when it saved, also when a save it left running went through.
QCoro::Task<bool> runEditorDialog(AdminEditorDialog* dialog);
