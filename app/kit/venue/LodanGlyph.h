#pragma once

#include "kit/kiosk/IconName.h"

#include <QColor>
#include <QRectF>
#include <QSize>
#include <QWidget>

#include <variant>

class QPainter;

namespace kit {

// Outline glyphs of the venue kit, drawn as strokes so they stay sharp at every size.
enum class LodanGlyph {
    errorOutline,
    warningTriangle,
    infoOutline,
    checkCircleOutline,
    removeCircleOutline,
    calendar,
    search,
    close,
    expandMore,
    pdfOutline,
    inbox,
    // Notices and the navigation rail.
    flag,
    power,
    people,
    weekCalendar,
    personCheck,
    summarySheet,
    openBook,
    priceTag,
    list,
    nameBadge,
    gear,
    envelope,
    padlock,
    switchAccount,
    logout,
    monitor,
    smartphone,
    pinPad,
    swapArrows,
    doubleArrowLeft,
    doubleArrowRight,
    menu,
    // Row actions of the administration lists.
    moreVertical,
    edit,
    add,
    // The bill footer: who else looks, a device that went quiet, the ways to pay.
    eye,
    noSignal,
    payments,
    creditCard,
    // The schedule: a day that is closed, and the roles of a shift.
    busyCalendar,
    shield,
    school,
    supportAgent,
};

// A venue icon: a drawn glyph or one of the kit's SVG icons.
using LodanIcon = std::variant<LodanGlyph, LodanIconName>;

// A drawn glyph's strokes are `stroke` wide on its 24-unit grid; small glyphs take a heavier one.
void paintLodanIcon(
    QPainter& painter, const LodanIcon& icon, const QRectF& box, const QColor& color, qreal stroke = 1.8);

// An icon of a fixed square size in one colour.
class LodanIconWidget : public QWidget {
    Q_OBJECT
public:
    LodanIconWidget(LodanIcon icon, qreal size, QColor color, QWidget* parent = nullptr);
    void setColor(const QColor& color);
    LodanIcon icon() const { return m_icon; }
    QColor color() const { return m_color; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LodanIcon m_icon;
    qreal m_size;
    QColor m_color;
};

} // namespace kit
