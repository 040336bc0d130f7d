#pragma once

#include <QLayout>
#include <QList>

namespace kit {

// Items side by side, wrapping into further runs when the width runs out. Runs start at the start
// edge (or the end edge) and centre their items vertically.
class LodanFlowLayout : public QLayout {
public:
    LodanFlowLayout(qreal spacing, qreal runSpacing, QWidget* parent = nullptr);
    ~LodanFlowLayout() override;

    void setRunAlignment(Qt::Alignment alignment) { m_runAlignment = alignment; }
    // Each item is at most this wide (the available width when unset).
    void setItemMaxWidthToAvailable(bool on) { m_capToWidth = on; }

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> m_items;
    qreal m_spacing;
    qreal m_runSpacing;
    Qt::Alignment m_runAlignment = Qt::AlignLeading;
    bool m_capToWidth = true;
};

} // namespace kit
