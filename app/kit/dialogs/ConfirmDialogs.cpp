/*
 * Builds the confirmation dialogs and a matching row of buttons for use inside a page. Each dialog
 * function is a coroutine that fills a KitAlertDialog, gives its two actions their result codes,
 * and suspends in runModalDialog until one of them or a dismissal ends it. Any code other than the
 * confirm one counts as a refusal. The helpers turn theme colours and button styles into Qt style
 * sheets, and the look of the confirm row is shared between showNavConfirm and the standalone row.
 */
#include "kit/dialogs/ConfirmDialogs.h"

#include "kit/dialogs/KitAlertDialog.h"
#include "kit/dialogs/KitSnackBar.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/dialogs/ModalRun.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemeStyleSheet.h"
#include "l10n/LocalizationScope.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>

namespace kit {

namespace {

// One decimal in any case: 8 gives "8.0px".
QString px(qreal v)
{
    return QString::number(v, 'f', 1) + QStringLiteral("px");
}

// Both results end in a space, so that further declarations can follow directly.
QString borderCss(const BorderSide& side)
{
    if (side.width <= 0)
        return QStringLiteral("border: none; ");
    return QStringLiteral("border: %1 solid %2; ").arg(px(side.width), cssColor(side.color));
}

// Sets just the colour, so the rest of the look still comes from the inherited sheet. It replaces
// any sheet the button had of its own.
void setTextColor(QPushButton* button, const QColor& color)
{
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(cssColor(color)));
}

// The theme's sheet sets a minimum height when the button is polished; this one must win.
void setMinimumHeightAfterPolish(QPushButton* button, int height)
{
    // Polishing first lets the theme's height arrive before the comparison: 36 is raised to 44,
    // while 48 stays.
    button->ensurePolished();
    button->setMinimumHeight(qMax(button->minimumHeight(), height));
}

} // namespace

ButtonStyle lodanDangerButtonStyle(const QWidget* context)
{
    const LodanColors c = lodanColorsOf(context);
    const ThemePtr theme = themeOf(context);
    // A copy, so the changes below do not reach the shared theme. Without a theme or a secondary
    // style it starts from the defaults.
    ButtonStyle b = theme && theme->secondaryButton ? *theme->secondaryButton : ButtonStyle {};
    b.background = StateColor(Qt::transparent, QColor(Qt::transparent), {}, {}, c.dangerTint);
    b.foreground = StateColor(c.dangerText);
    b.overlay = StateColor(Qt::transparent);
    b.border = StateBorder({ 1, c.dangerBorder }, BorderSide { 1, c.border }, {}, BorderSide { 1, c.danger });
    return b;
}

QString buttonStyleSheet(const ButtonStyle& b)
{
    QString base = QStringLiteral("background-color: %1; color: %2; border-radius: %3; ")
                       .arg(cssColor(b.background.base), cssColor(b.foreground.base), px(b.radius));
    base += borderCss(b.border.base);
    const WidgetStates hover = WidgetState::hovered;
    const WidgetStates disabled = WidgetState::disabled;
    // Rules of equal weight are settled by order, so disabled comes last and wins over hover. Text
    // colour and radius stand in the base rule alone and hold in all three states.
    QString css = QStringLiteral("QPushButton { %1}").arg(base);
    css += QStringLiteral("QPushButton:hover { background-color: %1; %2}")
               .arg(cssColor(b.background.resolve(hover)), borderCss(b.border.resolve(hover)));
    css += QStringLiteral("QPushButton:disabled { background-color: %1; %2}")
               .arg(cssColor(b.background.resolve(disabled)), borderCss(b.border.resolve(disabled)));
    return css;
}

QCoro::Task<bool> showLodanConfirm(QWidget* context, QString cancelLabel, QString confirmLabel,
    QString message, QString title, bool destructive)
{
    // 440 caps the width of the message, so a long one wraps instead of stretching the card.
    auto* dialog = new KitAlertDialog(context, title, message, 440);
    dialog->setObjectName(QStringLiteral("lodan-confirm-dialog"));
    QPushButton* cancel = dialog->addAction(cancelLabel, kDialogCancelled, QStringLiteral("flat"));
    cancel->setObjectName(QStringLiteral("lodan-confirm-cancel"));
    QPushButton* confirm = dialog->addAction(
        confirmLabel, kDialogConfirmed, destructive ? QString() : QStringLiteral("primary"));
    confirm->setObjectName(QStringLiteral("lodan-confirm-ok"));
    // A destructive confirm button has no kind set; its look comes from this sheet of its own.
    if (destructive)
        confirm->setStyleSheet(buttonStyleSheet(lodanDangerButtonStyle(context)));
    // Enter answers with the button in focus: at first the confirm action, or the cancel one when
    // the action destroys something, so a stray Enter keeps everything as it is.
    QPushButton* first = destructive ? cancel : confirm;
    // addAction switches autoDefault off; it is needed here for Enter to press whichever button
    // has the focus.
    cancel->setAutoDefault(true);
    confirm->setAutoDefault(true);
    first->setDefault(true);
    // The zero timer sets the focus from the event loop, after runModalDialog below has been
    // entered. With the button as context object, the call is dropped if the button is gone by
    // then.
    QTimer::singleShot(0, first, [first] { first->setFocus(Qt::OtherFocusReason); });
    const int result = co_await runModalDialog(dialog);
    co_return result == kDialogConfirmed;
}

