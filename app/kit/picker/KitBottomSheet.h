#pragma once

#include "kit/dialogs/KitBarrierDialog.h"

namespace kit {

// A modal sheet along the bottom of its window over the barrier; its content closes it with a
// value, a tap on the barrier or Escape dismisses it.
class KitBottomSheet : public KitBarrierDialog {
    Q_OBJECT
public:
    // heightFactor: the sheet's height as a part of the window's height.
    KitBottomSheet(QWidget* window, QWidget* content, QColor surface, qreal heightFactor);

    QWidget* sheet() const { return surface(); }
    QWidget* content() const { return m_content; }

protected:
    QRect surfaceGeometry() const override;

private:
    QWidget* m_content;
    qreal m_heightFactor;
};

} // namespace kit
