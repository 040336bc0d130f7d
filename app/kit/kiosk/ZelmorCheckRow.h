#pragma once

#include "kit/kiosk/KioskTapWidget.h"

#include <functional>

namespace kit {

// A consent row: a check box and its label; a tap anywhere on the row flips the value. The row
// does not keep its own value: it reports the new one and shows what it is given. Without an
// on-changed action it is disabled.
class ZelmorCheckRow : public KioskTapWidget {
    Q_OBJECT
public:
    ZelmorCheckRow(QString label, bool value, std::function<void(bool)> onChanged, QWidget* parent = nullptr);

    bool value() const { return m_value; }
    void setValue(bool value);
    QString label() const { return m_label; }

    QAccessible::Role accessibleRole() const override { return QAccessible::CheckBox; }
    std::optional<bool> accessibleChecked() const override { return m_value; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Where the check box sits, for hit tests and drawing.
    QRectF checkBoxRect() const;

protected:
    void tapped() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    bool m_value;
    std::function<void(bool)> m_onChanged;
};

} // namespace kit
