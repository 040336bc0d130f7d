#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>

#include <memory>
#include <optional>

class QPainter;

namespace kit {

using SignatureStrokes = QList<QList<QPointF>>;

// Signature strokes, scaled from the surface they were drawn on into the canvas.
struct VenueSignaturePainter {
    // Compared by identity: the owner hands over a new list whenever the strokes change.
    std::shared_ptr<const SignatureStrokes> strokes;
    QColor color;
    std::optional<QSizeF> recordedSize;

    void paint(QPainter& painter, const QSizeF& size) const;
    bool shouldRepaint(const VenueSignaturePainter& old) const;
    // The factor that fits the recorded surface into `size` without distortion; 1 without one.
    qreal scaleFor(const QSizeF& size) const;
};

} // namespace kit
