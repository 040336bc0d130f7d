/*
 * Builds the column of handle, title, optional search field and list, and ties them to the model.
 * Typing runs refilter, which narrows the model's rows; a chosen row is looked up in the model and
 * leaves as a value through chosen. The delegate measures and paints the rows, taking the pressed
 * one from the view. Colours are applied once during construction and again on the events that can
 * bring a new theme.
 */
#include "kit/picker/ZelmorPickerSheet.h"

#include "kit/kiosk/KioskStyles.h"
#include "kit/kiosk/ZelmorButton.h"
#include "kit/picker/PickerListModel.h"
#include "kit/picker/PickerListView.h"
#include "kit/theme/ColorMath.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemeStyleSheet.h"
#include "kit/venue/LodanGlyph.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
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
        // Looked up at each paint, so the handle needs no part in applyColours.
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
        // The icon spans 8 to 32, which leaves 4 clear before this left margin ends at 36.
        setTextMargins(36, 0, 8, 0);
    }

    void applyColours(const ZelmorColors& z)
    {
        const QString css
            = QStringLiteral("QLineEdit { background-color: %1; color: %2; border: 1px solid %3; "
                             "border-radius: 12px; min-height: 44px; }")
                  .arg(cssColor(z.background), cssColor(z.text), cssColor(z.border));
        // The sheet calls this on several kinds of event, often with nothing changed. Setting the
        // same style sheet again would make Qt restyle the field for no gain.
        if (styleSheet() != css)
            setStyleSheet(css);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The base class fills the background, so it has to paint before the icon or it would
        // cover it.
        QLineEdit::paintEvent(event);
        QPainter p(this);
        // Centred vertically: a field 46 high puts the icon at y 11.
        paintLodanIcon(p, LodanIconName::magnifyingGlass, QRectF(8, (height() - 24) / 2.0, 24, 24),
            zelmorColorsOf(this).textSecondary);
    }
};

// A row: the option's label and the current value's check, tinted under the pointer and at the
// keyboard's place.
class PickerRowDelegate : public QStyledItemDelegate {
public:
    explicit PickerRowDelegate(PickerListView* view)
        : QStyledItemDelegate(view)
        , m_view(view)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // The height is worked out for the viewport's width, so it goes stale when the list is
        // resized. The list's Adjust mode then lays the rows out again.
        const int width = m_view->viewport()->width();
        return { width,
            ZelmorButton::rowHeight(
                m_view, index.data().toString(), index.data(PickerListModel::MarkedRole).toBool(), width) };
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const ZelmorColors c = zelmorColorsOf(m_view);
        // Either source counts as a press: the style's sunken state or the row the view recorded.
        const bool pressed = (option.state & QStyle::State_Sunken) || m_view->pressedRow() == index.row();
        // The current row is tinted only while the list itself has the focus, so not while the
        // user types in the search field.
        const bool tinted = pressed || (option.state & QStyle::State_MouseOver)
            || (m_view->hasFocus() && (option.state & QStyle::State_HasFocus));
        // A press outweighs hover and focus, with 0.12 of the text colour instead of 0.06. The
        // tint goes down before paintRow, so the row's content lies on top of it.
        if (tinted)
            p->fillRect(option.rect, withOpacity(c.text, pressed ? 0.12 : 0.06));
        ZelmorButton::paintRow(*p, m_view, QRectF(option.rect), index.data().toString(),
            index.data(PickerListModel::MarkedRole).toBool());
    }

private:
    PickerListView* m_view;
};

} // namespace

