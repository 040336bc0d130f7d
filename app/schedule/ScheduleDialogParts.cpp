/*
 * Builds the labels, time selects, loading box and error alert for the schedule's dialogs, and the
 * base dialog that swaps them in and out. Colours are read from the theme at the moment of each
 * call and stored in the widget's palette or style sheet. A dialog calls renewForm whenever its
 * view changes: the old form is retired, and a new one comes back as a column to fill or already
 * holds the progress box or the error.
 */
#include "schedule/ScheduleDialogParts.h"

#include "kit/dialogs/ConfirmDialogs.h"
#include "kit/dialogs/ModalRun.h"
#include "kit/forms/FormSave.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanSelect.h"
#include "kit/widgets/DiscardWidget.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

void setSecondaryText(QWidget* widget)
{
    // The palette is copied, changed and set back, so its other colours stay. The colour comes
    // from the parent's theme, so the widget needs its parent before this call.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, kit::lodanColorsOf(widget->parentWidget()).textSecondary);
    widget->setPalette(palette);
}

QLabel* scheduleFieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    setSecondaryText(label);
    return label;
}

QLabel* scheduleHintText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(13);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kit::lodanColorsOf(parent).textMuted);
    label->setPalette(palette);
    return label;
}

QLabel* scheduleBoldTitle(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(15);
    label->setFont(font);
    return label;
}

QWidget* scheduleLoadingBox(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setFixedHeight(120);
    auto* layout = new QVBoxLayout(box);
    auto* spinner = new QProgressBar(box);
    // An empty range of 0 to 0 makes Qt show a busy indicator instead of a percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setMaximumWidth(160);
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    return box;
}

// The selects belong to parent, but the returned row has no parent yet: the caller must add it to
// a layout. Each choice serves as both value and shown text.
QHBoxLayout* scheduleTimeSelects(
    const ScheduleTimeSelect& from, const ScheduleTimeSelect& to, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    for (const ScheduleTimeSelect* time : { &from, &to }) {
        auto* box = new QVBoxLayout;
        box->addWidget(scheduleFieldLabel(time->label, parent));
        QList<kit::LodanSelectOption<QString>> options;
        for (const QString& choice : time->choices)
            options.append({ choice, choice });
        auto* select = new kit::LodanSelect<QString>(time->value, options, time->onPick,
            { .label = time->label,
                .expand = true,
                .placeholder = std::nullopt,
                .enabled = true,
                .compact = false },
            parent);
        select->setObjectName(time->key);
        box->addWidget(select);
        row->addLayout(box, 1);
    }
    return row;
}

// An empty text gives null, so callers that may pass one must check before using the result.
QWidget* scheduleErrorAlert(const QString& key, const QString& text, QWidget* parent)
{
    if (text.isEmpty())
        return nullptr;
    auto* alert = new kit::LodanAlertBox({ .level = kit::LodanMessageLevel::error,
                                             .title = std::nullopt,
                                             .message = text,
                                             .lines = {},
                                             .action = nullptr,
                                             .emphasis = std::nullopt },
        parent);
    alert->setObjectName(key);
    return alert;
}

void styleAsSuccess(QPushButton* button)
{
    button->setProperty(kit::kKindProperty, QStringLiteral("success"));
}

void styleAsDanger(QPushButton* button)
{
    // The sheet is worked out once from the button's current theme and replaces any sheet set on
    // the button before.
    button->setStyleSheet(kit::buttonStyleSheet(kit::lodanDangerButtonStyle(button)));
}

void retireWidget(QWidget* widget)
{
    discardWidget(widget);
}

// Reaches only the check boxes and line edits that already exist at any depth under form, so call
// it after the form is filled.
void takeDialogColours(QWidget* form, const QWidget* dialog)
{
    const QColor text = kit::lodanColorsOf(dialog).textPrimary;
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::WindowText, text);
    for (QCheckBox* box : form->findChildren<QCheckBox*>())
        box->setPalette(palette);
    for (QLineEdit* edit : form->findChildren<QLineEdit*>())
        edit->setStyleSheet(QStringLiteral("QLineEdit { color: %1; }").arg(text.name()));
}

ScheduleTextDialog::ScheduleTextDialog(QWidget* context, const QString& errorKey)
    : QDialog(kit::dialogParentFor(context))
    , m_saving(new kit::FormSave(this, errorKey, kit::SaveWaitEnds::byAnswer))
{
    kit::applyContextTheme(this, context);
}

// Qt sends Escape and the window's close button through here, so this one check keeps the dialog
// open during a save.
void ScheduleTextDialog::reject()
{
    if (!m_saving->keepsOpen())
        QDialog::reject();
}

// Null means the form is already filled and the caller must add nothing. When loaded is true,
// loadError is ignored. Pointers to fields of the previous form must not be used after this call.
QVBoxLayout* ScheduleTextDialog::renewForm(
    QWidget* body, bool loaded, const std::exception_ptr& loadError, const QString& errorKey, int spacing)
{
    retireWidget(m_form);
    m_form = new QWidget(body);
    // The body must already have a layout, which is used here unchecked.
    body->layout()->addWidget(m_form);
    auto* column = new QVBoxLayout(m_form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    if (loaded)
        return column;
    if (loadError)
        column->addWidget(scheduleErrorAlert(errorKey, readVenueErrorText(this, loadError), m_form));
    else
        column->addWidget(scheduleLoadingBox(m_form));
    return nullptr;
}
