/*
 * Draws one section of the pool as a header line and a list of painted rows, and builds the row of
 * figures for the day. setInputs() turns visits into ready-made row values, reusing those whose
 * visit is unchanged, and hands them to a list model that announces only the rows that differ. A
 * delegate paints straight from the model's rows, and the header uses the same geometry function
 * and the same column flags, which resizing the table updates. A click or a key press in the list
 * comes back through the table to the onSelect callback. The list is given the full height of its
 * rows, so an enclosing scroll area does the scrolling.
 */
#include "cashier/PoolTable.h"

#include "book/BillLabels.h"
#include "book/ReportRecords.h"
#include "cashier/BillHeader.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/format/MoneyFormat.h"
#include "kit/format/NameNormalization.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanPills.h"
#include "kit/venue/LodanRows.h"
#include "kit/venue/LodanStyle.h"
#include "kit/venue/LodanText.h"
#include "kit/venue/VenueKpiTile.h"
#include "l10n/LocalizationScope.h"

#include <QAbstractListModel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The bar at the left edge of a selected row. The name starts 13 px after it, at 16, which equals
// the margin rowGeometry() leaves on the right.
constexpr int kMarker = 3;
constexpr int kGap = 12;
constexpr int kTimeWidth = 96;
constexpr int kLaneWidth = 110;
constexpr int kShotsWidth = 64;

// The boxes of one line, shared by header and rows. A column that is not shown keeps a null
// rectangle, which drawCell() skips.
struct RowGeometry {
    QRect name, time, lane, shots, trailing;
};

// Lays the columns out from the right edge inwards, and the name gets what is left. With a width
// of 800, a trailing width of 168 and all columns shown, the trailing cell starts at 616, the
// shots at 540, the lane at 418 and the time at 310, so the name runs from 16 with a width of 282.
RowGeometry rowGeometry(int width, int height, const PoolTableColumns& columns, int trailingWidth)
{
    RowGeometry g;
    int right = width - 16;
    g.trailing = QRect(right - trailingWidth, 0, trailingWidth, height);
    right = g.trailing.left() - kGap;
    // Takes a column off the right end of the free space. A hidden column takes neither its width
    // nor its gap, so the ones to its left move up. The calls below must therefore go from right
    // to left.
    const auto take = [&](bool shown, int columnWidth) {
        if (!shown)
            return QRect();
        const QRect r(right - columnWidth, 0, columnWidth, height);
        right = r.left() - kGap;
        return r;
    };
    g.shots = take(columns.shots, kShotsWidth);
    g.lane = take(columns.lane, kLaneWidth);
    g.time = take(columns.time, kTimeWidth);
    const int left = kMarker + 13;
    // In a very narrow table the fixed columns can pass the left margin. The name then gets width
    // 0, not a negative one.
    g.name = QRect(left, 0, qMax(0, right - left), height);
    return g;
}

constexpr int kHeaderHeight = 32;
constexpr int kRowHeight = 48;
// Caps the plain trailing text a little below the 240 px the labels-only cell has, so elided text
// stops before the cell's edge.
constexpr int kLabelsCellWidth = 230;
constexpr int kSectionPillMinimum = 96;

// The header and the delegate must both be given this value for the same mode, as every other
// column is placed relative to the trailing cell.
int trailingWidthOf(bool labelsOnly)
{
    return labelsOnly ? 240 : 168;
}

