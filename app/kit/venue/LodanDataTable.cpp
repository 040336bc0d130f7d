/*
 * Shows the same rows as a table, as a column of cards or as a single dash, chosen by row count
 * and window width. Both views read one model, so a reset reaches them together, and the delegates
 * paint from its roles. Column widths take two steps: fitColumns measures and stores natural
 * widths, and spreadColumns fits those to the viewport, again after a resize without measuring.
 * Fitting waits until the widget is visible; m_columnsFitted stays false until then and showEvent
 * catches up. Delegates and fitColumns must agree on fonts and padding, or measured text no longer
 * fits.
 */
#include "kit/venue/LodanDataTable.h"

#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanCardList.h"
#include "kit/venue/LodanCards.h"
#include "kit/venue/LodanPanel.h"
#include "kit/venue/LodanStyle.h"
#include "kit/venue/LodanText.h"
#include "kit/widgets/CallOut.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>

namespace kit {

namespace {

constexpr qreal kDefaultColumnSpacing = 56;
constexpr qreal kDefaultRowHeight = 48;
constexpr qreal kHeadingHeight = 48;
constexpr qreal kEdgeMargin = 24;
// Column widths are measured on the first rows only, so that a long book sets its rows at once.
constexpr int kMeasuredRows = 300;

// Left and right padding of a column's content.
QPair<qreal, qreal> columnPadding(int column, int columnCount, qreal spacing)
{
    // Each inner side takes half the spacing, so two neighbours together make up the whole. With
    // three columns and a spacing of 56 the pairs are 24/28, 28/28 and 28/24; a lone column gets
    // 24/24.
    const qreal left = column == 0 ? kEdgeMargin : spacing / 2;
    const qreal right = column == columnCount - 1 ? kEdgeMargin : spacing / 2;
    return { left, right };
}

// Paints a cell in layers: hover fill, divider, then either nothing more, the cell painter's
// drawing or the elided text.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(LodanTableView* view, const LodanDataTable* table)
        : QStyledItemDelegate(view)
        , m_view(view)
        , m_table(table)
    {
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const LodanColors c = lodanColorsOf(m_view);
        if (index.row() == m_view->hoveredRow())
            p->fillRect(option.rect, c.surfaceRaised);
        p->setPen(c.divider);
        p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        // A control set on this cell covers it, so only the fill and the divider are painted
        // beneath; text here would show through around the control.
        if (m_view->indexWidget(index))
            return;
        const auto pad
            = columnPadding(index.column(), index.model()->columnCount(), m_table->columnSpacing());
        const QRectF r = QRectF(option.rect).adjusted(pad.first, 0, -pad.second, 0);
        // A cell painter takes precedence over the model's text for the columns it claims. The
        // clip keeps its drawing out of neighbouring cells, and save and restore keep its pen,
        // font and clip from leaking into the next cell.
        if (const LodanCellPainter* painter = m_table->cellPainter();
            painter && painter->paints(index.column())) {
            p->save();
            p->setClipRect(option.rect);
            painter->paint(*p, r, index);
            p->restore();
            return;
        }
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            return;
        const QFont font = tableCellStyle(m_view).font();
        p->setFont(font);
        p->setPen(c.textPrimary);
        const auto align = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        // The model gives leading or trailing alignment; visualAlignment turns that into left or
        // right for the layout direction, so right-to-left layouts are mirrored.
        p->drawText(r, int(QStyle::visualAlignment(m_view->layoutDirection(), align)) | Qt::TextSingleLine,
            QFontMetricsF(font).elidedText(text, Qt::ElideRight, r.width()));
    }

private:
    LodanTableView* m_view;
    const LodanDataTable* m_table;
};

class HeadingView : public QHeaderView {
public:
    HeadingView(const LodanDataTable* table, QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent)
        , m_table(table)
    {
        setSectionsClickable(false);
        setHighlightSections(false);
    }

protected:
    void paintSection(QPainter* p, const QRect& rect, int section) const override
    {
        const LodanColors c = lodanColorsOf(this);
        p->fillRect(rect, c.backgroundRaised);
        p->setPen(c.divider);
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
        const QString text = model()->headerData(section, Qt::Horizontal).toString();
        // The same padding as in CellDelegate, so that a heading lines up with the text of its
        // column.
        const auto pad = columnPadding(section, count(), m_table->columnSpacing());
        const QRectF r = QRectF(rect).adjusted(pad.first, 0, -pad.second, 0);
        const QFont font = tableHeaderStyle(this).font();
        p->setFont(font);
        p->setPen(c.textSecondary);
        const auto align
            = model()->headerData(section, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
        p->drawText(r, int(QStyle::visualAlignment(layoutDirection(), align)) | Qt::TextSingleLine,
            QFontMetricsF(font).elidedText(text, Qt::ElideRight, r.width()));
    }

    void paintEvent(QPaintEvent* event) override
    {
        {
            // Fills the area that no section covers as well. The inner scope ends this painter
            // before the base class runs, since two painters must not be active on one viewport at
            // the same time.
            QPainter p(viewport());
            p.fillRect(viewport()->rect(), lodanColorsOf(this).backgroundRaised);
        }
        QHeaderView::paintEvent(event);
    }

private:
    const LodanDataTable* m_table;
};

// A narrow row: a list card with the first cell as its title and the rest as its subtitle.
class CardDelegate : public QStyledItemDelegate {
public:
    explicit CardDelegate(LodanCardList* view)
        : QStyledItemDelegate(view)
        , m_view(view)
    {
    }

