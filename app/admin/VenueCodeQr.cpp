/*
 * Encodes the payload once at construction and paints the resulting matrix inside a white box.
 * Each paint renders a new image for the current device pixel ratio, so moving to a screen with
 * another scale needs no cached state to be dropped.
 */
#include "admin/VenueCodeQr.h"

#include <QPainter>

namespace {

constexpr int kPadding = 8;

} // namespace

VenueCodeQr::VenueCodeQr(QString payload, QString key, int size, QWidget* parent)
    : QWidget(parent)
    , m_payload(std::move(payload))
    , m_matrix(encodeCodeQr(m_payload))
    , m_size(size)
{
    setObjectName(key);
    // Fixed at the code plus padding on both sides: the default size of 160 gives a box of 176.
    setFixedSize(sizeHint());
    setAccessibleName(QStringLiteral("QR"));
}

QSize VenueCodeQr::sizeHint() const
{
    return { m_size + 2 * kPadding, m_size + 2 * kPadding };
}

// A matrix of width 0 yields a plain white image.
QImage VenueCodeQr::render(qreal devicePixelRatio) const
{
    const int side = qRound(m_size * devicePixelRatio);
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (m_matrix.width > 0) {
        // Whole device pixels per module; what is left over becomes an even white margin.
        const int module = qMax(1, side / m_matrix.width);
        // With size 160 at ratio 1.5 the side is 240; a matrix 29 wide gets modules of 8 pixels,
        // 232 in all, and an offset of 4.
        const int offset = (side - module * m_matrix.width) / 2;
        QPainter painter(&image);
        for (int y = 0; y < m_matrix.width; ++y)
            for (int x = 0; x < m_matrix.width; ++x)
                if (m_matrix.isDark(x, y))
                    painter.fillRect(offset + x * module, offset + y * module, module, module, Qt::black);
    }
    // Set after painting, so the loops above count in device pixels while the finished image is
    // drawn at m_size logical pixels.
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

void VenueCodeQr::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(QPoint(kPadding, kPadding), render(devicePixelRatioF()));
}
