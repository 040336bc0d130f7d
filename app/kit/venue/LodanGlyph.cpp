/*
 * Paints an icon into a box, either from an image rendered for a named icon or by stroking a glyph
 * with painter calls. paintLodanIcon() picks the path and, for a glyph, first maps the 24-unit
 * grid onto the box and sets pen and brush. paintGlyph() relies on that setup and leaves undoing
 * it to its caller. LodanIconWidget holds one icon, size and colour and paints through the same
 * function.
 */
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
    // The brush is off while glyphs are drawn, so a dot fills itself with the pen's colour. Save
    // and restore bring back the outline pen for the strokes that follow.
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
    // The error glyph turned upside down: here the dot sits above the bar, at 7.8, instead of
    // below it.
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
        // The size is in grid units and scales with the painter, so the letters are 12 pixels high
        // in font size when the icon is 48 wide. The changed font is undone by the restore in
        // paintLodanIcon().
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
    case LodanGlyph::flag:
        p.drawLine(QPointF(5, 21), QPointF(5, 3.5));
        p.drawPolyline(QPolygonF({ { 5, 4 }, { 19, 4 }, { 15.5, 8.75 }, { 19, 13.5 }, { 5, 13.5 } }));
        break;
    case LodanGlyph::power:
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // Starting at 120° and sweeping 300° ends at 60°, which leaves a 60° gap at the top for
        // the upright line.
        p.drawArc(QRectF(4, 4.5, 16, 16), 120 * 16, 300 * 16);
        p.drawLine(QPointF(12, 2.5), QPointF(12, 11));
        break;
    case LodanGlyph::people:
        p.drawEllipse(QPointF(9, 8), 3.5, 3.5);
        // Only the upper half of the ellipse is drawn, so the shoulders span y 13 to 19 although
        // the rectangle reaches down to 25.
        p.drawArc(QRectF(2.5, 13, 13, 12), 0, 180 * 16);
        p.drawEllipse(QPointF(16.5, 8.5), 2.8, 2.8);
        // Sweeps 150° rather than 180°, stopping short of the left end, where the front figure's
        // shoulders already are.
        p.drawArc(QRectF(14, 14, 8.5, 9), 0, 150 * 16);
        break;
    case LodanGlyph::weekCalendar:
        p.drawRoundedRect(QRectF(3.5, 5, 17, 15.5), 2, 2);
        p.drawLine(QPointF(3.5, 9.5), QPointF(20.5, 9.5));
        p.drawLine(QPointF(8, 3), QPointF(8, 6.5));
        p.drawLine(QPointF(16, 3), QPointF(16, 6.5));
        for (qreal x : { 7.5, 12.0, 16.5 }) {
            dot({ x, 13 });
            dot({ x, 17 });
        }
        break;
    case LodanGlyph::personCheck:
        p.drawEllipse(QPointF(10, 8), 4, 4);
        // Runs from 30° to 150°, an arc that is symmetric about the top of the ellipse.
        p.drawArc(QRectF(3, 14, 14, 13), 30 * 16, 120 * 16);
        p.drawPolyline(QPolygonF({ { 15, 15 }, { 17.5, 17.5 }, { 21.5, 13 } }));
        break;
    case LodanGlyph::summarySheet:
        p.drawRoundedRect(QRectF(5, 3, 14, 18), 1.5, 1.5);
        p.drawLine(QPointF(8.5, 8), QPointF(15.5, 8));
        p.drawLine(QPointF(8.5, 12), QPointF(15.5, 12));
        p.drawLine(QPointF(8.5, 16), QPointF(12.5, 16));
        break;
    case LodanGlyph::openBook: {
        // Both pages start and end on the spine at x 12 and are left open there, since the last
        // line draws the spine once for both. The right page mirrors the left with x replaced by
        // 24 - x, so a change to one needs the same change in the other.
        QPainterPath left;
        left.moveTo(12, 7);
        left.cubicTo(9.5, 5, 6, 4.5, 3, 5);
        left.lineTo(3, 18.5);
        left.cubicTo(6, 18, 9.5, 18.5, 12, 20.5);
        p.drawPath(left);
        QPainterPath right;
        right.moveTo(12, 7);
        right.cubicTo(14.5, 5, 18, 4.5, 21, 5);
        right.lineTo(21, 18.5);
        right.cubicTo(18, 18, 14.5, 18.5, 12, 20.5);
        p.drawPath(right);
        p.drawLine(QPointF(12, 7), QPointF(12, 20.5));
        break;
    }
    case LodanGlyph::priceTag: {
        QPainterPath tag;
        tag.moveTo(3.5, 4.5);
        tag.lineTo(11.5, 3.5);
        tag.lineTo(20.5, 12.5);
        tag.lineTo(12.5, 20.5);
        tag.lineTo(3.5, 11.5);
        tag.closeSubpath();
        p.drawPath(tag);
        p.drawEllipse(QPointF(8, 8), 1.4, 1.4);
        break;
    }
    case LodanGlyph::list:
        for (qreal y : { 6.0, 12.0, 18.0 }) {
            dot({ 4.5, y });
            p.drawLine(QPointF(8.5, y), QPointF(20, y));
        }
        break;
    case LodanGlyph::nameBadge:
        p.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
        p.drawEllipse(QPointF(8.5, 11), 2.2, 2.2);
        // The rectangle is 6 high but only its upper half shows, from y 14 to 17.
        p.drawArc(QRectF(5, 14, 7, 6), 0, 180 * 16);
        p.drawLine(QPointF(14, 10), QPointF(18, 10));
        p.drawLine(QPointF(14, 14), QPointF(18, 14));
        break;
    case LodanGlyph::gear: {
        p.drawEllipse(QPointF(12, 12), 3, 3);
        QPainterPath teeth;
        // Sixteen steps of 22.5° alternate between radius 9 and 6.8, giving eight teeth and eight
        // gaps. The start is turned back by half a step, so step 0 runs from -11.25° to 11.25° and
        // the first tooth points straight right.
        for (int i = 0; i < 16; ++i) {
            const qreal angle = i * M_PI / 8 - M_PI / 16;
            const qreal radius = (i % 2 == 0) ? 9 : 6.8;
            const QPointF a(12 + radius * std::cos(angle), 12 + radius * std::sin(angle));
            const QPointF b(
                12 + radius * std::cos(angle + M_PI / 8), 12 + radius * std::sin(angle + M_PI / 8));
            // A path starts at the origin by default, so the first point must be a move or a stray
            // line would run in from the corner.
            if (i == 0)
                teeth.moveTo(a);
            else
                teeth.lineTo(a);
            // Draws the flat top of a tooth or floor of a gap. The next step begins at the same
            // angle on the other radius, so its lineTo(a) forms the flank: from about (20.83,
            // 13.76) to (18.67, 13.33) after step 0.
            teeth.lineTo(b);
        }
        teeth.closeSubpath();
        p.drawPath(teeth);
        break;
    }
    case LodanGlyph::envelope:
        p.drawRoundedRect(QRectF(3, 5.5, 18, 13), 1.5, 1.5);
        p.drawPolyline(QPolygonF({ { 3.5, 6.5 }, { 12, 13 }, { 20.5, 6.5 } }));
        break;
    case LodanGlyph::padlock:
        p.drawRoundedRect(QRectF(4.5, 10.5, 15, 10.5), 2, 2);
        // The half circle ends at (8, 8) and (16, 8); the two lines below carry it down to the
        // body at y 10.5.
        p.drawArc(QRectF(8, 3, 8, 10), 0, 180 * 16);
        p.drawLine(QPointF(8, 8), QPointF(8, 10.5));
        p.drawLine(QPointF(16, 8), QPointF(16, 10.5));
        dot({ 12, 15.5 });
        break;
    case LodanGlyph::switchAccount:
        p.drawEllipse(QPointF(12, 8.5), 3.5, 3.5);
        p.drawArc(QRectF(5.5, 14, 13, 12), 20 * 16, 140 * 16);
        // A 50° piece at the lower left of a circle with radius 10. It begins just below the
        // corner of the arrowhead drawn next.
        p.drawArc(QRectF(2, 2, 20, 20), 200 * 16, 50 * 16);
        p.drawPolyline(QPolygonF({ { 2.5, 10 }, { 2.5, 13.5 }, { 5.5, 12.5 } }));
        break;
    case LodanGlyph::logout:
        p.drawPolyline(QPolygonF({ { 13, 4 }, { 4.5, 4 }, { 4.5, 20 }, { 13, 20 } }));
        p.drawLine(QPointF(10, 12), QPointF(20.5, 12));
        p.drawPolyline(QPolygonF({ { 16.5, 8 }, { 20.5, 12 }, { 16.5, 16 } }));
        break;
    case LodanGlyph::monitor:
        p.drawRoundedRect(QRectF(3, 4, 18, 12.5), 1.5, 1.5);
        p.drawLine(QPointF(12, 16.5), QPointF(12, 20));
        p.drawLine(QPointF(8, 20.5), QPointF(16, 20.5));
        break;
    case LodanGlyph::smartphone:
        p.drawRoundedRect(QRectF(6.5, 2.5, 11, 19), 2, 2);
        p.drawLine(QPointF(10.5, 18.5), QPointF(13.5, 18.5));
        break;
    case LodanGlyph::pinPad:
        // A three by three block of keys, with the single key of the bottom row added after the
        // loops.
        for (qreal y : { 5.0, 10.0, 15.0 })
            for (qreal x : { 7.0, 12.0, 17.0 })
                p.drawEllipse(QPointF(x, y), 1.5, 1.5);
        p.drawEllipse(QPointF(12, 20), 1.5, 1.5);
        break;
    case LodanGlyph::swapArrows:
        p.drawLine(QPointF(4, 8), QPointF(19, 8));
        p.drawPolyline(QPolygonF({ { 15.5, 4.5 }, { 19, 8 }, { 15.5, 11.5 } }));
        p.drawLine(QPointF(20, 16), QPointF(5, 16));
        p.drawPolyline(QPolygonF({ { 8.5, 12.5 }, { 5, 16 }, { 8.5, 19.5 } }));
        break;
    case LodanGlyph::doubleArrowLeft:
        // The same chevron twice, 6 units apart, so the tip of the second lines up with the open
        // ends of the first.
        p.drawPolyline(QPolygonF({ { 12, 6 }, { 6, 12 }, { 12, 18 } }));
        p.drawPolyline(QPolygonF({ { 18, 6 }, { 12, 12 }, { 18, 18 } }));
        break;
    case LodanGlyph::doubleArrowRight:
        p.drawPolyline(QPolygonF({ { 6, 6 }, { 12, 12 }, { 6, 18 } }));
        p.drawPolyline(QPolygonF({ { 12, 6 }, { 18, 12 }, { 12, 18 } }));
        break;
    case LodanGlyph::menu:
        p.drawLine(QPointF(4, 6.5), QPointF(20, 6.5));
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
        p.drawLine(QPointF(4, 17.5), QPointF(20, 17.5));
        break;
    case LodanGlyph::moreVertical:
        for (qreal y : { 5.5, 12.0, 18.5 }) {
            // Does by hand what dot() does, because these dots need radius 2 instead of 1.2.
            p.save();
            p.setPen(Qt::NoPen);
            p.setBrush(pen.color());
            p.drawEllipse(QPointF(12, y), 2, 2);
            p.restore();
        }
        break;
    case LodanGlyph::edit:
        // drawPolygon joins the last point to the first by itself, which drawPolyline would not.
        p.drawPolygon(QPolygonF({ { 4, 20 }, { 4.8, 15.8 }, { 15.5, 5.1 }, { 18.9, 8.5 }, { 8.2, 19.2 } }));
        p.drawLine(QPointF(13.2, 7.4), QPointF(16.6, 10.8));
        break;
    case LodanGlyph::add:
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case LodanGlyph::eye: {
        QPainterPath lids;
        lids.moveTo(2.5, 12);
        // A quadratic curve reaches only halfway to its control point here: with the ends at y 12
        // and the control at 2.5, the lid peaks at 7.25. The lower lid mirrors it at 16.75, so the
        // circle, from 8.8 to 15.2, fits between them.
        lids.quadTo(12, 2.5, 21.5, 12);
        lids.quadTo(12, 21.5, 2.5, 12);
        p.drawPath(lids);
        p.drawEllipse(QPointF(12, 12), 3.2, 3.2);
        break;
    }
    case LodanGlyph::noSignal:
        // The waves of a wireless signal, crossed out.
        p.drawArc(QRectF(2.5, 6, 19, 19), 45 * 16, 90 * 16);
        // Shares the centre (12, 15.5) with the arc above, at radius 6 instead of 9.5. Both run
        // from 45° to 135°, so the waves stay parallel.
        p.drawArc(QRectF(6, 9.5, 12, 12), 45 * 16, 90 * 16);
        dot({ 12, 18.5 });
        p.drawLine(QPointF(4, 4), QPointF(20, 20));
        break;
    case LodanGlyph::payments:
        p.drawRoundedRect(QRectF(2.5, 6.5, 19, 11), 1.5, 1.5);
        p.drawEllipse(QPointF(12, 12), 2.6, 2.6);
        // A line of a tenth of a unit shows as a round dot, because the pen has round caps and is
        // far wider than the line is long.
        p.drawLine(QPointF(5.5, 9.5), QPointF(5.5, 9.6));
        p.drawLine(QPointF(18.5, 14.5), QPointF(18.5, 14.6));
        break;
    case LodanGlyph::creditCard:
        p.drawRoundedRect(QRectF(2.5, 5.5, 19, 13), 2, 2);
        p.drawLine(QPointF(2.5, 9.5), QPointF(21.5, 9.5));
        p.drawLine(QPointF(6, 15), QPointF(10, 15));
        break;
    case LodanGlyph::busyCalendar:
        p.drawRoundedRect(QRectF(3.5, 5, 17, 15.5), 2, 2);
        p.drawLine(QPointF(3.5, 9.5), QPointF(20.5, 9.5));
        p.drawLine(QPointF(8, 3), QPointF(8, 6.5));
        p.drawLine(QPointF(16, 3), QPointF(16, 6.5));
        p.drawLine(QPointF(9.5, 12.5), QPointF(14.5, 17.5));
        p.drawLine(QPointF(14.5, 12.5), QPointF(9.5, 17.5));
        break;
    case LodanGlyph::shield: {
        QPainterPath path;
        path.moveTo(12, 2.5);
        path.lineTo(19.5, 5.5);
        path.lineTo(19.5, 11);
        // The two curves mirror each other about x 12 and meet at the bottom tip, so their control
        // points must be changed in pairs.
        path.cubicTo(19.5, 16, 16.2, 19.6, 12, 21.5);
        path.cubicTo(7.8, 19.6, 4.5, 16, 4.5, 11);
        path.lineTo(4.5, 5.5);
        path.closeSubpath();
        p.drawPath(path);
        break;
    }
    case LodanGlyph::school:
        p.drawPolygon(QPolygonF({ { 12, 3.5 }, { 22.5, 9 }, { 12, 14.5 }, { 1.5, 9 } }));
        p.drawPolyline(QPolygonF({ { 6, 11.5 }, { 6, 17 }, { 12, 20.5 }, { 18, 17 }, { 18, 11.5 } }));
        break;
    case LodanGlyph::supportAgent:
        // A headset: the band, the two ear pieces and the microphone.
        p.drawArc(QRectF(5, 4, 14, 14), 0, 180 * 16);
        // The ear pieces are centred on x 5 and 19, where the band's half circle ends at y 11.
        p.drawRoundedRect(QRectF(3, 11, 4, 7), 1.5, 1.5);
        p.drawRoundedRect(QRectF(17, 11, 4, 7), 1.5, 1.5);
        p.drawPolyline(QPolygonF({ { 19, 18 }, { 19, 20 }, { 13.5, 21 } }));
        break;
    }
}

} // namespace