    // Must agree with the geometry in paint: 16 is the 8 above and below the text, 32 the 16 at
    // either side, and 2 the gap before the subtitle. With a title line of 24 and no subtitle, 16
    // + 24 = 40 is raised to 48 and the row becomes 56 high. A wrapped subtitle of 48 gives 16 +
    // 24 + 2 + 48 = 90, so 98.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The option may arrive without a width, in which case the viewport's is used. The minimum
        // of 40 leaves 8 for the text, so the wrapping width never becomes zero or negative.
        const qreal width
            = qMax(40, option.rect.width() > 0 ? option.rect.width() : m_view->viewport()->width());
        const qreal inner = width - 32;
        qreal h = 16 + lodanTextStyle(m_view, 16, 600, {}).lineHeight();
        const QVariant subtitle = index.data(LodanDataTableModel::CardSubtitleRole);
        if (subtitle.isValid()) {
            const QFontMetricsF fm(lodanTextStyle(m_view, 16, 400, {}).font());
            h += 2
                + fm.boundingRect(QRectF(0, 0, inner, 1e6), Qt::TextWordWrap, subtitle.toString()).height();
        }
        // The card's own row is at least 48 high, and 8 of space follow the card.
        return { int(width), int(std::ceil(qMax<qreal>(48, h))) + 8 };
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const ThemePtr theme = themeOf(m_view);
        const CardStyle card = theme ? theme->card : CardStyle {};
        const LodanColors c = lodanColorsOf(m_view);
        // Leaves out the 8 at the bottom that sizeHint added, which becomes the space between
        // cards.
        const QRectF box = QRectF(option.rect).adjusted(0, 0, 0, -8);
        paintLodanBox(*p, box, card.color, card.border, card.radius);
        const QRectF inner = box.adjusted(16, 8, -16, -8);
        const TextStyle ts = lodanTextStyle(m_view, 16, 600, c.textPrimary);
        p->setFont(ts.font());
        p->setPen(c.textPrimary);
        const QString title = index.data(LodanDataTableModel::CardTitleRole).toString();
        const QVariant subtitle = index.data(LodanDataTableModel::CardSubtitleRole);
        const qreal titleHeight = ts.lineHeight();
        QRectF titleRect(inner.left(), inner.top(), inner.width(), titleHeight);
        // A title by itself is centred in the box, because the minimum height can leave more room
        // than the padding and the title line use.
        if (!subtitle.isValid())
            titleRect.moveTop(box.top() + (box.height() - titleHeight) / 2);
        p->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            QFontMetricsF(ts.font()).elidedText(title, Qt::ElideRight, inner.width()));
        if (subtitle.isValid()) {
            p->setFont(lodanTextStyle(m_view, 16, 400, c.textSecondary).font());
            p->setPen(c.textSecondary);
            p->drawText(QRectF(inner.left(), inner.top() + titleHeight + 2, inner.width(), inner.height()),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, subtitle.toString());
        }
    }

private:
    LodanCardList* m_view;
};

} // namespace

