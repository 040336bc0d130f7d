/*
 * Stacks a label, a wrapping plain-text editor, an error line and a counter in one column, and
 * keeps length, height and colours in step with the text. Changes of the editor's text run through
 * edited(), which corrects the text, rewrites the counter and calls fitHeight(). fitHeight() is
 * also reached from the layout's size signal and from the event filter, since wrapping and font
 * can change while the text stays the same. applyTheme() picks the border by asking whether the
 * error label shows, so the label has to be updated before it runs.
 */
#include "kit/venue/KitTextArea.h"

#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemeStyleSheet.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kit {

// The fewest lines must not exceed the most lines, as both go to std::clamp as its bounds. The
// options are moved into m_options, so the body reads them from there.
KitTextArea::KitTextArea(const QString& label, int maxLength, int fewestLines, int mostLines,
    KitTextAreaOptions options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_maxLength(maxLength)
    , m_fewestLines(fewestLines)
    , m_mostLines(mostLines)
    , m_label(new QLabel(label, this))
    , m_edit(new QPlainTextEdit(this))
    , m_counter(new QLabel(this))
    , m_error(new QLabel(this))
{
    if (!m_options.key.isEmpty())
        setObjectName(m_options.key);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // A label and an error may carry a server's or a user's text: never markup.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setBuddy(m_edit);
    m_edit->setObjectName(u"kit-text-area-input"_s);
    m_edit->setAccessibleName(label);
    m_edit->setTabChangesFocus(true);
    m_edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (m_options.hintText)
        m_edit->setPlaceholderText(*m_options.hintText);
    // Installed whether or not Return submits: the filter also refits the height on resize and
    // font changes.
    m_edit->installEventFilter(this);
    m_counter->setObjectName(u"kit-text-area-counter"_s);
    m_counter->setTextFormat(Qt::PlainText);
    m_counter->setAlignment(Qt::AlignTrailing);
    m_counter->setVisible(m_options.counter);
    m_error->setObjectName(u"kit-text-field-error"_s);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->hide();
    column->addWidget(m_label);
    column->addWidget(m_edit);
    column->addWidget(m_error);
    column->addWidget(m_counter);
    setFocusProxy(m_edit);
    connect(m_edit, &QPlainTextEdit::textChanged, this, &KitTextArea::edited);
    // Narrowing the field wraps a line in two without a textChanged, so the layout is listened to
    // as well. The connection belongs to the document the editor has now.
    connect(m_edit->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
        &KitTextArea::fitHeight);
    applyTheme();
    // Run once by hand so that an untouched field already has its counter, such as 0/200, and its
    // fewest lines of height.
    edited();
}

QString KitTextArea::text() const
{
    return m_edit->toPlainText();
}

void KitTextArea::setText(const QString& text)
{
    // Cut here so that the editor is not first given the overlong text. The textChanged that
    // follows leads to edited(), which turns line breaks into spaces where Return submits. Setting
    // the text also clears the undo history.
    m_edit->setPlainText(text.left(m_maxLength));
}

void KitTextArea::setErrorText(const std::optional<QString>& error)
{
    // No value and an empty string both mean no error.
    const bool shown = error && !error->isEmpty();
    m_error->setText(shown ? *error : QString());
    m_error->setVisible(shown);
    // Has to come after setVisible(), because the border colours are chosen by the label's
    // visibility.
    applyTheme();
}

void KitTextArea::edited()
{
    QString text = m_edit->toPlainText();
    // A pasted line break becomes one space, so the length and the caret's position still hold.
    QString kept = m_options.onSubmitted ? QString(text).replace(u'\n', u' ') : text;
    // Lengths are in UTF-16 units, so a character outside the basic plane counts as two. The cut
    // is at the end, wherever the typing was: with a limit of 5, an X typed after the second
    // letter of abcde leaves abXcd and the caret at 3.
    if (kept.size() > m_maxLength)
        kept.truncate(m_maxLength);
    if (kept != text) {
        // What was typed or pasted beyond the limit is dropped; the caret stays where it may.
        const int caret = std::min<int>(m_edit->textCursor().position(), int(kept.size()));
        {
            // setPlainText() would emit textChanged and enter edited() again. The document is an
            // object of its own, so its layout can still report a new size.
            const QSignalBlocker block(m_edit);
            m_edit->setPlainText(kept);
        }
        // setPlainText() moved the caret to the start. textCursor() returns a copy, so the new
        // position counts only once it is handed back.
        QTextCursor cursor = m_edit->textCursor();
        cursor.setPosition(caret);
        m_edit->setTextCursor(cursor);
        text = kept;
    }
    m_counter->setText(u"%1/%2"_s.arg(text.size()).arg(m_maxLength));
    fitHeight();
}

// With 3 to 6 lines allowed, one line of text gives a height of 3, four give 4 and nine give 6,
// where the scroll bar takes over.
void KitTextArea::fitHeight()
{
    // The plain text layout counts its size in lines, wrapped lines included.
    m_lines = std::clamp(
        int(m_edit->document()->documentLayout()->documentSize().height()), m_fewestLines, m_mostLines);
    const QMargins margins = m_edit->contentsMargins();
    const int height = m_lines * m_edit->fontMetrics().lineSpacing()
        + int(2 * m_edit->document()->documentMargin()) + margins.top() + margins.bottom() + 2;
    // Fixing the height resizes the editor, and that Resize event comes back here through the
    // filter; the comparison lets the second pass end without another call.
    if (m_edit->height() != height)
        m_edit->setFixedHeight(height);
}

bool KitTextArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)
            fitHeight();
        if (event->type() == QEvent::KeyPress && m_options.onSubmitted) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Modifiers are not looked at, so Shift+Return submits too. Returning true keeps the
            // key from the editor, which would otherwise break the line.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                m_options.onSubmitted(text());
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool KitTextArea::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::ParentChange:
    case QEvent::StyleChange:
        // The constructor's own call may find no theme, so the styles are taken again once the
        // field is placed. applyTheme() sets sheets on the children alone and so sends no
        // StyleChange back to this widget.
        applyTheme();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void KitTextArea::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_options.autofocus && !m_focusedOnce) {
        m_focusedOnce = true;
        // Waits for the event loop so that showing is finished first. With the editor as context,
        // the call is dropped if the editor is deleted meanwhile.
        QTimer::singleShot(0, m_edit, [edit = m_edit] { edit->setFocus(Qt::OtherFocusReason); });
    }
}

