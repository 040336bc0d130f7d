#pragma once

#include <QDialog>

namespace kit {

// A modal dialog drawn inside its window over a dimmed barrier, as the kit's dialogs and sheets
// are: a tap on the barrier or Escape dismisses it (rejected).
class KitBarrierDialog : public QDialog {
    Q_OBJECT
public:
    // Without a window the barrier covers the screen.
    explicit KitBarrierDialog(QWidget* window);

    // The dialog's own surface; everything around it is barrier.
    QWidget* surface() const { return m_surface; }

protected:
    void setSurface(QWidget* surface);
    // Where the surface stands inside the barrier.
    virtual QRect surfaceGeometry() const = 0;
    void placeSurface();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_window;
    QWidget* m_surface = nullptr;
};

} // namespace kit
