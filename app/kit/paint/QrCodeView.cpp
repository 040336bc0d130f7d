/*
 * Encodes the payload once, at construction, and paints the modules as black rectangles on a white
 * square of fixed size. The on-screen paint event and the off-screen render share draw, which
 * works in device pixels. Each caller therefore hands it a painter whose unit is one device pixel.
 */
#include "kit/paint/QrCodeView.h"

#include <QPainter>

namespace kit {

QrCodeView::QrCodeView(const QString& payload, int side, int margin, QWidget* parent)
    : QWidget(parent)
    , m_matrix(encodeCodeQr(payload))
    , m_side(side)
    , m_margin(margin)
{
    setFixedSize(sizeHint());
}

void QrCodeView::draw(QPainter& painter, qreal devicePixelRatio) const
{
    const int whole = qRound((m_side + 2 * m_margin) * devicePixelRatio);
    painter.fillRect(QRect(0, 0, whole, whole), Qt::white);
    if (m_matrix.width <= 0)
        return;
    // In device pixels: each module's edges are rounded from one grid, so neighbours meet without
    // a gap or an overlap, and nothing is smoothed.
    const qreal origin = m_margin * devicePixelRatio;
    // Modules may differ by a pixel in width: side 100, margin 10, ratio 1 and 21 modules give
    // about 4.76 each, so the edges fall at 10, 15, 20 and 24.
    const qreal module = m_side * devicePixelRatio / m_matrix.width;
    const auto edge = [&](int index) { return qRound(origin + index * module); };
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int y = 0; y < m_matrix.width; ++y)
        for (int x = 0; x < m_matrix.width; ++x)
            if (m_matrix.isDark(x, y))
                painter.fillRect(
                    QRect(QPoint(edge(x), edge(y)), QPoint(edge(x + 1) - 1, edge(y + 1) - 1)), Qt::black);
}

QImage QrCodeView::render(qreal devicePixelRatio) const
{
    const int whole = qRound((m_side + 2 * m_margin) * devicePixelRatio);
    QImage image(whole, whole, QImage::Format_RGB32);
    QPainter painter(&image);
    draw(painter, devicePixelRatio);
    painter.end();
    // Set after painting: a ratio set earlier would make the painter scale by it too, on top of
    // the device pixels draw already uses.
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

void QrCodeView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    // Cancels the widget painter's own scaling to device pixels.
    painter.scale(1 / ratio, 1 / ratio);
    draw(painter, ratio);
}

} // namespace kit
