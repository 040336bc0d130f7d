#pragma once

#include "kit/dialogs/KitAlertDialog.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The frame the catalogue editors share: a title, a scrolling column of fields, the error alert
// under them and the cancel and save actions. It closes with true once a save went through; while a
// save runs nothing closes it.
class AdminEditorDialog : public kit::KitFittedAlertDialog {
    Q_OBJECT
public:
    struct Keys {
        QString dialog;
        QString save;
        QString error;
    };
    AdminEditorDialog(QWidget* context, const QString& title, int contentWidth, int spacing, Keys keys);
    ~AdminEditorDialog() override;

    bool isBusy() const { return m_busy; }
    const std::optional<QString>& errorText() const { return m_error; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }

    void reject() override;

protected:
    // The column the fields go into.
    QVBoxLayout* fields() const { return m_fields; }
    void showError(std::optional<QString> text);
    void setBusy(bool busy);
    // Awaits the started save: true closes the dialog, a failure shows its text and clears busy.
    QCoro::Task<void> finishSave(QCoro::Task<void> save);
    // Places the surface again after its content changed.
    void refit();
    // Runs the subclass's save once, on the save button and on Enter in a field.
    virtual void startSave() = 0;

    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

private:
    Keys m_keys;
    QScrollArea* m_scroll;
    QVBoxLayout* m_fields;
    QVBoxLayout* m_errorSlot;
    QPushButton* m_cancel;
    QPushButton* m_save;
    bool m_busy = false;
    std::optional<QString> m_error;
};

inline constexpr int kEditorSaved = 1;

// Shows the editor modally; true when it saved.
QCoro::Task<bool> runEditorDialog(AdminEditorDialog* dialog);