LodanTableView::LodanTableView(QWidget* parent)
    : QTableView(parent)
{
    // Without tracking, move events arrive only while a button is held, and the hovered row would
    // not follow the mouse.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setShowGrid(false);
    setWordWrap(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTableView { background: transparent; border: none; }"));
}

// Only records where the press began and how far the view was scrolled; whether it is a tap or a
// drag is settled by later moves and the release. The base class does not see a left press, so its
// own press and click handling does not start.
void LodanTableView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QTableView::mousePressEvent(event);
    m_pressed = true;
    m_dragging = false;
    m_pressPos = event->position().toPoint();
    m_pressScroll = { horizontalScrollBar()->value(), verticalScrollBar()->value() };
    event->accept();
}

void LodanTableView::mouseMoveEvent(QMouseEvent* event)
{
    // Outside the rows indexAt gives an invalid index whose row is -1, the same value that stands
    // for no hovered row.
    const int row = indexAt(event->position().toPoint()).row();
    if (row != m_hoveredRow) {
        m_hoveredRow = row;
        // The old row has to lose its fill and the new one gain it, so the whole viewport is
        // repainted.
        viewport()->update();
    }
    // Dragging scrolls, with the mouse as with touch.
    if (m_pressed && (event->buttons() & Qt::LeftButton)) {
        const QPoint delta = event->position().toPoint() - m_pressPos;
        // Once the start distance is passed m_dragging stays set, so moving back to the starting
        // point does not turn the drag into a tap again.
        if (m_dragging || delta.manhattanLength() >= QApplication::startDragDistance()) {
            m_dragging = true;
            // Offsets count from the press, not from the last move, so rounding or a stop at the
            // end of the range does not add up. Pressed at a scroll value of 200, a move of 30 to
            // the left sets 230; the scroll bar keeps values within its range.
            horizontalScrollBar()->setValue(m_pressScroll.x() - delta.x());
            verticalScrollBar()->setValue(m_pressScroll.y() - delta.y());
        }
    }
    event->accept();
}

void LodanTableView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return QTableView::mouseReleaseEvent(event);
    m_pressed = false;
    // Read before m_dragging is cleared. A release counts as a tap only if no drag began, and the
    // row is the one under the release position.
    const bool tap = !m_dragging;
    m_dragging = false;
    if (!tap || !m_tappable)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        Q_EMIT rowTapped(index.row());
}

// The second press of a double click arrives here instead of in mousePressEvent, so m_pressed
// stays false and its release emits nothing: a double click gives one rowTapped.
void LodanTableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void LodanTableView::leaveEvent(QEvent* event)
{
    m_hoveredRow = -1;
    viewport()->update();
    QTableView::leaveEvent(event);
}