Qt::Alignment columnAlignment(bool rightAligned)
{
    return (rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

// Elides with the font the painter has at the time of the call, so the font must be set first. An
// empty box covers both a hidden column and a name squeezed to width 0.
void drawCell(QPainter& painter, const QRect& box, const QString& text, bool rightAligned)
{
    if (box.isEmpty())
        return;
    painter.drawText(box, columnAlignment(rightAligned),
        painter.fontMetrics().elidedText(text, Qt::ElideRight, box.width()));
}

} // namespace

// The rows of one section table. New rows for the same visits in the same order only change the
// rows that differ, so the view repaints those alone and keeps its keyboard row.
class PoolTableModel : public QAbstractListModel {
public:
    // The mode is needed only for the prefix of the trailing key. A visit "v1" gets
    // "venue-bill-pill-v1" or, in labels-only mode, "venue-labels-summary-v1".
    PoolTableModel(bool labelsOnly, QObject* parent)
        : QAbstractListModel(parent)
        , m_trailingKey(labelsOnly ? u"venue-labels-summary-"_s : u"venue-bill-pill-"_s)
    {
    }

    const QList<PoolTableRow>& rows() const { return m_rows; }

    // True when the rows were replaced whole (the view's keyboard row must be found again).
    bool setRows(QList<PoolTableRow> rows)
    {
        // The sizes are compared first because std::equal with three iterators reads as many
        // elements from m_rows as rows has, without checking that they exist.
        const bool sameVisits = rows.size() == m_rows.size()
            && std::equal(rows.cbegin(), rows.cend(), m_rows.cbegin(),
                [](const PoolTableRow& a, const PoolTableRow& b) { return a.visitId == b.visitId; });
        if (!sameVisits) {
            // One visit added, removed or moved is enough for a reset. A reset also drops the
            // view's current index, which is why the caller is told through the return value.
            beginResetModel();
            m_rows = std::move(rows);
            endResetModel();
            return true;
        }
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i] == m_rows[i])
                continue;
            // The new value is stored before the signal goes out, since the view reads the row
            // back when it handles dataChanged.
            m_rows[i] = std::move(rows[i]);
            Q_EMIT dataChanged(index(i), index(i));
        }
        return false;
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_rows.size();
    }

    // Serves the view's own needs: accessible text, tooltips and the keys. The delegate does not
    // come through here but reads rows() directly.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size())
            return {};
        const PoolTableRow& row = m_rows[index.row()];
        switch (role) {
        case Qt::DisplayRole:
            return row.texts.name;
        // Reads the columns from left to right, with the section pill right after the name as it
        // is painted. Empty texts are left out, so a labels-only row has no gap where the shots
        // would be.
        case Qt::AccessibleTextRole: {
            QStringList parts { row.texts.name };
            if (row.sectionPill)
                parts << *row.sectionPill;
            for (const QString& text :
                { row.texts.timeOrDate, row.texts.lane, row.texts.shots, row.trailingText })
                if (!text.isEmpty())
                    parts << text;
            return parts.join(u", "_s);
        }
        case Qt::ToolTipRole:
            return row.sectionPill ? QVariant(row.sectionTooltip) : QVariant();
        case VenuePoolTable::rowKeyRole:
            return u"venue-pool-row-"_s + row.visitId;
        case VenuePoolTable::sectionPillKeyRole:
            return row.sectionPill ? QVariant(u"venue-section-pill-"_s + row.visitId) : QVariant();
        case VenuePoolTable::trailingKeyRole:
            return m_trailingKey + row.visitId;
        default:
            return {};
        }
    }

private:
    QString m_trailingKey;
    QList<PoolTableRow> m_rows;
};

namespace {

// Paints a whole row: the selected marker, the columns shown at the table's width, the section pill
// beside the name and the trailing pill or text.
class PoolRowDelegate : public QStyledItemDelegate {
public:
    // The table is the delegate's parent and also its source of colours and visible columns.
    // rightAligned holds column numbers as in PoolRowTexts: 0 is the name, 1 the time or date, 2
    // the lane, 3 the shots.
    PoolRowDelegate(
        VenuePoolTable* table, const PoolTableModel* model, QSet<int> rightAligned, int trailingWidth)
        : QStyledItemDelegate(table)
        , m_table(table)
        , m_model(model)
        , m_rightAligned(std::move(rightAligned))
        , m_trailingWidth(trailingWidth)
    {
    }

    // The height must stay kRowHeight for every row: setInputs() multiplies it by the row count to
    // size a list that has no scroll bars.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return { option.rect.width(), kRowHeight };
    }

