/*
 * Lays out rows of child widgets by hand, without a QLayout, in two containers that change shape
 * below a breakpoint. In each, one arrange method both measures and places: heightForWidth calls
 * it without applying, resizeEvent calls it with applying, so the height promised and the geometry
 * set come from the same arithmetic. The toolbar goes from one line to two wrapped groups, while
 * the tile row follows a plan of tile indices computed by a separate function. Tiles are also told
 * when their row becomes narrow, since their own heights may depend on it.
 */
#include "kit/venue/LodanRows.h"

#include "kit/theme/ThemeContext.h"

#include <QEvent>

#include <cmath>

namespace kit {

namespace {

constexpr int kRowGap = 12;
constexpr int kStackGap = 8;
constexpr int kWrapSpacing = 12;
constexpr int kWrapRunSpacing = 8;
constexpr qreal kTileNarrow = 640;

// A control's natural width within its own minimum and maximum.
int naturalWidth(QWidget* w)
{
    const int hint = qMax(w->sizeHint().width(), w->minimumSizeHint().width());
    // The widget's own limits win over its hint: a hint of 300 with a maximum of 200 gives 200.
    return qBound(w->minimumWidth(), hint, w->maximumWidth());
}

int controlWidth(QWidget* w, int available)
{
    // A control wider than the whole row is cut to the row, so each one fits in a run of its own
    // at the latest.
    return qMin(naturalWidth(w), available);
}

// Places the controls in runs; returns the height used.
int wrap(const QList<QWidget*>& controls, int top, int width, int controlHeight, bool atEnd, bool apply)
{
    QList<QList<QWidget*>> runs;
    QList<QWidget*> run;
    int runWidth = 0;
    for (QWidget* w : controls) {
        const int cw = controlWidth(w, width);
        const int needed = run.isEmpty() ? cw : runWidth + kWrapSpacing + cw;
        // With a width of 300 and controls of 120, 100 and 90, the second needs 120 + 12 + 100 =
        // 232 and stays, while the third needs 232 + 12 + 90 = 334 and opens a new run. The empty
        // check keeps an empty run from being added.
        if (!run.isEmpty() && needed > width) {
            runs.append(run);
            run.clear();
        }
        runWidth = run.isEmpty() ? cw : runWidth + kWrapSpacing + cw;
        run.append(w);
    }
    if (!run.isEmpty())
        runs.append(run);
    int y = top;
    for (int r = 0; r < runs.size(); ++r) {
        int total = 0;
        for (QWidget* w : runs[r])
            total += controlWidth(w, width);
        total += kWrapSpacing * (int(runs[r].size()) - 1);
        // At the end, the free space goes to the left of the run: one of 90 in a width of 300
        // starts at 210.
        int x = atEnd ? width - total : 0;
        if (apply) {
            for (QWidget* w : runs[r]) {
                const int cw = controlWidth(w, width);
                w->setGeometry(x, y, cw, controlHeight);
                x += cw + kWrapSpacing;
            }
        }
        // The run gap stands only between runs: two runs of height 40 take 40 + 8 + 40 = 88.
        y += controlHeight + (r + 1 < runs.size() ? kWrapRunSpacing : 0);
    }
    return y - top;
}

} // namespace

LodanToolbarRow::LodanToolbarRow(
    QList<QWidget*> leading, QList<QWidget*> trailing, qreal breakpoint, QWidget* parent)
    : QWidget(parent)
    , m_leading(std::move(leading))
    , m_trailing(std::move(trailing))
    , m_breakpoint(breakpoint)
{
    // Reparenting makes this row the owner of the controls, and their geometry is then in its
    // coordinates.
    for (QWidget* w : m_leading)
        w->setParent(this);
    for (QWidget* w : m_trailing)
        w->setParent(this);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int LodanToolbarRow::heightForWidth(int width) const
{
    // The cast holds only because arrange with apply false changes neither m_stacked nor a
    // control; keep any new side effect behind apply.
    return const_cast<LodanToolbarRow*>(this)->arrange(width, false);
}

QSize LodanToolbarRow::sizeHint() const
{
    int w = 0;
    for (QWidget* c : m_leading)
        w += naturalWidth(c) + kRowGap;
    for (QWidget* c : m_trailing)
        w += naturalWidth(c) + kRowGap;
    return { w, int(std::ceil(controlHeightOf(this))) };
}

void LodanToolbarRow::resizeEvent(QResizeEvent*)
{
    arrange(width(), true);
}

int LodanToolbarRow::arrange(int width, bool apply)
{
    const int h = int(std::round(controlHeightOf(this)));
    // A width equal to the breakpoint still gives one row.
    const bool stacked = width < m_breakpoint;
    if (apply)
        m_stacked = stacked;
    if (!stacked) {
        if (apply) {
            int x = 0;
            // Controls keep their natural width here whatever the space, so the breakpoint must
            // leave room for both groups.
            for (QWidget* w : m_leading) {
                const int cw = naturalWidth(w);
                w->setGeometry(x, 0, cw, h);
                x += cw + kRowGap;
            }
            int right = width;
            // Trailing controls are placed from the right edge inwards, hence the reverse order.
            // At a width of 800, the last of two controls 100 and 80 wide lies at 720 and the
            // first at 720 - 12 - 100 = 608.
            for (auto it = m_trailing.rbegin(); it != m_trailing.rend(); ++it) {
                const int cw = naturalWidth(*it);
                right -= cw;
                (*it)->setGeometry(right, 0, cw, h);
                right -= kRowGap;
            }
        }
        return h;
    }
    int y = 0;
    if (!m_leading.isEmpty())
        y += wrap(m_leading, 0, width, h, false, apply);
    // The gap between the groups counts only when both exist, so a lone group starts at the top.
    if (!m_leading.isEmpty() && !m_trailing.isEmpty())
        y += kStackGap;
    if (!m_trailing.isEmpty())
        y += wrap(m_trailing, y, width, h, true, apply);
    return y;
}

TileRowPlan planTileRow(int count, qreal width, qreal breakpoint)
{
    TileRowPlan plan;
    plan.narrow = width < kTileNarrow;
    // Five tiles from the breakpoint up give one row 0 to 4; below it they give {0, 1}, {2, 3} and
    // {4}. A count of zero gives no rows, so the height becomes 0.
    if (width >= breakpoint || count < 2) {
        QList<int> row;
        for (int i = 0; i < count; ++i)
            row << i;
        if (!row.isEmpty())
            plan.rows << row;
        plan.columnGap = 14;
        return plan;
    }
    plan.columnGap = plan.narrow ? 10 : 14;
    plan.rowGap = plan.narrow ? 10 : 12;
    for (int i = 0; i < count; i += 2) {
        QList<int> row { i };
        if (i + 1 < count)
            row << i + 1;
        plan.rows << row;
    }
    return plan;
}

LodanTileRow::LodanTileRow(QList<QWidget*> tiles, qreal breakpoint, QWidget* parent)
    : QWidget(parent)
    , m_tiles(std::move(tiles))
    , m_breakpoint(breakpoint)
{
    for (QWidget* w : m_tiles)
        w->setParent(this);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

LodanTileRow* LodanTileRow::enclosing(const QWidget* widget)
{
    // The search starts at the parent, so a tile row passed in does not find itself.
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* row = qobject_cast<LodanTileRow*>(w))
            return row;
    }
    return nullptr;
}

int LodanTileRow::heightForWidth(int width) const
{
    // Measuring through the cast relies on arrange leaving the tiles alone while apply is false.
    return const_cast<LodanTileRow*>(this)->arrange(width, false);
}

QSize LodanTileRow::sizeHint() const
{
    int w = 0;
    for (QWidget* t : m_tiles)
        w += t->sizeHint().width() + 14;
    return { w, heightForWidth(qMax(w, 1)) };
}

bool LodanTileRow::event(QEvent* event)
{
    // The tiles' heights follow the theme that holds here; a cached height would be stale.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::StyleChange
        || event->type() == QEvent::FontChange)
        updateGeometry();
    return QWidget::event(event);
}

