#pragma once

#include "kit/kiosk/KioskTapWidget.h"
#include "kit/venue/LodanGlyph.h"

#include <functional>

class QVariantAnimation;

namespace kit {

// A small bordered button of the venue toolbars (printing). Without on-pressed it is disabled:
// drawn at 0.42 opacity, without hover colours and taking no taps.
class LodanToolbarButton : public KioskTapWidget {
    Q_OBJECT
public:
    LodanToolbarButton(QString label, std::function<void()> onPressed,
        LodanIcon icon = LodanGlyph::pdfOutline, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    // What a tap does, when enabled.
    void press();
    // 0 at rest, 1 hovered; in between while the colours blend.
    qreal hoverProgress() const { return m_hover; }
    QSize sizeHint() const override;

protected:
    void tapped() override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void animateTo(qreal target);

    QString m_label;
    std::function<void()> m_onPressed;
    LodanIcon m_icon;
    qreal m_hover = 0;
    QVariantAnimation* m_animation;
};

} // namespace kit
