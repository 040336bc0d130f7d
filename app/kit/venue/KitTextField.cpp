/*
 * Puts a label above a QLineEdit and an error below it, and passes what the user types through the
 * formatters before the form hears of it. Typing reaches edited(), which compares with m_last,
 * writes back a changed text and then calls onChanged. setText() goes past the formatters and
 * onChanged but renews m_last, so the next edit is compared with the right old text. Return is
 * taken in the event filter, and styles are fetched again whenever the field is placed or
 * restyled.
 */
#include "kit/venue/KitTextField.h"

#include "kit/format/NameNormalization.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemeStyleSheet.h"
#include "kit/widgets/CallOut.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace kit {

// Ignores the old text. As the length stays the same, the caret correction in edited() comes to
// zero.
KitInputFormatter lastNameInputFormatter()
{
    return [](const QString&, const QString& text) { return upperCaseSameLength(text); };
}

namespace {

// Hints steer an on-screen keyboard or input method; they do not check what a hardware keyboard
// types. Limits on the content are up to the formatters.
Qt::InputMethodHints hintsFor(const KitTextFieldOptions& o)
{
    Qt::InputMethodHints hints;
    switch (o.keyboard) {
    case KitKeyboardKind::text:
        break;
    case KitKeyboardKind::number:
        hints |= Qt::ImhDigitsOnly;
        break;
    case KitKeyboardKind::signedNumber:
    // Both kinds need more than digits, a minus sign or a decimal point, which the digits-only
    // hint would leave out.
    case KitKeyboardKind::decimalNumber:
        hints |= Qt::ImhFormattedNumbersOnly;
        break;
    case KitKeyboardKind::phone:
        hints |= Qt::ImhDialableCharactersOnly;
        break;
    case KitKeyboardKind::dateTime:
        hints |= Qt::ImhDate | Qt::ImhTime;
        break;
    case KitKeyboardKind::email:
        hints |= Qt::ImhEmailCharactersOnly;
        break;
    }
    // Words and sentences add no hint. Upper case is a preference here, so a field that must hold
    // capitals needs a formatter as well.
    if (o.capitalization == KitTextCapitalization::characters)
        hints |= Qt::ImhPreferUppercase;
    else if (o.capitalization == KitTextCapitalization::none)
        hints |= Qt::ImhNoAutoUppercase;
    if (o.obscure)
        hints |= Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
    return hints;
}

void styleLabel(QLabel* label, const TextStyle& style)
{
    const QFont font = style.font();
    // Font and sheet are compared first, as this runs at each polish, move and style change and
    // setting them restyles the label.
    if (label->font() != font)
        label->setFont(font);
    // A sheet colour, since the theme hands every polished child its own palette again.
    if (style.color) {
        const QString css = QStringLiteral("QLabel { color: %1; }").arg(cssColor(*style.color));
        if (label->styleSheet() != css)
            label->setStyleSheet(css);
    }
}

} // namespace