void LodanTileRow::resizeEvent(QResizeEvent*)
{
    const bool narrow = width() < kTileNarrow;
    if (narrow != m_narrow) {
        // The flag is set before the signal so that a directly connected slot reading isNarrow()
        // gets the new value. The signal in turn comes before arrange, which then measures tiles
        // that have already reacted.
        m_narrow = narrow;
        Q_EMIT narrowChanged(narrow);
        // The tiles' heights change with the flag: the parent asks again.
        updateGeometry();
    }
    arrange(width(), true);
}

int LodanTileRow::arrange(int width, bool apply)
{
    const TileRowPlan plan = planTileRow(int(m_tiles.size()), width, m_breakpoint);
    qreal y = 0;
    for (int r = 0; r < plan.rows.size(); ++r) {
        const QList<int>& row = plan.rows[r];
        // The gaps are taken off first, then the rest is shared equally; a lone tile gets the full
        // width.
        const qreal tileWidth = (width - plan.columnGap * (row.size() - 1)) / row.size();
        // Every tile of a row is as high as the tallest.
        int h = 0;
        for (int i : row) {
            QWidget* t = m_tiles[i];
            // Cutting the width to a whole number asks for the height at the narrowest width that
            // rounding below can give, so a tile that grows when narrowed still fits.
            h = qMax(h, t->hasHeightForWidth() ? t->heightForWidth(int(tileWidth)) : t->sizeHint().height());
        }
        if (apply) {
            qreal x = 0;
            for (int i : row) {
                // Both edges are rounded, not the width, so rounding errors do not add up. Three
                // tiles in one row of 401 are 124.33 wide each and get 124, 125 and 124, the last
                // ending exactly at 401.
                m_tiles[i]->setGeometry(int(std::round(x)), int(std::round(y)),
                    int(std::round(x + tileWidth)) - int(std::round(x)), h);
                x += tileWidth + plan.columnGap;
            }
        }
        y += h + (r + 1 < plan.rows.size() ? plan.rowGap : 0);
    }
    return int(std::ceil(y));
}

} // namespace kit
