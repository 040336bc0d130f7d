#pragma once

#include <QList>
#include <QWidget>

namespace kit {

// A toolbar of leading and trailing controls, each in a box of the standard control height: one
// row from the breakpoint width up, else the leading controls wrapped at the start above the
// trailing ones wrapped at the end.
class LodanToolbarRow : public QWidget {
    Q_OBJECT
public:
    LodanToolbarRow(
        QList<QWidget*> leading, QList<QWidget*> trailing, qreal breakpoint, QWidget* parent = nullptr);

    bool isStacked() const { return m_stacked; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int arrange(int width, bool apply);

    QList<QWidget*> m_leading;
    QList<QWidget*> m_trailing;
    qreal m_breakpoint;
    bool m_stacked = false;
};

// Geometry of tiles in a tile row: one row from the breakpoint up (or with fewer than two tiles),
// else pairs, an odd last tile alone at full width.
struct TileRowPlan {
    bool narrow = false;
    QList<QList<int>> rows; // tile indices per row
    qreal columnGap = 14;
    qreal rowGap = 12;
};
TileRowPlan planTileRow(int tileCount, qreal width, qreal breakpoint);

// A row of KPI or summary tiles. Publishes whether it is narrow (below 640) to the tiles in it.
class LodanTileRow : public QWidget {
    Q_OBJECT
public:
    LodanTileRow(QList<QWidget*> tiles, qreal breakpoint, QWidget* parent = nullptr);

    bool isNarrow() const { return m_narrow; }
    QList<QWidget*> tiles() const { return m_tiles; }
    // The nearest tile row above `widget`, or null.
    static LodanTileRow* enclosing(const QWidget* widget);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void narrowChanged(bool narrow);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    int arrange(int width, bool apply);

    QList<QWidget*> m_tiles;
    qreal m_breakpoint;
    bool m_narrow = false;
};

} // namespace kit
