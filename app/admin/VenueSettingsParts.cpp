#include "admin/VenueSettingsParts.h"

#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemeStyleSheet.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int kBlockWidth = 300;
constexpr int kBlockGap = 16;
constexpr int kLineGap = 12;

int blockHeight(const QWidget* block, int width)
{
    return block->hasHeightForWidth() ? block->heightForWidth(width) : block->sizeHint().height();
}

} // namespace

VenueSettingsFieldGrid::VenueSettingsFieldGrid(QList<std::pair<QWidget*, QWidget*>> fields, QWidget* parent)
    : QWidget(parent)
{
    for (const auto& [field, hint] : fields) {
        auto* block = new QWidget(this);
        auto* column = new QVBoxLayout(block);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        field->setParent(block);
        column->addWidget(field);
        if (hint) {
            hint->setParent(block);
            column->addWidget(hint);
        }
        column->addStretch(1);
        m_blocks.append(block);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int VenueSettingsFieldGrid::arrange(int width, bool apply) const
{
    const int blockWidth = std::max(1, std::min(width, kBlockWidth));
    const int perLine = std::max(1, (width + kBlockGap) / (blockWidth + kBlockGap));
    int top = 0;
    for (int first = 0; first < m_blocks.size(); first += perLine) {
        const int last = std::min<int>(first + perLine, m_blocks.size());
        int lineHeight = 0;
        for (int i = first; i < last; ++i)
            lineHeight = std::max(lineHeight, blockHeight(m_blocks[i], blockWidth));
        if (apply) {
            for (int i = first; i < last; ++i) {
                const int x = (i - first) * (blockWidth + kBlockGap);
                const QRect place(x, top, blockWidth, lineHeight);
                m_blocks[i]->setGeometry(
                    QStyle::visualRect(layoutDirection(), QRect(0, 0, width, top + lineHeight), place));
            }
        }
        top += lineHeight + (last < m_blocks.size() ? kLineGap : 0);
    }
    return top;
}

int VenueSettingsFieldGrid::heightForWidth(int width) const
{
    return arrange(width, false);
}

QSize VenueSettingsFieldGrid::sizeHint() const
{
    const int width = 2 * kBlockWidth + kBlockGap;
    return { width, heightForWidth(width) };
}

QSize VenueSettingsFieldGrid::minimumSizeHint() const
{
    return { 160, heightForWidth(160) };
}

void VenueSettingsFieldGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange(event->size().width(), true);
}

VenueSettingsTextArea::VenueSettingsTextArea(
    const QString& label, int maxLength, int fewestLines, int mostLines, QWidget* parent)
    : QWidget(parent)
    , m_maxLength(maxLength)
    , m_fewestLines(fewestLines)
    , m_mostLines(mostLines)
    , m_label(new QLabel(label, this))
    , m_edit(new QPlainTextEdit(this))
    , m_counter(new QLabel(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setBuddy(m_edit);
    m_edit->setObjectName(u"kit-text-area-input"_s);
    m_edit->setAccessibleName(label);
    m_edit->setTabChangesFocus(true);
    m_edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_edit->installEventFilter(this);
    m_counter->setObjectName(u"kit-text-area-counter"_s);
    m_counter->setTextFormat(Qt::PlainText);
    m_counter->setAlignment(Qt::AlignTrailing);
    column->addWidget(m_label);
    column->addWidget(m_edit);
    column->addWidget(m_counter);
    setFocusProxy(m_edit);
    connect(m_edit, &QPlainTextEdit::textChanged, this, &VenueSettingsTextArea::edited);
    connect(m_edit->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
        &VenueSettingsTextArea::fitHeight);
    applyTheme();
    edited();
}

QString VenueSettingsTextArea::text() const
{
    return m_edit->toPlainText();
}

void VenueSettingsTextArea::setText(const QString& text)
{
    m_edit->setPlainText(text.left(m_maxLength));
}

void VenueSettingsTextArea::edited()
{
    QString text = m_edit->toPlainText();
    if (text.size() > m_maxLength) {
        // What was typed or pasted beyond the limit is dropped; the caret stays where it may.
        const int caret = std::min<int>(m_edit->textCursor().position(), m_maxLength);
        {
            const QSignalBlocker block(m_edit);
            m_edit->setPlainText(text.left(m_maxLength));
        }
        QTextCursor cursor = m_edit->textCursor();
        cursor.setPosition(caret);
        m_edit->setTextCursor(cursor);
        text = m_edit->toPlainText();
    }
    m_counter->setText(u"%1/%2"_s.arg(text.size()).arg(m_maxLength));
    fitHeight();
}

void VenueSettingsTextArea::fitHeight()
{
    // The plain text layout counts its size in lines, wrapped lines included.
    const int lines = std::clamp(
        int(m_edit->document()->documentLayout()->documentSize().height()), m_fewestLines, m_mostLines);
    const QMargins margins = m_edit->contentsMargins();
    const int height = lines * m_edit->fontMetrics().lineSpacing()
        + int(2 * m_edit->document()->documentMargin()) + margins.top() + margins.bottom() + 2;
    if (m_edit->height() != height)
        m_edit->setFixedHeight(height);
}

bool VenueSettingsTextArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        fitHeight();
    return QWidget::eventFilter(watched, event);
}

bool VenueSettingsTextArea::event(QEvent* event)
{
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

void VenueSettingsTextArea::applyTheme()
{
    const kit::ThemePtr theme = kit::themeOf(this);
    if (!theme)
        return;
    // The labels take the single-line field's styles.
    const auto style = [](QLabel* label, const kit::TextStyle& text) {
        label->setFont(text.font());
        if (text.color) {
            const QString css = u"QLabel { color: %1; }"_s.arg(kit::cssColor(*text.color));
            if (label->styleSheet() != css)
                label->setStyleSheet(css);
        }
    };
    style(m_label, theme->field.floatingLabel13);
    style(m_counter, theme->field.hint);
    // The frame of the single-line fields, which their style draws; here a sheet draws it.
    const kit::FieldDecoration& field = theme->field;
    const QString css
        = u"QPlainTextEdit { background-color: %1; color: %2; border: %3px solid %4; "
          "border-radius: %5px; padding: 4px 8px; } "
          "QPlainTextEdit:focus { border: %6px solid %7; }"_s
              .arg(kit::cssColor(field.fill), kit::cssColor(kit::lodanColorsOf(this).textPrimary))
              .arg(field.enabledBorder.width)
              .arg(kit::cssColor(field.enabledBorder.color))
              .arg(field.radius)
              .arg(field.focusedBorder.width)
              .arg(kit::cssColor(field.focusedBorder.color));
    if (m_edit->styleSheet() != css)
        m_edit->setStyleSheet(css);
}
