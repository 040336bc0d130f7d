#pragma once

#include "kit/paint/CodeQrMatrix.h"

#include <QImage>
#include <QWidget>

// A one-time code's QR on a white square. The modules are whole device pixels, so the code stays
// sharp at any screen scale.
class VenueCodeQr : public QWidget {
    Q_OBJECT
public:
    VenueCodeQr(QString payload, QString key, int size = 160, QWidget* parent = nullptr);
    const QString& payload() const { return m_payload; }
    // The QR as drawn at `devicePixelRatio`, without the white box around it.
    QImage render(qreal devicePixelRatio) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_payload;
    CodeQrMatrix m_matrix;
    int m_size;
};
