#pragma once

#include "kit/paint/CodeQrMatrix.h"

#include <QImage>
#include <QWidget>

namespace kit {

// A QR code drawn from its module matrix on a white square: `side` logical pixels of code inside
// a white margin (the quiet zone) of `margin`. Every module is a rectangle on device-pixel edges,
// so the code stays sharp at any scale.
class QrCodeView : public QWidget {
    Q_OBJECT
public:
    QrCodeView(const QString& payload, int side, int margin, QWidget* parent = nullptr);

    const CodeQrMatrix& matrix() const { return m_matrix; }
    // The whole square, margin included, as drawn at that device pixel ratio.
    QImage render(qreal devicePixelRatio) const;
    QSize sizeHint() const override { return { m_side + 2 * m_margin, m_side + 2 * m_margin }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void draw(QPainter& painter, qreal devicePixelRatio) const;

    CodeQrMatrix m_matrix;
    int m_side;
    int m_margin;
};

} // namespace kit
