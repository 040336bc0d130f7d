/*
 * Turns mouse drags into strokes held by the controller and shows them from a cached image. A
 * press or move calls the controller's free functions, which swap in a new stroke list and emit
 * signals; the drawing hangs on those signals, not on the mouse handlers. A point added to the
 * current stroke costs one line on the image, while a new stroke, a clear, a resize or a new ink
 * colour goes through the full redraw. Painting the widget then just copies the exposed part of
 * the image.
 */
#include "kiosk/entrance/QuarnSignaturePad.h"

#include "kiosk/entrance/SignaturePadController.h"
#include "kit/paint/SignaturePainter.h"
#include "kit/theme/ThemeContext.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Pen width of a new segment, and also the margin repainted around it.
constexpr qreal kInk = 3;

} // namespace

QuarnSignaturePad::QuarnSignaturePad(QuarnSignaturePadController* controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setObjectName(QStringLiteral("quarn_entrance_signature"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_AcceptTouchEvents);
    connect(controller, &QuarnSignaturePadController::changed, this, [this] {
        // An extension was drawn already; anything else (a new stroke, a clear) redraws the whole.
        if (!m_dragging || m_controller->strokes()->isEmpty() || m_controller->strokes()->last().size() == 1)
            renderAll();
    });
    // The controller emits extended before changed, so the segment is on the picture by the time
    // the handler above decides against a full redraw.
    connect(controller, &QuarnSignaturePadController::extended, this, &QuarnSignaturePad::renderLastSegment);
}

void QuarnSignaturePad::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The controller clamps points to this size and emits nothing when it is set, hence the
    // explicit redraw after it.
    m_controller->setPadSize(QSizeF(size()));
    renderAll();
}

void QuarnSignaturePad::renderAll()
{
    const kit::VenueSignaturePainter painter { m_controller->strokes(), kit::zelmorColorsOf(this).text,
        std::nullopt };
    // The image is in device pixels: at ratio 1.5 a 400 × 200 pad gets 600 × 300, and the ratio
    // set on it lets painting use widget coordinates.
    const qreal ratio = devicePixelRatioF();
    // The picture stays while it shows these strokes in this colour at this size.
    if (!m_picture.isNull() && m_picture.size() == size() * ratio && m_painted
        && !painter.shouldRepaint(*m_painted))
        return;
    ++m_fullRepaints;
    m_painted = painter;
    m_picture = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    m_picture.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised pixels.
    m_picture.fill(Qt::transparent);
    QPainter p(&m_picture);
    painter.paint(p, QSizeF(size()));
    update();
}

void QuarnSignaturePad::changeEvent(QEvent* event)
{
    // A new theme may bring another ink colour.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        renderAll();
    QWidget::changeEvent(event);
}

void QuarnSignaturePad::renderLastSegment()
{
    const auto strokes = m_controller->strokes();
    if (strokes->isEmpty() || strokes->last().size() < 2 || m_picture.isNull())
        return;
    const QList<QPointF>& stroke = strokes->last();
    const QPointF from = stroke[stroke.size() - 2];
    const QPointF to = stroke.last();
    QPainter p(&m_picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kit::zelmorColorsOf(this).text, kInk, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    // The picture now shows these strokes.
    if (m_painted)
        m_painted->strokes = strokes;
    // A drag to the left or up gives a negative size, so the rectangle is normalized first: (50,
    // 40) to (45, 42) repaints x 42 to 53 and y 37 to 45.
    update(QRectF(from, to).normalized().adjusted(-kInk, -kInk, kInk, kInk).toAlignedRect());
}

void QuarnSignaturePad::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // The source rectangle is in image pixels: at ratio 2, an exposed 30 × 40 at (10, 20) reads 60
    // × 80 at (20, 40).
    p.drawImage(event->rect(), m_picture,
        QRectF(QPointF(event->rect().topLeft()) * m_picture.devicePixelRatio(),
            QSizeF(event->rect().size()) * m_picture.devicePixelRatio()));
}

void QuarnSignaturePad::mousePressEvent(QMouseEvent* event)
{
    if (!m_enabled || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    beginSignatureStroke(*m_controller, event->position());
    event->accept();
}

void QuarnSignaturePad::mouseMoveEvent(QMouseEvent* event)
{
    // For a move, Qt reports held buttons in buttons(); button() is empty then.
    if (!m_enabled || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    extendSignatureStroke(*m_controller, event->position());
    event->accept();
}

void QuarnSignaturePad::mouseReleaseEvent(QMouseEvent* event)
{
    // The end of a drag adds nothing; the next press begins a new stroke.
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}