    // Paints in layers: background, marker, divider, focus ring, then the texts and pills on top.
    // Font, pen and render hints changed here are undone by the final restore(), so they do not
    // leak into the next row.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const PoolTableRow& row = m_model->rows().at(index.row());
        const QRect r = option.rect;
        const kit::LodanColors c = kit::lodanColorsOf(m_table);
        painter->save();
        // Selection wins over hover, so the chosen visit keeps its colour under the mouse.
        if (row.selected)
            painter->fillRect(r, c.surfaceSelected);
        else if (option.state & QStyle::State_MouseOver)
            painter->fillRect(r, c.surfaceHover);
        if (row.selected)
            painter->fillRect(QRect(r.left(), r.top(), kMarker, r.height()), c.info);
        painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c.divider);
        // The ring marks the keyboard's row, which can differ from the selected one. It is inset
        // by 3 px at the bottom, against 2 elsewhere, to stay clear of the divider.
        if (option.state & QStyle::State_HasFocus) {
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(c.borderActive, 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(QRectF(r).adjusted(2, 2, -2, -3), 6, 6);
        }

        // The geometry is computed from the origin and then moved to the row's place in the
        // viewport. The columns are read at paint time, so a resize needs no new delegate.
        RowGeometry g = rowGeometry(r.width(), r.height(), m_table->columns(), m_trailingWidth);
        for (QRect* box : { &g.name, &g.time, &g.lane, &g.shots, &g.trailing })
            if (!box->isNull())
                box->translate(r.topLeft());
        painter->setFont(kit::tableCellStyle(m_table).font());
        painter->setPen(c.textPrimary);
        if (row.sectionPill) {
            const QSize pill = kit::lodanStatusPillSize(m_table, *row.sectionPill);
            // The name keeps its width before the pill does; the pill shrinks to its ellipsis first.
            const int pillRoom = qMin(pill.width(), kSectionPillMinimum);
            // Example: a name box 282 wide and a pill of 140 reserve 96 for the pill, so the name
            // may take up to 282 - 96 - 8 = 178. A name 200 px long is cut to 178 and the pill
            // gets the remaining 95; one of 120 px keeps its width and the pill is drawn whole.
            const int nameWidth = qBound(0, painter->fontMetrics().horizontalAdvance(row.texts.name) + 1,
                qMax(0, g.name.width() - pillRoom - 8));
            drawCell(*painter, QRect(g.name.left(), g.name.top(), nameWidth, g.name.height()), row.texts.name,
                false);
            const int left = g.name.left() + nameWidth + 8;
            const QRectF box(left, r.top() + (r.height() - pill.height()) / 2.0,
                qMin(pill.width(), g.name.right() - left), pill.height());
            if (box.width() > 0)
                kit::paintLodanStatusPill(*painter, box, *row.sectionPill, kit::LodanPillTone::info, m_table);
            // The pill was painted with the same painter, so the cell font and pen are set again
            // for the columns that follow.
            painter->setFont(kit::tableCellStyle(m_table).font());
            painter->setPen(c.textPrimary);
        } else {
            drawCell(*painter, g.name, row.texts.name, false);
        }
        drawCell(*painter, g.time, row.texts.timeOrDate, m_rightAligned.contains(1));
        drawCell(*painter, g.lane, row.texts.lane, m_rightAligned.contains(2));
        drawCell(*painter, g.shots, row.texts.shots, m_rightAligned.contains(3));
        // The tone alone decides the form: with one the text becomes a bill pill, without one it
        // is plain text, muted when there is nothing to show.
        if (row.trailingTone) {
            const QSize pill = kit::lodanStatusPillSize(m_table, row.trailingText);
            const QRectF box(g.trailing.left(), r.top() + (r.height() - pill.height()) / 2.0,
                qMin(pill.width(), g.trailing.width()), pill.height());
            kit::paintLodanStatusPill(*painter, box, row.trailingText, *row.trailingTone, m_table);
        } else {
            const QColor color = row.trailingMuted ? c.textMuted : c.textPrimary;
            painter->setFont(kit::lodanTextStyle(m_table, 13, 400, color).font());
            painter->setPen(color);
            QRect box = g.trailing;
            box.setWidth(qMin(box.width(), kLabelsCellWidth));
            drawCell(*painter, box, row.trailingText, false);
        }
        painter->restore();
    }

