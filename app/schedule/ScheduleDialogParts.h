#pragma once

#include "kit/dialogs/ModalRun.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
namespace kit {
class FormSave;
}

// Pieces the schedule's small dialogs share.

// Draws the widget's text in the secondary text colour.
void setSecondaryText(QWidget* widget);
// A label of a field in the small secondary style.
QLabel* scheduleFieldLabel(const QString& text, QWidget* parent);
// A hint under a field: 13 px muted text that wraps.
QLabel* scheduleHintText(const QString& text, QWidget* parent);
// A bold title line.
QLabel* scheduleBoldTitle(const QString& text, QWidget* parent);
// The box 120 high with a progress indicator that stands in for a form while its data loads.
QWidget* scheduleLoadingBox(QWidget* parent);
// One time select under its label.
struct ScheduleTimeSelect {
    QString label;
    QString key;
    QString value;
    QStringList choices;
    std::function<void(const QString&)> onPick;
};
// The from and the to select side by side in two equal columns.
QHBoxLayout* scheduleTimeSelects(
    const ScheduleTimeSelect& from, const ScheduleTimeSelect& to, QWidget* parent);
// An error alert keyed by key, or nothing when the text is empty.
QWidget* scheduleErrorAlert(const QString& key, const QString& text, QWidget* parent);
// Buttons in the success or danger colours of the venue screens.
void styleAsSuccess(QPushButton* button);
void styleAsDanger(QPushButton* button);
// Under the dialog's style sheet, check boxes and line edits built into a part added later fall back
// to the application's text colour (dark on the dark dialog); this gives them the dialog's.
void takeDialogColours(QWidget* form, const QWidget* dialog);
// Takes a part out of sight and out of searches by key at once and deletes it later (discardWidget):
// it may be the sender of the event that rebuilds its view, and a late step of it still finds its
// scopes.
void retireWidget(QWidget* widget);

// A dialog of the schedule that closes with a text for the tab, or with nothing; it cannot be
// dismissed while its call runs. Its refusals show in the box keyed errorKey.
class ScheduleTextDialog : public QDialog {
public:
    ScheduleTextDialog(QWidget* context, const QString& errorKey);

    const std::optional<QString>& result() const { return m_result; }
    void reject() override;

protected:
    // Puts a fresh form into the body in place of the last one. While the people load, or when they
    // failed to, the form holds the progress box or the error (keyed errorKey), and nothing is
    // answered.
    QVBoxLayout* renewForm(QWidget* body, bool loaded, const std::exception_ptr& loadError,
        const QString& errorKey, int spacing);

    QWidget* m_form = nullptr;
    kit::FormSave* m_saving;
    std::optional<QString> m_result;
};

// Runs the dialog and answers the text it closed with.
template<class Dialog> QCoro::Task<std::optional<QString>> runTextDialog(Dialog* dialog)
{
    QPointer<Dialog> guard(dialog);
    std::optional<QString> result;
    // The result is read before the dialog goes.
    QObject::connect(dialog, &QDialog::accepted, dialog, [dialog, &result] { result = dialog->result(); });
    co_await kit::runModalDialog(dialog);
    std::optional<QString> text = result;
    co_return text;
}