LodanDataTable::LodanDataTable(Params params, QWidget* parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_model(new LodanDataTableModel(this))
    , m_stack(new QVBoxLayout(this))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(0);

    auto* dash = new LodanText(QStringLiteral("-"),
        lodanTextStyle(this, 16, 400, lodanColorsOf(this).textPrimary), LodanText::Mode::singleLine);
    m_empty = new LodanListCard(dash, 16);
    m_empty->setObjectName(QStringLiteral("lodan-data-table-empty"));
    m_stack->addWidget(m_empty);

    m_table = new LodanTableView;
    m_table->setObjectName(QStringLiteral("lodan-data-table"));
    // Replaces the view's default header, so the header settings that follow must come after this
    // line.
    m_table->setHorizontalHeader(new HeadingView(this, m_table));
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setFixedHeight(int(kHeadingHeight));
    m_table->setItemDelegate(new CellDelegate(m_table, this));
    m_table->setModel(m_model);
    // Viewport resizes arrive in eventFilter, which spreads the columns over the new width.
    m_table->viewport()->installEventFilter(this);
    m_table->setRowsTappable(bool(m_params.onRowTap));
    m_table->setCursor(m_params.onRowTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(int(rowHeight()));
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(m_table, &LodanTableView::rowTapped, this, [this](int row) { callOut(m_params.onRowTap, row); });
    auto* tableHost = new QWidget;
    auto* tableColumn = new QVBoxLayout(tableHost);
    // 12 of space under the table, where the horizontal scroll bar ends.
    tableColumn->setContentsMargins(0, 0, 0, 12);
    tableColumn->addWidget(m_table);
    m_panel = new LodanPanel(tableHost);
    m_wide = new QWidget;
    auto* wideColumn = new QVBoxLayout(m_wide);
    wideColumn->setContentsMargins(0, 0, 0, 8);
    wideColumn->addWidget(m_panel);
    m_stack->addWidget(m_wide);

    m_cards = new LodanCardList;
    m_cards->setObjectName(QStringLiteral("lodan-data-table-cards"));
    m_cards->setModel(m_model);
    m_cards->setItemDelegate(new CardDelegate(m_cards));
    m_cards->setSelectionMode(QAbstractItemView::NoSelection);
    m_cards->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_cards->setFrameShape(QFrame::NoFrame);
    m_cards->viewport()->setAutoFillBackground(false);
    m_cards->setStyleSheet(QStringLiteral("LodanCardList { background: transparent; border: none; }"));
    // After the view is done with its click (it goes on to emit activated).
    connect(
        m_cards, &QAbstractItemView::clicked, this,
        [this](const QModelIndex& index) { callOut(m_params.onRowTap, index.row()); }, Qt::QueuedConnection);
    m_cards->setCursor(m_params.onRowTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_stack->addWidget(m_cards);
    // All three forms start hidden; chooseForm reveals one of them once the widget is visible.
    m_empty->hide();
    m_wide->hide();
    m_cards->hide();

    // The parameters are taken by value, so setRows receives copies and can move them back into
    // the same m_params members.
    setRows(m_params.headers, m_params.rows, m_params.cellOverrides);
}

qreal LodanDataTable::columnSpacing() const
{
    return m_params.columnSpacing.value_or(kDefaultColumnSpacing);
}

qreal LodanDataTable::rowHeight() const
{
    return m_params.rowHeight.value_or(kDefaultRowHeight);
}

void LodanDataTable::setRows(
    QStringList headers, QList<QStringList> rows, QHash<int, QList<QWidget*>> cellOverrides)
{
    m_params.headers = std::move(headers);
    m_params.rows = std::move(rows);
    m_params.cellOverrides = std::move(cellOverrides);
    // The reset makes the view drop the controls set on the old rows, so applyOverrides has to run
    // after it and needs controls that belong to the new rows.
    m_model->setTable(m_params.headers, m_params.rows, m_params.rightAligned);
    // While a caller's model is shown, the texts are stored but neither measured nor given
    // controls.
    if (m_source)
        return;
    m_columnsFitted = false;
    if (isVisible())
        fitColumns();
    applyOverrides();
    chooseForm();
}

// Stores each column's natural width: the widest of heading, measured cells and override controls,
// capped by maxContent, plus padding, rounded up. A middle column with a heading of 40 and a
// widest cell of 90 at a spacing of 56 gets 90 + 28 + 28 = 146.
void LodanDataTable::fitColumns()
{
    m_columnsFitted = true;
    const QAbstractItemModel* model = shownModel();
    const int columns = model->columnCount();
    const QFontMetricsF cellFm(tableCellStyle(m_table).font());
    const QFontMetricsF headFm(tableHeaderStyle(m_table).font());
    const int measured = qMin(model->rowCount(), kMeasuredRows);
    // The model answers an empty text for each cell of such a column, so measuring them is
    // skipped; controls placed in it still count below.
    const bool dataless = !m_source && m_model->hasDatalessLastColumn();
    m_naturalWidths.clear();
    for (int col = 0; col < columns; ++col) {
        qreal w = headFm.horizontalAdvance(model->headerData(col, Qt::Horizontal).toString());
        const bool painted = m_painter && m_painter->paints(col);
        for (int row = 0; row < measured && !(dataless && col == columns - 1); ++row) {
            const QModelIndex index = model->index(row, col);
            w = qMax(w,
                painted ? m_painter->contentWidth(index)
                        : cellFm.horizontalAdvance(index.data(Qt::DisplayRole).toString()));
        }
        // Controls are measured for all rows, not just the first ones, and null entries are passed
        // over.
        if (const auto it = m_params.cellOverrides.constFind(col); it != m_params.cellOverrides.constEnd()) {
            for (QWidget* widget : *it) {
                if (widget)
                    w = qMax<qreal>(w, widget->sizeHint().width());
            }
        }
        // The cap comes last, so it also limits the heading and the controls.
        if (const auto limit = m_limits.constFind(col); limit != m_limits.constEnd() && limit->maxContent)
            w = qMin(w, *limit->maxContent);
        const auto pad = columnPadding(col, columns, columnSpacing());
        m_naturalWidths << std::ceil(w + pad.first + pad.second);
    }
    spreadColumns();
}

// Starts from the natural widths each time, so columns that gave way grow back when the panel
// widens. Take natural widths of 300, 200 and 146 in a viewport of 600: the excess is 46. If the
// first two can spare 100 and 50, the share is 46 / 150, and the cuts are 31 and 16, which cover
// it.
void LodanDataTable::spreadColumns()
{
    const int columns = int(m_naturalWidths.size());
    QList<qreal> widths = m_naturalWidths;
    // Wider than the panel: the columns that may give way do, each in proportion to what it can
    // spare; only what is left over scrolls.
    const qreal available = m_table->viewport()->width();
    qreal excess = -available;
    for (qreal w : widths)
        excess += w;
    // A viewport without a width, before any layout, must not squeeze the columns to their
    // minimum.
    if (excess > 0 && available > 0) {
        QList<qreal> spare(columns, 0);
        qreal spareSum = 0;
        for (int col = 0; col < columns; ++col) {
            const auto limit = m_limits.constFind(col);
            if (limit == m_limits.constEnd() || !limit->minContent)
                continue;
            const auto pad = columnPadding(col, columns, columnSpacing());
            // minContent excludes padding, which is added before comparing. A column already
            // narrower than its minimum spares 0 instead of being widened.
            spare[col] = qMax<qreal>(0, widths[col] - (*limit->minContent + pad.first + pad.second));
            spareSum += spare[col];
        }
        // The limit of 1 stops columns at their minimum when the excess is larger than all they
        // can spare, and a sum of 0 is not divided by.
        const qreal share = spareSum > 0 ? qMin<qreal>(1, excess / spareSum) : 0;
        // Rounded up, so that the cuts together cover the excess.
        for (int col = 0; col < columns; ++col)
            widths[col] -= qMin(spare[col], std::ceil(spare[col] * share));
    }
    for (int col = 0; col < columns; ++col)
        m_table->setColumnWidth(col, int(std::ceil(widths[col])));
}

// Columns outside the model, surplus controls and null entries are skipped, leaving the cell's
// text. The indexes come from m_model, so this holds only while the table view shows that model.
// The view takes ownership of the controls.
void LodanDataTable::applyOverrides()
{
    for (auto it = m_params.cellOverrides.constBegin(); it != m_params.cellOverrides.constEnd(); ++it) {
        const int column = it.key();
        if (column < 0 || column >= m_model->columnCount())
            continue;
        for (int row = 0; row < it->size() && row < m_model->rowCount(); ++row) {
            if (QWidget* widget = it->at(row))
                m_table->setIndexWidget(m_model->index(row, column), widget);
        }
    }
}

// The window changes when the widget is moved to another parent, so the filter moves along with
// it. Called again with the same window, this does nothing.
void LodanDataTable::watchWindow()
{
    QWidget* w = window();
    if (w == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = w;
    if (m_window && m_window != this)
        m_window->installEventFilter(this);
}

QAbstractItemModel* LodanDataTable::shownModel() const
{
    // m_source is a QPointer and turns null when the caller's model is destroyed, after which this
    // falls back to the texts' model.
    if (m_source)
        return m_source;
    return m_model;
}

void LodanDataTable::setSourceModel(QAbstractItemModel* model)
{
    m_source = model;
    // The views switch first, because refit sets column widths and the header needs the new
    // model's columns for that.
    m_table->setModel(shownModel());
    m_cards->setModel(shownModel());
    const auto refit = [this] {
        m_columnsFitted = false;
        if (isVisible())
            fitColumns();
        chooseForm();
    };
    connect(model, &QAbstractItemModel::modelReset, this, refit);
    // Only rows among the measured ones change the widths; later pages keep them.
    connect(model, &QAbstractItemModel::rowsInserted, this, [this, refit](const QModelIndex&, int first) {
        // With 300 rows measured, a page added at row 300 leaves rows 0 to 299 as they were. Rows
        // added to an empty model start at 0, so the refit also replaces the dash with a table or
        // cards.
        if (first < kMeasuredRows)
            refit();
    });
    refit();
}

void LodanDataTable::setCellPainter(std::shared_ptr<const LodanCellPainter> painter)
{
    m_painter = std::move(painter);
    m_columnsFitted = false;
    if (isVisible())
        fitColumns();
}

void LodanDataTable::setColumnLimits(QHash<int, LodanColumnLimit> limits)
{
    m_limits = std::move(limits);
    m_columnsFitted = false;
    if (isVisible())
        fitColumns();
}

bool LodanDataTable::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        chooseForm();
    // Before the first fit there are no widths to spread; fitColumns does it itself at the end.
    if (watched == m_table->viewport() && event->type() == QEvent::Resize && m_columnsFitted)
        spreadColumns();
    return QWidget::eventFilter(watched, event);
}

void LodanDataTable::changeEvent(QEvent* event)
{
    // Column widths follow the font the theme gives the view.
    // Measured once shown: before that the font may still change with the window's theme.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
        m_columnsFitted = false;
        if (isVisible())
            fitColumns();
    }
    QWidget::changeEvent(event);
}

void LodanDataTable::showEvent(QShowEvent* event)
{
    if (!m_columnsFitted)
        fitColumns();
    // The widget already counts as visible during its show event, so chooseForm gets past its
    // check here.
    watchWindow();
    chooseForm();
    QWidget::showEvent(event);
}

void LodanDataTable::chooseForm()
{
    // Until the table is shown its window's width is not known; showing it chooses.
    if (!isVisible())
        return;
    watchWindow();
    // No rows win over a narrow window. The window's width decides, not this widget's own: 719
    // gives cards and 720 the table.
    Form form = Form::table;
    if (shownModel()->rowCount() == 0)
        form = Form::empty;
    else if (window()->width() < kNarrowWidth)
        form = Form::cards;
    m_form = form;
    // Only the shown form takes part in the layout.
    m_empty->setVisible(form == Form::empty);
    m_cards->setVisible(form == Form::cards);
    m_wide->setVisible(form == Form::table);
}

} // namespace kit
