#pragma once

#include "core/records/VenueSignature.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QSizeF>

#include <memory>

using SignaturePadStrokes = QList<QList<QPointF>>;

// The strokes a visitor draws on the signature pad, in the pad's own coordinates, and the pad's
// size as last laid out. Listeners hear of every change. UI thread only.
class QuarnSignaturePadController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The strokes as one shared list; a change makes a new list, so a painter can compare by identity.
    std::shared_ptr<const SignaturePadStrokes> strokes() const { return m_strokes; }
    QSizeF padSize() const { return m_padSize; }
    void setPadSize(const QSizeF& size);

Q_SIGNALS:
    void changed();
    // A point was added to the last stroke (the pad draws only the new segment).
    void extended();

private:
    friend QPointF signaturePointAt(const QuarnSignaturePadController&, const QPointF&);
    friend void beginSignatureStroke(QuarnSignaturePadController&, const QPointF&);
    friend void extendSignatureStroke(QuarnSignaturePadController&, const QPointF&);
    friend void clearSignaturePad(QuarnSignaturePadController&);

    std::shared_ptr<const SignaturePadStrokes> m_strokes = std::make_shared<const SignaturePadStrokes>();
    QSizeF m_padSize { 0, 0 };
};

// The point for a position: x clamped into 0 … width, y into 0 … height of the pad.
QPointF signaturePointAt(const QuarnSignaturePadController& pad, const QPointF& position);
void beginSignatureStroke(QuarnSignaturePadController& pad, const QPointF& position);
// Adds to the last stroke, or begins one when there is none.
void extendSignatureStroke(QuarnSignaturePadController& pad, const QPointF& position);
void clearSignaturePad(QuarnSignaturePadController& pad);
// True when no stroke has two points or more (a tap alone is no signature).
bool isSignaturePadEmpty(const QuarnSignaturePadController& pad);
// The strokes of two points or more, time 0, on the pad's size rounded to whole pixels.
VenueSignature exportSignaturePad(const QuarnSignaturePadController& pad);
