#pragma once

#include <QWidget>

class QVariantAnimation;

namespace kit {

// The on/off indicator; its caller handles the tap. A change of value slides the thumb and blends
// the colours over 170 ms.
class LodanSwitch : public QWidget {
    Q_OBJECT
public:
    explicit LodanSwitch(bool value, QWidget* parent = nullptr);

    bool value() const { return m_value; }
    void setValue(bool value);
    QWidget* track() const { return m_track; }
    QWidget* thumb() const { return m_thumb; }
    // 0 off, 1 on; in between while animating.
    qreal position() const { return m_position; }

    QSize sizeHint() const override { return { 46, 26 }; }

private:
    void apply(qreal position);

    bool m_value;
    qreal m_position;
    QWidget* m_track;
    QWidget* m_thumb;
    QVariantAnimation* m_animation;
};

} // namespace kit
