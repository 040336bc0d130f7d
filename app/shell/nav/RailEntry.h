#pragma once

#include "kit/venue/LodanGlyph.h"

#include <QAbstractButton>

#include <functional>

// One entry of the navigation rail: icon and label in a 44 px row; a selected entry shows the
// accent bar at its left and a highlighted background; a collapsed one shows its icon alone with
// the label as tooltip. For assistive technology it is a button named by its label, checked
// while selected. Enter, Return and Space run it like a click.
class RailEntry : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int entryHeight = 44;
    static constexpr int iconSize = 20;

    RailEntry(const QString& key, kit::LodanGlyph icon, const QString& label, bool collapsed, bool selected,
        std::function<void()> action, QWidget* parent = nullptr);

    bool isCollapsed() const { return m_collapsed; }
    bool isSelected() const { return isChecked(); }

    // The rounded area that is drawn and highlighted, inside the entry's row.
    QRectF tapArea() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void nextCheckState() override { }
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    kit::LodanGlyph m_icon;
    bool m_collapsed;
    bool m_hovered = false;
};
