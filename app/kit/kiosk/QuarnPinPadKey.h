#pragma once

#include "kit/kiosk/KioskTapWidget.h"

#include <functional>

namespace kit {

// One key of the station's PIN pad: 72 × 68 with 6 of space on either side. A digit key sits on
// the surface with a border; a secondary key (cancel, back) is bare. Without an action the key
// is disabled and its label muted.
class QuarnPinPadKey : public KioskTapWidget {
    Q_OBJECT
public:
    static constexpr int keyWidth = 72;
    static constexpr int keyHeight = 68;
    static constexpr int sideSpace = 6;

    QuarnPinPadKey(
        QString label, QString key, std::function<void()> onPress, bool secondary, QWidget* parent = nullptr);

    void setAction(std::function<void()> onPress);
    bool hasAction() const { return bool(m_onPress); }
    bool isSecondary() const { return m_secondary; }
    QString label() const { return m_label; }
    // Runs the action, as a tap does.
    void press();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    QRectF tapArea() const override;
    void tapped() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    std::function<void()> m_onPress;
    bool m_secondary;
};

} // namespace kit