void KitTextArea::applyTheme()
{
    const ThemePtr theme = themeOf(this);
    if (!theme)
        return;
    // The labels take the single-line field's styles.
    const auto style = [](QLabel* label, const TextStyle& text) {
        label->setFont(text.font());
        if (text.color) {
            const QString css = u"QLabel { color: %1; }"_s.arg(cssColor(*text.color));
            if (label->styleSheet() != css)
                label->setStyleSheet(css);
        }
    };
    style(m_label, theme->field.floatingLabel13);
    style(m_counter, theme->field.hint);
    style(m_error, theme->field.error);
    // The frame of the single-line fields, which their style draws; here a sheet draws it, red while
    // an error shows.
    const FieldDecoration& field = theme->field;
    // isVisible() would be false for an error set before the field is on screen; isVisibleTo()
    // tells whether the label shows once this widget does.
    const bool error = m_error->isVisibleTo(this);
    const BorderSide& border = error ? field.errorBorder : field.enabledBorder;
    const BorderSide& focused = error ? field.focusedErrorBorder : field.focusedBorder;
    // Each arg() call fills the lowest placeholders left, so the calls must keep the order of the
    // numbers: fill and text colour, then the normal border with its radius, then the focused
    // border.
    const QString css = u"QPlainTextEdit { background-color: %1; color: %2; border: %3px solid %4; "
                        "border-radius: %5px; padding: 4px 8px; } "
                        "QPlainTextEdit:focus { border: %6px solid %7; }"_s
                            .arg(cssColor(field.fill), cssColor(lodanColorsOf(this).textPrimary))
                            .arg(border.width)
                            .arg(cssColor(border.color))
                            .arg(field.radius)
                            .arg(focused.width)
                            .arg(cssColor(focused.color));
    // Setting a sheet makes the editor work out its style again, so an equal one is skipped.
    if (m_edit->styleSheet() != css)
        m_edit->setStyleSheet(css);
}

} // namespace kit