private:
    // Neither pointer is owned. The table is this delegate's parent, and the model belongs to the
    // list inside that table.
    VenuePoolTable* m_table;
    const PoolTableModel* m_model;
    QSet<int> m_rightAligned;
    int m_trailingWidth;
};

// The rows as a list that never scrolls itself: it is as high as its rows, the pool's scroll area
// scrolls it (and follows the keyboard's row), and Enter or Space chooses the keyboard's row.
class PoolRowList : public QListView {
public:
    // Receives the row number. It may be unset, so both the key and the mouse handler test it
    // before calling.
    std::function<void(int)> onChoose;

    // Selection is switched off because the chosen visit is part of the row data. The view keeps
    // only a current index, the keyboard's row. Mouse tracking and the hover attribute supply the
    // state the delegate paints as hover, and the unfilled viewport lets the table's rounded
    // surface show through.
    explicit PoolRowList(QWidget* parent)
        : QListView(parent)
    {
        setUniformItemSizes(true);
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFrameShape(QFrame::NoFrame);
        setMouseTracking(true);
        viewport()->setAttribute(Qt::WA_Hover);
        viewport()->setAutoFillBackground(false);
        viewport()->setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // An ignored wheel event goes on to the parent widgets, which lets the pool's scroll area move
    // instead of this list.
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }

    // Choosing keys are consumed here and not passed on to QListView. Without a current row they
    // take the normal path like any other key.
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
            && currentIndex().isValid()) {
            if (onChoose)
                onChoose(currentIndex().row());
            return;
        }
        QListView::keyPressEvent(event);
    }

    // The base class runs first, so its own mouse handling is finished before onChoose is called.
    // A release below the last row or with another button chooses nothing.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QListView::mouseReleaseEvent(event);
        const QModelIndex at = indexAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && at.isValid() && onChoose)
            onChoose(at.row());
    }

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        QListView::currentChanged(current, previous);
        // The current row also changes from code, for instance when setInputs() puts it back after
        // a reset. Without the focus test such a refresh would scroll the pool away from what the
        // user is looking at.
        if (!current.isValid() || !hasFocus())
            return;
        for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(up)) {
                // ensureVisible() expects coordinates of the scrolled widget, so the row's centre
                // is mapped there from the viewport. The vertical margin of a whole row around the
                // centre shows the row plus half a row's height on either side.
                if (area->widget() && area->widget()->isAncestorOf(this)) {
                    const QRect row = visualRect(current);
                    const QPoint centre = viewport()->mapTo(area->widget(), row.center());
                    area->ensureVisible(centre.x(), centre.y(), 0, row.height());
                }
                // Only the nearest scroll area is moved, even if it sits inside another one.
                break;
            }
        }
    }
};

// The header row of a section table.
class PoolTableHeader : public QWidget {
public:
    // Takes the same alignment set and trailing width as the row delegate; a different value in
    // either would set the headings off from their columns.
    PoolTableHeader(VenuePoolTable* table, PoolRowTexts texts, QString trailing, QSet<int> rightAligned,
        int trailingWidth)
        : QWidget(table)
        , m_table(table)
        , m_texts(std::move(texts))
        , m_trailing(std::move(trailing))
        , m_rightAligned(std::move(rightAligned))
        , m_trailingWidth(trailingWidth)
    {
        setFixedHeight(kHeaderHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const kit::LodanColors c = kit::lodanColorsOf(this);
        painter.fillRect(rect(), c.backgroundRaised);
        painter.fillRect(QRect(0, height() - 1, width(), 1), c.divider);
        painter.setFont(kit::tableHeaderStyle(this).font());
        painter.setPen(c.textSecondary);
        // The list below has no frame and no scroll bar and lies in the same layout, so equal
        // widths give equal column positions.
        const RowGeometry g = rowGeometry(width(), height(), m_table->columns(), m_trailingWidth);
        drawCell(painter, g.name, m_texts.name, false);
        drawCell(painter, g.time, m_texts.timeOrDate, m_rightAligned.contains(1));
        drawCell(painter, g.lane, m_texts.lane, m_rightAligned.contains(2));
        drawCell(painter, g.shots, m_texts.shots, m_rightAligned.contains(3));
        drawCell(painter, g.trailing, m_trailing, false);
    }

private:
    VenuePoolTable* m_table;
    PoolRowTexts m_texts;
    QString m_trailing;
    QSet<int> m_rightAligned;
    int m_trailingWidth;
};

} // namespace