KitTextField::KitTextField(QString label, int maxLength, KitTextFieldOptions options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_label(new QLabel(label, this))
    , m_edit(new QLineEdit(this))
    , m_error(new QLabel(this))
{
    if (!m_options.key.isEmpty())
        setObjectName(m_options.key);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    applyTheme();
    m_label->setObjectName(QStringLiteral("kit-text-field-label"));
    m_edit->setObjectName(QStringLiteral("kit-text-field-input"));
    m_error->setObjectName(QStringLiteral("kit-text-field-error"));
    m_error->setWordWrap(true);
    // A field's label and its error may carry a server's or a user's text: never markup.
    m_label->setTextFormat(Qt::PlainText);
    m_error->setTextFormat(Qt::PlainText);
    m_label->setBuddy(m_edit);
    column->addWidget(m_label);
    column->addWidget(m_edit);
    column->addWidget(m_error);

    m_edit->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    m_edit->setMaxLength(maxLength);
    // Replaces the whole set of hints, so it comes before setEchoMode(), which adds its own for a
    // password.
    m_edit->setInputMethodHints(hintsFor(m_options));
    m_edit->setReadOnly(m_options.readOnly);
    m_edit->setAccessibleName(label);
    if (m_options.obscure) {
        m_edit->setEchoMode(QLineEdit::Password);
        m_edit->setStyleSheet(QStringLiteral("lineedit-password-character: 8226;"));
    }
    if (m_options.hintText)
        m_edit->setPlaceholderText(*m_options.hintText);
    setErrorText(m_options.errorText);
    setFocusProxy(m_edit);

    // textEdited comes from the user's edits and not from setText(), so the text written back in
    // edited() does not call it again.
    connect(m_edit, &QLineEdit::textEdited, this, &KitTextField::edited);
    // Enter submits from here, before the line edit takes the key: submitting may rebuild the form
    // and delete this field, and the line edit's own code goes on after its returnPressed.
    if (m_options.onSubmitted)
        m_edit->installEventFilter(this);
}

bool KitTextField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The filter is installed only when onSubmitted is set, so there is something to call.
            // No member may be touched after this call, since the field may be gone.
            callOut(m_options.onSubmitted, m_edit->text());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool KitTextField::event(QEvent* event)
{
    // Forms build their fields before placing them; the styles follow the theme that holds once
    // the field is placed, and again after each change of theme.
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::ParentChange:
    case QEvent::StyleChange:
        applyTheme();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void KitTextField::applyTheme()
{
    // m_error is the last of the three children to be created, so once it is set the label and the
    // editor exist too.
    if (!m_error)
        return;
    const ThemePtr theme = themeOf(this);
    if (!theme)
        return;
    styleLabel(m_label, theme->field.floatingLabel13);
    styleLabel(m_error, theme->field.error);
    m_edit->setMinimumHeight(int(theme->field.minHeight));
}

void KitTextField::setText(const QString& text)
{
    m_edit->setText(text);
    // Read back from the editor, which cuts to its maximum length: with a limit of 5, abcdefg is
    // remembered as abcde.
    m_last = m_edit->text();
}

void KitTextField::setErrorText(const std::optional<QString>& error)
{
    const bool shown = error && !error->isEmpty();
    m_error->setText(shown ? *error : QString());
    m_error->setVisible(shown);
    m_edit->setProperty(kErrorProperty, shown);
    // A changed dynamic property does not restyle a widget by itself; taking the style off and
    // putting it on again makes it read the property anew.
    m_edit->style()->unpolish(m_edit);
    m_edit->style()->polish(m_edit);
    m_edit->update();
}

void KitTextField::edited(const QString& text)
{
    QString kept = text;
    // The formatters run in list order, each on the result of the one before, and all get the same
    // old text.
    for (const KitInputFormatter& f : m_options.inputFormatters)
        kept = f(m_last, kept);
    if (kept != text) {
        // Keeps the caret's distance from the end. If 12a3 with the caret at 3 becomes 123, the
        // caret goes to 2; if 1234 with the caret at 4 grows to 12 34, it goes to 5.
        const int cursor
            = qMin<int>(int(kept.size()), m_edit->cursorPosition() - int(text.size() - kept.size()));
        m_edit->setText(kept);
        // More may be removed than stood before the caret: abcd emptied with the caret at 1 gives
        // -3, which becomes 0.
        m_edit->setCursorPosition(qMax(0, cursor));
    }
    // Stored before the call out, so that a setText() made from within onChanged has the last word
    // on m_last.
    m_last = kept;
    callOut(m_options.onChanged, kept);
}

void KitTextField::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The flag limits this to the first show, so hiding and showing the field again does not pull
    // the focus back.
    if (m_options.autofocus && !m_focusedOnce) {
        m_focusedOnce = true;
        QTimer::singleShot(0, m_edit, [edit = m_edit] { edit->setFocus(Qt::OtherFocusReason); });
    }
}

// The parent owns the field; without one, the caller does.
KitTextField* buildKitTextField(QString label, int maxLength, KitTextFieldOptions options, QWidget* parent)
{
    return new KitTextField(std::move(label), maxLength, std::move(options), parent);
}

} // namespace kit