// items is moved into the model, so the body has to ask the model about rows. currentValue is
// copied instead, because it is needed again below to place the current index.
ZelmorPickerSheet::ZelmorPickerSheet(QString title, QList<PickerItem> items,
    std::optional<QString> currentValue, QString searchHint, QWidget* parent)
    : QWidget(parent)
    , m_model(new PickerListModel(std::move(items), currentValue, this))
{
    setObjectName(QStringLiteral("zelmor-picker-sheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(12);
    column->addWidget(new DragHandle(this), 0, Qt::AlignHCenter);

    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("zelmor-picker-title"));
    m_title->setWordWrap(true);
    // Keeps a title that contains markup from being rendered as rich text.
    m_title->setTextFormat(Qt::PlainText);
    column->addWidget(m_title);

    // No query has been set yet, so this is the full count: 8 items get no search field, 9 do.
    if (m_model->rowCount() > kPickerSearchThreshold) {
        m_search = new PickerSearch(this);
        m_search->setObjectName(QStringLiteral("zelmor-picker-search"));
        m_search->setMaxLength(kPickerSearchMaxLength);
        m_search->setPlaceholderText(searchHint);
        m_search->setAccessibleName(searchHint);
        connect(m_search, &QLineEdit::textChanged, this, &ZelmorPickerSheet::refilter);
        column->addWidget(m_search);
    }
    // Needs the title and, where there is one, the search field, so it comes after both. It does
    // not touch the list, which is still null here.
    applyColours();

    // After the search field, which takes the first focus.
    m_list = new PickerListView(this);
    m_list->setObjectName(QStringLiteral("zelmor-picker-list"));
    // Read as what is being chosen: the sheet's title.
    m_list->setAccessibleName(title);
    // The view does not take ownership; the model belongs to this sheet.
    m_list->setModel(m_model);
    // Owned by the list as its parent, since setItemDelegate takes no ownership.
    m_list->setItemDelegate(new PickerRowDelegate(m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The current index alone carries the keyboard's place, and a choice leaves through rowChosen,
    // so no selection is kept.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setResizeMode(QListView::Adjust);
    // Rows are measured a batch at a time, the first screen first.
    m_list->setLayoutMode(QListView::Batched);
    m_list->setBatchSize(100);
    m_list->setMouseTracking(true);
    m_list->setCursor(Qt::PointingHandCursor);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->viewport()->setObjectName(QStringLiteral("zelmor-picker-viewport"));
    // The rows stand on the sheet's own surface.
    m_list->setStyleSheet(
        QStringLiteral("#zelmor-picker-list, #zelmor-picker-viewport { background: transparent; }"));
    // The row becomes a value at once, because the same row number can mean another item after the
    // next search.
    connect(m_list, &PickerListView::rowChosen, this,
        [this](int row) { Q_EMIT chosen(m_model->itemAt(row).value); });
    // With no value, or one that no item has, no current index is set here.
    if (currentValue) {
        if (const int row = m_model->rowOfValue(*currentValue); row >= 0)
            m_list->setCurrentIndex(m_model->index(row));
    }
    // The stretch gives the list all the height the other parts leave over.
    column->addWidget(m_list, 1);
}

void ZelmorPickerSheet::refilter()
{
    // Short lists have no search field; the empty query then shows everything.
    m_model->setQuery(m_search ? m_search->text() : QString());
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
    // The event is passed on in every case, as the base class has its own work to do for these
    // types.
    return QWidget::event(event);
}

void ZelmorPickerSheet::applyColours()
{
    // An event can lead here before the constructor has created the title.
    if (!m_title)
        return;
    const ZelmorColors z = zelmorColorsOf(this);
    QFont font = kioskTextStyle(this, TextRole::titleMedium).font();
    font.setWeight(QFont::Bold);
    // Compared first, like the style sheet below, so repeated events do not set off a new layout.
    if (m_title->font() != font)
        m_title->setFont(font);
    // A sheet colour, since the theme hands every polished child its own palette again.
    const QString css = QStringLiteral("QLabel { color: %1; }").arg(cssColor(z.text));
    if (m_title->styleSheet() != css)
        m_title->setStyleSheet(css);
    // The cast holds because the constructor stores nothing but a PickerSearch in m_search.
    // Another kind of QLineEdit there would make it undefined behaviour.
    if (m_search)
        static_cast<PickerSearch*>(m_search)->applyColours(z);
}

// Draws nothing of its own, so the surface behind shows between the children.
void ZelmorPickerSheet::paintEvent(QPaintEvent*) { }

} // namespace kit