// Each column has its own limit, so they do not appear from left to right: at 600 px only the
// shots are shown, at 700 the time joins them, and at 800 the lane does too.
PoolTableColumns poolTableColumns(int width, bool shotsColumn)
{
    return PoolTableColumns {
        .time = width >= 680, .lane = width >= 790, .shots = shotsColumn && width >= 560
    };
}

// Labels-only mode wins over overdue and shows the time. It also leaves the shots empty, which is
// different from "0", the text of a visit without any shots.
PoolRowTexts poolRowTexts(const VenuePoolVisit& visit, bool overdue, bool labelsOnly)
{
    PoolRowTexts texts;
    texts.name = lastFirstName(visit.firstName, visit.lastName);
    if (overdue && !labelsOnly) {
        const QDate date = QDate::fromString(visit.visitDate, Qt::ISODate);
        // A date that does not parse is shown as it came, so the cell is not left blank.
        texts.timeOrDate = date.isValid() ? formatDateDmy(date) : visit.visitDate;
    } else {
        texts.timeOrDate = formatTimeHm(visit.createdAt);
    }
    texts.lane = visit.laneName.isEmpty() ? u"-"_s : visit.laneName;
    if (!labelsOnly) {
        qint64 shots = 0;
        for (const VenueBillAmmoTotal& total : visit.shots)
            shots += total.total;
        texts.shots = QString::number(shots);
    }
    return texts;
}

// An instructor whose full name is empty is skipped, so the text does not begin with a separator.
// No labels and labels with nothing to show both give "-", which rowOf() relies on to mute the
// text.
QString labelsSummaryText(const std::optional<VenueDayLabelsVisit>& labels)
{
    if (!labels)
        return u"-"_s;
    QStringList parts;
    if (labels->instructor) {
        const QString name = personFullName(*labels->instructor);
        if (!name.isEmpty())
            parts.append(name);
    }
    for (const VenueTagName& tag : labels->tags)
        parts.append(tag.name);
    return parts.isEmpty() ? u"-"_s : parts.join(u" · "_s);
}

// The headings, alignment and trailing width are fixed here from the first inputs, and setInputs()
// does not redo them. A table must therefore keep its overdue and labelsOnly mode for life. The
// inputs are moved only at the end, after the last use of their flags.
VenuePoolTable::VenuePoolTable(Inputs inputs, QWidget* parent)
    : QWidget(parent)
    , m_shotsColumn(!inputs.labelsOnly)
{
    auto* column = new QVBoxLayout(this);
    // One pixel on each side is left free for the border that paintEvent() draws on the table
    // itself.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    const VenueLocalizations& t = venueLocalizationsOf(parent);
    const bool labelsOnly = inputs.labelsOnly;
    // Right-aligns the date in the overdue table and the shots in the ordinary one. A labels-only
    // table aligns everything to the left.
    QSet<int> right;
    if (!labelsOnly)
        right = inputs.overdue ? QSet<int> { 1 } : QSet<int> { 3 };
    const PoolRowTexts headers { t.personNameColumn(), labelsOnly || !inputs.overdue ? t.time() : t.date(),
        t.lanePart(), labelsOnly ? QString() : t.shots() };
    m_header = new PoolTableHeader(
        this, headers, labelsOnly ? t.instructorAndTags() : t.bill(), right, trailingWidthOf(labelsOnly));
    column->addWidget(m_header);

    auto* list = new PoolRowList(this);
    m_model = new PoolTableModel(labelsOnly, list);
    list->setModel(m_model);
    list->setItemDelegate(new PoolRowDelegate(this, m_model, right, trailingWidthOf(labelsOnly)));
    list->onChoose = [this](int row) { choose(row); };
    list->setFixedHeight(0);
    m_list = list;
    column->addWidget(list);
    setInputs(std::move(inputs));
}

