#pragma once

#include "kit/widgets/AccessibleControl.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace kit {

class LodanSwitch;
class LodanText;

// A title, an optional subtitle and a switch; a tap, Enter or Space toggles it. Without
// on-changed it is disabled: 0.55 opacity, no taps, no keys, no focus. Assistive technology reads
// it as one check box named by the title, described by the subtitle.
class LodanSwitchRow : public QWidget, public AccessibleControl {
    Q_OBJECT
public:
    LodanSwitchRow(QString title, std::optional<QString> subtitle, bool value,
        std::function<void(bool)> onChanged, QWidget* parent = nullptr);

    void setValue(bool value);
    bool value() const { return m_value; }
    LodanSwitch* switchControl() const { return m_switch; }

    QAccessible::Role accessibleRole() const override { return QAccessible::CheckBox; }
    std::optional<bool> accessibleChecked() const override { return m_value; }
    void accessiblePress() override { toggle(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void toggle();
    void updateAccessibility();

    QString m_title;
    std::optional<QString> m_subtitle;
    bool m_value;
    std::function<void(bool)> m_onChanged;
    LodanSwitch* m_switch;
    bool m_pressed = false;
};

} // namespace kit
