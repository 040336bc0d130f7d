#pragma once

#include "kit/kiosk/IconName.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace kit {

// An icon of the kit, recoloured: the given colour, else the theme's icon colour, else black.
class ZelmorIcon : public QWidget {
    Q_OBJECT
public:
    ZelmorIcon(LodanIconName icon, qreal size, std::optional<QColor> color = std::nullopt,
        QWidget* parent = nullptr);

    LodanIconName icon() const { return m_icon; }
    void setColor(std::optional<QColor> color);
    // The colour the icon is drawn in at its place in the widget tree.
    QColor effectiveColor() const;

    QSize sizeHint() const override;

    // Draws an icon into `rect` as ZelmorIcon would, for controls that paint their own.
    static void paint(QPainter& painter, const QRectF& rect, LodanIconName icon, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LodanIconName m_icon;
    qreal m_size;
    std::optional<QColor> m_color;
};

} // namespace kit