QCoro::Task<std::optional<bool>> showQuarnConfirm(QString cancelLabel, QString confirmLabel, QWidget* context,
    QString message, QString title, bool destructive)
{
    // A message still on show would sit over the question, or outlast it and seem to answer it.
    hideSnackBar(context);
    removeKeyboardFocus(context);
    const ZelmorColors z = zelmorColorsOf(context);
    auto* dialog = new KitAlertDialog(context, title, message);
    // Neither button is made the default or given the focus here, unlike in the two other dialogs.
    dialog->setObjectName(QStringLiteral("quarn-confirm-dialog"));
    dialog->addAction(cancelLabel, kDialogCancelled, QStringLiteral("flat"))
        ->setObjectName(QStringLiteral("quarn-confirm-cancel"));
    QPushButton* confirm = dialog->addAction(confirmLabel, kDialogConfirmed, QStringLiteral("flat"));
    confirm->setObjectName(QStringLiteral("quarn-confirm-ok"));
    setTextColor(confirm, destructive ? z.danger : z.accentText);
    const int result = co_await runModalDialog(dialog);
    if (result == kDialogConfirmed)
        co_return true;
    // The optional never holds false: a refusal is the empty value, so testing whether it has a
    // value is enough.
    co_return std::nullopt;
}

QCoro::Task<bool> showNavConfirm(QWidget* context, QString confirmLabel, QString message, QString title)
{
    auto* dialog = new KitAlertDialog(context, title, message);
    dialog->setObjectName(QStringLiteral("quarn_confirm_dialog"));
    // No kind is passed and no name set here, as styleQuarnConfirmButtons supplies both for the
    // two buttons. Confirm is added first and so precedes cancel in the row.
    QPushButton* confirm = dialog->addAction(confirmLabel, kDialogConfirmed);
    QPushButton* cancel = dialog->addAction(kitCancelText(context), kDialogCancelled);
    styleQuarnConfirmButtons(confirm, cancel, context);
    // The cancel action holds the focus from the first frame, so Enter or Space cancels.
    cancel->setDefault(true);
    QTimer::singleShot(0, cancel, [cancel] { cancel->setFocus(Qt::OtherFocusReason); });
    const int result = co_await runModalDialog(dialog);
    co_return result == kDialogConfirmed;
}

void styleQuarnConfirmButtons(QPushButton* confirm, QPushButton* cancel, const QWidget* context)
{
    confirm->setObjectName(QStringLiteral("quarn_confirm_ok"));
    // The kind is set before the height helper polishes the button, because Qt does not
    // re-evaluate a style sheet's property selectors when a property changes later.
    confirm->setProperty(kKindProperty, QStringLiteral("flat"));
    setTextColor(confirm, zelmorColorsOf(context).danger);
    setMinimumHeightAfterPolish(confirm, 44);
    cancel->setObjectName(QStringLiteral("quarn_confirm_cancel"));
    cancel->setProperty(kKindProperty, QStringLiteral("primary"));
    setMinimumHeightAfterPolish(cancel, 44);
}

QWidget* buildQuarnConfirmButtons(
    QWidget* context, QString confirmLabel, std::function<void()> onConfirm, std::function<void()> onCancel)
{
    // The row belongs to the context widget until a layout or a caller moves it elsewhere, and it
    // owns both buttons.
    auto* row = new QWidget(context);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addStretch(1);
    auto* confirm = new QPushButton(confirmLabel, row);
    auto* cancel = new QPushButton(appLocalizationsOf(context).cancel(), row);
    styleQuarnConfirmButtons(confirm, cancel, context);
    // The row is the context object, so the connection ends with it. An empty callback makes the
    // click do nothing.
    QObject::connect(confirm, &QPushButton::clicked, row, [onConfirm = std::move(onConfirm)] {
        if (onConfirm)
            onConfirm();
    });
    QObject::connect(cancel, &QPushButton::clicked, row, [onCancel = std::move(onCancel)] {
        if (onCancel)
            onCancel();
    });
    layout->addWidget(confirm);
    layout->addWidget(cancel);
    return row;
}

} // namespace kit
