#include "kit/venue/LodanGlyph.h"

#include "kit/kiosk/IconCache.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kit {

namespace {

// Glyphs are drawn on a 24-unit grid, like the icon set they stand beside.
void paintGlyph(QPainter& p, LodanGlyph glyph)
{
    const QPen pen(p.pen());
    const auto dot = [&](QPointF c) {
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(pen.color());
        p.drawEllipse(c, 1.2, 1.2);
        p.restore();
    };
    switch (glyph) {
    case LodanGlyph::errorOutline:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(12, 7.5), QPointF(12, 13));
        dot({ 12, 16.3 });
        break;
    case LodanGlyph::warningTriangle: {
        QPainterPath path;
        path.moveTo(12, 3.5);
        path.lineTo(21.5, 20);
        path.lineTo(2.5, 20);
        path.closeSubpath();
        p.drawPath(path);
        p.drawLine(QPointF(12, 9.5), QPointF(12, 14));
        dot({ 12, 17 });
        break;
    }
    case LodanGlyph::infoOutline:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(12, 11), QPointF(12, 16.5));
        dot({ 12, 7.8 });
        break;
    case LodanGlyph::checkCircleOutline:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawPolyline(QPolygonF({ { 8, 12.3 }, { 10.8, 15 }, { 16, 9.5 } }));
        break;
    case LodanGlyph::removeCircleOutline:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(8, 12), QPointF(16, 12));
        break;
    case LodanGlyph::calendar:
        p.drawRoundedRect(QRectF(3.5, 5, 17, 15.5), 2, 2);
        p.drawLine(QPointF(3.5, 9.5), QPointF(20.5, 9.5));
        p.drawLine(QPointF(8, 3), QPointF(8, 6.5));
        p.drawLine(QPointF(16, 3), QPointF(16, 6.5));
        break;
    case LodanGlyph::search:
        p.drawEllipse(QPointF(10.5, 10.5), 6.5, 6.5);
        p.drawLine(QPointF(15.2, 15.2), QPointF(20.5, 20.5));
        break;
    case LodanGlyph::close:
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case LodanGlyph::expandMore:
        p.drawPolyline(QPolygonF({ { 7, 9.5 }, { 12, 14.5 }, { 17, 9.5 } }));
        break;
    case LodanGlyph::pdfOutline: {
        QPainterPath page;
        page.moveTo(5, 3);
        page.lineTo(14.5, 3);
        page.lineTo(19, 7.5);
        page.lineTo(19, 21);
        page.lineTo(5, 21);
        page.closeSubpath();
        p.drawPath(page);
        p.drawPolyline(QPolygonF({ { 14.5, 3 }, { 14.5, 7.5 }, { 19, 7.5 } }));
        QFont f = p.font();
        f.setPixelSize(6);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(5, 11, 14, 8), Qt::AlignCenter, QStringLiteral("PDF"));
        break;
    }
    case LodanGlyph::inbox:
        p.drawRoundedRect(QRectF(3.5, 4.5, 17, 15), 2, 2);
        p.drawPolyline(QPolygonF(
            { { 3.5, 13.5 }, { 8.5, 13.5 }, { 10, 16 }, { 14, 16 }, { 15.5, 13.5 }, { 20.5, 13.5 } }));
        break;
    }
}

} // namespace

void paintLodanIcon(QPainter& p, const LodanIcon& icon, const QRectF& box, const QColor& color)
{
    if (const auto* name = std::get_if<LodanIconName>(&icon)) {
        const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1;
        const qreal side = qMin(box.width(), box.height());
        const QImage image = renderIcon(*name, side, color, dpr);
        p.drawImage(QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side)), image);
        return;
    }
    const qreal side = qMin(box.width(), box.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.center() - QPointF(side / 2, side / 2));
    p.scale(side / 24, side / 24);
    QPen pen(color, 1.8);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    paintGlyph(p, std::get<LodanGlyph>(icon));
    p.restore();
}

LodanIconWidget::LodanIconWidget(LodanIcon icon, qreal size, QColor color, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_size(size)
    , m_color(color)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LodanIconWidget::setColor(const QColor& color)
{
    m_color = color;
    update();
}

QSize LodanIconWidget::sizeHint() const
{
    const int s = int(std::ceil(m_size));
    return { s, s };
}

void LodanIconWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintLodanIcon(p, m_icon, QRectF(0, 0, m_size, m_size), m_color);
}

} // namespace kit
