/*
 * Keeps the signature as an immutable shared list that each edit replaces with a changed copy, so
 * whoever holds the old pointer keeps an unchanged snapshot. Points are clamped to the pad when
 * they are added; export later drops single taps and attaches the pad's size.
 */
#include "kiosk/entrance/SignaturePadController.h"

#include <cmath>

void QuarnSignaturePadController::setPadSize(const QSizeF& size)
{
    m_padSize = size;
}

QPointF signaturePointAt(const QuarnSignaturePadController& pad, const QPointF& position)
{
    // On a 400 × 200 pad, (-5, 250) becomes (0, 200). The inner qMax keeps the upper bound from
    // falling below 0, as qBound needs.
    return { qBound<qreal>(0, position.x(), qMax<qreal>(0, pad.m_padSize.width())),
        qBound<qreal>(0, position.y(), qMax<qreal>(0, pad.m_padSize.height())) };
}

void beginSignatureStroke(QuarnSignaturePadController& pad, const QPointF& position)
{
    auto next = std::make_shared<SignaturePadStrokes>(*pad.m_strokes);
    next->append(QList<QPointF> { signaturePointAt(pad, position) });
    // The new list is in place before the signal, because listeners read strokes() from their
    // slots.
    pad.m_strokes = std::move(next);
    Q_EMIT pad.changed();
}

void extendSignatureStroke(QuarnSignaturePadController& pad, const QPointF& position)
{
    if (pad.m_strokes->isEmpty()) {
        beginSignatureStroke(pad, position);
        return;
    }
    auto next = std::make_shared<SignaturePadStrokes>(*pad.m_strokes);
    next->last().append(signaturePointAt(pad, position));
    pad.m_strokes = std::move(next);
    // This order matters: the pad draws the segment on extended, then skips the full redraw on
    // changed.
    Q_EMIT pad.extended();
    Q_EMIT pad.changed();
}

void clearSignaturePad(QuarnSignaturePadController& pad)
{
    pad.m_strokes = std::make_shared<const SignaturePadStrokes>();
    Q_EMIT pad.changed();
}

bool isSignaturePadEmpty(const QuarnSignaturePadController& pad)
{
    for (const QList<QPointF>& stroke : *pad.strokes())
        if (stroke.size() >= 2)
            return false;
    return true;
}

VenueSignature exportSignaturePad(const QuarnSignaturePadController& pad)
{
    VenueSignature signature;
    for (const QList<QPointF>& stroke : *pad.strokes()) {
        if (stroke.size() < 2)
            continue;
        VenueSignatureStroke points;
        points.reserve(stroke.size());
        for (const QPointF& p : stroke)
            points.append({ p.x(), p.y(), 0 });
        signature.strokes.append(points);
    }
    // Halves away from zero.
    signature.width = std::round(pad.padSize().width());
    signature.height = std::round(pad.padSize().height());
    return signature;
}
