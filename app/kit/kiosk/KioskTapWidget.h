#pragma once

#include "kit/widgets/AccessibleControl.h"

#include <QWidget>

namespace kit {

// Opacity of a kiosk control that has no action to call.
inline constexpr qreal kDisabledControlOpacity = 0.55;

// A custom-drawn control that reacts to a tap (click, or Space / Enter when focused) with a
// hover and press tint in place of a ripple. Disabled controls take no taps. Assistive technology
// reads it as a button whose press is a tap, unless a kind of control says otherwise.
class KioskTapWidget : public QWidget, public AccessibleControl {
    Q_OBJECT
public:
    explicit KioskTapWidget(QWidget* parent = nullptr);

    bool isHovered() const { return m_hovered; }
    bool isPressed() const { return m_pressed; }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    void accessiblePress() override;

protected:
    // The area that takes taps, in widget coordinates; the whole widget by default.
    virtual QRectF tapArea() const { return rect(); }
    virtual void tapped() = 0;
    // Tint over the tap area for the current hover and press state, in the text colour.
    void paintTapTint(QPainter& painter, const QColor& textColor, qreal radius) const;

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool m_hovered = false;
    bool m_pressed = false;
};

} // namespace kit