const QList<PoolTableRow>& VenuePoolTable::rows() const
{
    return m_model->rows();
}

// A linear search by visit, then a mapping from the list's viewport to this table, since the
// header lies above the list.
QRect VenuePoolTable::rowRect(const QString& visitId) const
{
    const QList<PoolTableRow>& rows = m_model->rows();
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].visitId == visitId) {
            const QRect r = m_list->visualRect(m_model->index(i));
            return QRect(m_list->viewport()->mapTo(this, r.topLeft()), r.size());
        }
    }
    return {};
}

// Builds a row from nothing but the visit and m_inputs. Whatever else it comes to depend on must
// also be part of the test that clears m_made in setInputs(), or old rows would be reused.
PoolTableRow VenuePoolTable::rowOf(const VenuePoolVisit& visit) const
{
    const VenueLocalizations& t = venueLocalizationsOf(this);
    PoolTableRow row;
    row.visitId = visit.visitId;
    row.texts = poolRowTexts(visit, m_inputs.overdue, m_inputs.labelsOnly);
    if (visit.sectionName) {
        row.sectionPill = sectionPillText(t, *visit.sectionName, visit.sectionVerified);
        row.sectionTooltip
            = visit.sectionVerified ? t.thisPersonIsAtASection() : t.thePersonDeclaredTheSectionSession();
    }
    if (m_inputs.labelsOnly) {
        const auto found = m_inputs.labelsByVisit.constFind(visit.visitId);
        row.trailingText = labelsSummaryText(
            found == m_inputs.labelsByVisit.cend() ? std::nullopt : std::optional(*found));
        row.trailingMuted = row.trailingText == u"-";
    } else {
        const PoolBillPill pill = poolBillPill(t, visit);
        row.trailingText = pill.text;
        row.trailingTone = pill.tone;
    }
    row.selected = m_inputs.selectedVisitId == visit.visitId;
    return row;
}

// The selection is set again even on a reused row, because it belongs to the inputs and not to the
// visit. Each row is also entered in made, the next cache, so visits that have left the list drop
// out of it.
PoolTableRow VenuePoolTable::rowFor(
    const VenuePoolVisit& visit, QHash<QString, std::pair<VenuePoolVisit, PoolTableRow>>& made)
{
    const auto before = m_made.constFind(visit.visitId);
    PoolTableRow row = before != m_made.cend() && before->first == visit ? before->second : rowOf(visit);
    row.selected = m_inputs.selectedVisitId == visit.visitId;
    made.insert(visit.visitId, { visit, row });
    return row;
}

void VenuePoolTable::setInputs(Inputs inputs)
{
    // A refresh of a big day changes a few visits: only their rows are made again.
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    // Compared before m_inputs is overwritten below. The localizations are compared by address:
    // another object means the texts may be in another language. The selected visit is not tested,
    // as rowFor() sets it each time.
    if (inputs.overdue != m_inputs.overdue || inputs.labelsOnly != m_inputs.labelsOnly
        || inputs.labelsByVisit != m_inputs.labelsByVisit || m_madeWith != &texts)
        m_made.clear();
    m_madeWith = &texts;
    m_inputs = std::move(inputs);
    QList<PoolTableRow> rows;
    rows.reserve(m_inputs.visits.size());
    QHash<QString, std::pair<VenuePoolVisit, PoolTableRow>> made;
    made.reserve(m_inputs.visits.size());
    for (const VenuePoolVisit& visit : std::as_const(m_inputs.visits))
        rows.append(rowFor(visit, made));
    // Replaced only after the loop, because rowFor() still looks up the previous rows in m_made.
    m_made = std::move(made);
    const QModelIndex current = m_list->currentIndex();
    // The id is copied before setRows(), which may reset the model and make both the index and its
    // row number meaningless.
    const QString currentId = current.isValid() ? m_model->rows().at(current.row()).visitId : QString();
    if (m_model->setRows(std::move(rows)) && !currentId.isEmpty()) {
        // The keyboard's row follows its visit when rows came or went.
        const QList<PoolTableRow>& now = m_model->rows();
        for (int i = 0; i < now.size(); ++i) {
            if (now[i].visitId == currentId) {
                // NoUpdate moves the current row without asking for any selection. If the visit is
                // gone, the loop ends without a match and there is no current row.
                m_list->selectionModel()->setCurrentIndex(m_model->index(i), QItemSelectionModel::NoUpdate);
                break;
            }
        }
    }
    // Three rows give 144 px, and an empty list shrinks to nothing under its header.
    m_list->setFixedHeight(int(m_model->rows().size()) * kRowHeight);
}

