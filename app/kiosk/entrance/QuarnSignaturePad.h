#pragma once

#include "kit/paint/SignaturePainter.h"

#include <QImage>
#include <QWidget>

#include <optional>

class QuarnSignaturePadController;

// The pad a visitor signs on with a finger or the mouse. It takes all the space it is given and
// tells the controller its size at every layout; while enabled, a drag draws a stroke. New points
// are drawn onto a kept picture, so a long signature does not slow the pen down.
class QuarnSignaturePad : public QWidget {
    Q_OBJECT
public:
    QuarnSignaturePad(QuarnSignaturePadController* controller, QWidget* parent);

    void setDrawingEnabled(bool enabled) { m_enabled = enabled; }
    bool drawingEnabled() const { return m_enabled; }
    // How many times the whole drawing was painted again (after a clear, a new size or ink).
    int fullRepaints() const { return m_fullRepaints; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void renderAll();
    void renderLastSegment();

    QuarnSignaturePadController* m_controller;
    QImage m_picture;
    // What the picture was drawn from; asked whether a new painter must draw it again.
    std::optional<kit::VenueSignaturePainter> m_painted;
    bool m_enabled = true;
    bool m_dragging = false;
    int m_fullRepaints = 0;
};
