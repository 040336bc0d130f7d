#pragma once

#include <QAccessible>

#include <optional>

class QWidget;

namespace kit {

// What a widget the kit draws itself tells assistive technology: what it is, whether it is checked,
// and how it is pressed. A widget that derives from this (besides QWidget) is read as one node with
// that role, its accessible name (or, without one, the fallback name) and description, and, when it
// is pressable, a press (and, when checkable, a toggle) action that does what a click does.
class AccessibleControl {
public:
    AccessibleControl();
    virtual ~AccessibleControl() = default;

    virtual QAccessible::Role accessibleRole() const = 0;
    // Unset: the control is not checkable.
    virtual std::optional<bool> accessibleChecked() const { return std::nullopt; }
    // A text or a notice is read, not pressed.
    virtual bool accessiblePressable() const { return true; }
    // A press from assistive technology; does nothing while the control is disabled.
    virtual void accessiblePress() { }
    // The name read when the widget has no accessible name of its own (a text: what it says).
    virtual QString accessibleFallbackName() const { return {}; }
};

// Tells assistive technology that a control's checked state changed.
void announceCheckedChange(QWidget* control);

} // namespace kit