// Fits a square icon to the shorter side of the box and centres it: in a box of 40 by 24 the icon
// is 24 wide with 8 free on each side. The stroke applies to drawn glyphs only; a named icon
// ignores it.
void paintLodanIcon(QPainter& p, const LodanIcon& icon, const QRectF& box, const QColor& color, qreal stroke)
{
    if (const auto* name = std::get_if<LodanIconName>(&icon)) {
        // A painter may have no device, and then a ratio of 1 is used. The image is drawn into a
        // rectangle in logical units, so its pixel count doesn't change the size on screen.
        const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1;
        const qreal side = qMin(box.width(), box.height());
        const QImage image = renderIcon(*name, side, color, dpr);
        p.drawImage(QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side)), image);
        return;
    }
    const qreal side = qMin(box.width(), box.height());
    // Everything set from here on, including what paintGlyph() changes, is dropped again by the
    // restore, so the caller's painter comes back as it was.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.center() - QPointF(side / 2, side / 2));
    // Must follow the translation, or the offset would be scaled as well. The pen scales too: at
    // side 48 a stroke of 1.8 becomes 3.6 wide, at side 12 only 0.9.
    p.scale(side / 24, side / 24);
    QPen pen(color, stroke);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    // Without this, a brush left by the caller would fill the circles and closed paths, which are
    // meant as outlines.
    p.setBrush(Qt::NoBrush);
    // LodanIcon has two alternatives and the named one has returned above, so the glyph is what
    // remains.
    paintGlyph(p, std::get<LodanGlyph>(icon));
    p.restore();
}

LodanIconWidget::LodanIconWidget(LodanIcon icon, qreal size, QColor color, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_size(size)
    , m_color(color)
{
    // sizeHint() reads m_size, which the initialiser list has already set.
    setFixedSize(sizeHint());
    // Lets clicks pass through to the widget underneath, so an icon placed on a button doesn't
    // swallow its taps.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LodanIconWidget::setColor(const QColor& color)
{
    m_color = color;
    update();
}

QSize LodanIconWidget::sizeHint() const
{
    // Rounds up so that a fractional size isn't cut off: 15.5 gives a widget of 16 by 16.
    const int s = int(std::ceil(m_size));
    return { s, s };
}

void LodanIconWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Uses the exact size rather than the widget's rounded one, so the icon keeps its requested
    // scale, starting from the top left corner.
    paintLodanIcon(p, m_icon, QRectF(0, 0, m_size, m_size), m_color);
}

} // namespace kit
