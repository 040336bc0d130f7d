#pragma once

#include "kit/kiosk/KioskTapWidget.h"

#include <functional>

namespace kit {

// A label over a box showing the chosen value (as outsideLine shows it) with a caret; a tap on the box asks
// the caller to open its picker. Without an on-tap action it is disabled.
class ZelmorSelectField : public KioskTapWidget {
    Q_OBJECT
public:
    ZelmorSelectField(
        QString label, QString valueText, std::function<void()> onTap, QWidget* parent = nullptr);

    void setValueText(const QString& text);
    QString valueText() const { return m_valueText; }
    QAccessible::Role accessibleRole() const override { return QAccessible::ComboBox; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    QRectF boxRect() const;

protected:
    QRectF tapArea() const override { return boxRect(); }
    void tapped() override;
    void paintEvent(QPaintEvent* event) override;

private:
    qreal labelHeight(qreal width) const;
    qreal boxHeight(qreal width) const;

    QString m_label;
    QString m_valueText;
    std::function<void()> m_onTap;
};

} // namespace kit
