#pragma once

#include "kit/kiosk/KioskTapWidget.h"

#include <functional>

namespace kit {

// An option row of the kiosk picker sheet: its label (as outsideLine shows it), and a check mark
// when it is the current one. Without an on-tap action it is disabled.
class ZelmorButton : public KioskTapWidget {
    Q_OBJECT
public:
    ZelmorButton(QString label, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    bool isSelected() const { return m_selected; }

    // The row's look, shared with the picker's list, which paints its rows without a widget each.
    static int rowHeight(const QWidget* context, const QString& label, bool selected, int width);
    static void paintRow(
        QPainter& painter, const QWidget* context, const QRectF& rect, const QString& label, bool selected);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void tapped() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    bool m_selected;
    std::function<void()> m_onTap;
};

} // namespace kit