// The common end of mouse and keyboard choices: turns a row number into the visit's id. A number
// outside the rows or an unset onSelect is ignored.
void VenuePoolTable::choose(int row)
{
    if (row < 0 || row >= m_model->rows().size() || !m_inputs.onSelect)
        return;
    m_inputs.onSelect(m_model->rows().at(row).visitId);
}

// The header and the delegate read m_columns when they paint, so updating it here is enough to
// change the columns.
void VenuePoolTable::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_columns = poolTableColumns(width(), m_shotsColumn);
}

void VenuePoolTable::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const kit::LodanColors c = kit::lodanColorsOf(this);
    painter.setPen(QPen(c.border, 1));
    painter.setBrush(c.surface);
    // The half-pixel inset centres the 1 px border on whole pixels, which keeps it sharp with
    // antialiasing on.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// Makes plain tiles from the values passed in and does not follow later changes; the caller builds
// a new row when a figure changes.
QWidget* buildVenueKpiRow(const VenuePool& pool, const std::optional<VenueReportZorar>& dayMoney,
    bool showArrears, std::function<void()> toggleArrears, QWidget* parent)
{
    const VenueLocalizations& t = venueLocalizationsOf(parent);
    const auto tile = [&](const QString& key, kit::VenueKpiTile::Params params) {
        auto* w = new kit::VenueKpiTile(std::move(params), parent);
        w->setObjectName(key);
        return w;
    };
    QList<QWidget*> tiles;
    tiles << tile(
        u"venue-kpi-present"_s, { .label = t.onTheZorarNow(), .value = QString::number(pool.active.size()) });
    tiles << tile(
        u"venue-kpi-today"_s, { .label = t.todayInTotal(), .value = QString::number(pool.todayCount) });
    kit::VenueKpiTile::Params cash { .label = t.takingsToday(), .value = u"-"_s };
    // Without day figures the tile keeps "-", so takings not known look different from takings of
    // zero.
    if (dayMoney) {
        cash.value = formatCents(dayMoney->totalCents);
        cash.note = t.cashCard(formatCents(dayMoney->cashCents), formatCents(dayMoney->cardCents));
    }
    tiles << tile(u"venue-kpi-cash"_s, cash);
    kit::VenueKpiTile::Params arrears { .label = t.arrears(), .value = t.allGood() };
    // Only with open arrears does the tile get a count, the sum due, the warning look and the tap
    // action. Otherwise toggleArrears is left unused and the tile cannot be pressed.
    if (!pool.arrears.isEmpty()) {
        arrears.value = QString::number(pool.arrears.size());
        arrears.note = t.due(formatCents(arrearsDueCents(pool)));
        arrears.emphasis = kit::LodanKpiEmphasis::warning;
        arrears.onTap = std::move(toggleArrears);
        arrears.selected = showArrears;
    }
    tiles << tile(u"venue-kpi-arrears"_s, arrears);
    auto* row = new kit::LodanTileRow(tiles, 880, parent);
    row->setObjectName(u"venue-kpi-row"_s);
    return row;
}
