#include "kit/picker/ZelmorPickerSheet.h"

#include "kit/kiosk/KioskStyles.h"
#include "kit/kiosk/ZelmorButton.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemeStyleSheet.h"
#include "kit/venue/LodanGlyph.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kit {

namespace {

// The drag handle: 36 × 4, radius 2, in the second border colour.
class DragHandle : public QWidget {
public:
    explicit DragHandle(QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(36, 4);
        setObjectName(QStringLiteral("zelmor-picker-handle"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(zelmorColorsOf(this).borderSubtle);
        p.drawRoundedRect(QRectF(rect()), 2, 2);
    }
};

// A search field filled with the background colour, a magnifying glass of 24 before the text.
class PickerSearch : public QLineEdit {
public:
    explicit PickerSearch(QWidget* parent)
        : QLineEdit(parent)
    {
        setTextMargins(36, 0, 8, 0);
    }

    void applyColours(const ZelmorColors& z)
    {
        const QString css
            = QStringLiteral("QLineEdit { background-color: %1; color: %2; border: 1px solid %3; "
                             "border-radius: 12px; min-height: 44px; }")
                  .arg(cssColor(z.background), cssColor(z.text), cssColor(z.border));
        if (styleSheet() != css)
            setStyleSheet(css);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLineEdit::paintEvent(event);
        QPainter p(this);
        paintLodanIcon(p, LodanIconName::magnifyingGlass, QRectF(8, (height() - 24) / 2.0, 24, 24),
            zelmorColorsOf(this).textSecondary);
    }
};

} // namespace

ZelmorPickerSheet::ZelmorPickerSheet(QString title, QList<PickerItem> items,
    std::optional<QString> currentValue, QString searchHint, QWidget* parent)
    : QWidget(parent)
    , m_items(std::move(items))
{
    setObjectName(QStringLiteral("zelmor-picker-sheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(12);
    column->addWidget(new DragHandle(this), 0, Qt::AlignHCenter);

    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("zelmor-picker-title"));
    m_title->setWordWrap(true);
    m_title->setTextFormat(Qt::PlainText);
    column->addWidget(m_title);

    if (m_items.size() > kPickerSearchThreshold) {
        m_search = new PickerSearch(this);
        m_search->setObjectName(QStringLiteral("zelmor-picker-search"));
        m_search->setMaxLength(kPickerSearchMaxLength);
        m_search->setPlaceholderText(searchHint);
        m_search->setAccessibleName(searchHint);
        connect(m_search, &QLineEdit::textChanged, this, &ZelmorPickerSheet::refilter);
        column->addWidget(m_search);
    }
    applyColours();

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("zelmor-picker-list"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->viewport()->setObjectName(QStringLiteral("zelmor-picker-viewport"));
    // The rows stand on the sheet's own surface.
    scroll->setStyleSheet(QStringLiteral("#zelmor-picker-list, #zelmor-picker-viewport, #zelmor-picker-rows "
                                         "{ background: transparent; }"));
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("zelmor-picker-rows"));
    list->setAutoFillBackground(false);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const PickerItem& item : m_items) {
        const bool marked = currentValue && item.value == *currentValue;
        auto* row = new ZelmorButton(
            item.label, marked, [this, value = item.value] { Q_EMIT chosen(value); }, list);
        row->setObjectName(QStringLiteral("zelmor-picker-item-") + item.value);
        rows->addWidget(row);
        m_rows << row;
    }
    rows->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

QList<ZelmorButton*> ZelmorPickerSheet::shownRows() const
{
    QList<ZelmorButton*> shown;
    for (ZelmorButton* row : m_rows) {
        if (!row->isHidden())
            shown << row;
    }
    return shown;
}

void ZelmorPickerSheet::refilter()
{
    const QList<int> shown = filterPickerItems(m_items, m_search ? m_search->text() : QString());
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows[i]->setHidden(!shown.contains(i));
}

bool ZelmorPickerSheet::event(QEvent* event)
{
    // The opener builds the content before the sheet joins its window; the colours follow the
    // theme that holds once it is placed, and again after each change of theme.
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::ParentChange:
    case QEvent::StyleChange:
        applyColours();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void ZelmorPickerSheet::applyColours()
{
    if (!m_title)
        return;
    const ZelmorColors z = zelmorColorsOf(this);
    QFont font = kioskTextStyle(this, TextRole::titleMedium).font();
    font.setWeight(QFont::Bold);
    if (m_title->font() != font)
        m_title->setFont(font);
    // A sheet colour, since the theme hands every polished child its own palette again.
    const QString css = QStringLiteral("QLabel { color: %1; }").arg(cssColor(z.text));
    if (m_title->styleSheet() != css)
        m_title->setStyleSheet(css);
    if (m_search)
        static_cast<PickerSearch*>(m_search)->applyColours(z);
}

void ZelmorPickerSheet::paintEvent(QPaintEvent*) { }

} // namespace kit
