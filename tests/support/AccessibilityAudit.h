#pragma once

// Reads what a screen reader reads: the accessibility tree of a window, node by node, and names
// each control it could not use (an unnamed control, a name that is a key, a role that does not
// say what it does).

#include <QAccessible>
#include <QStringList>

class QWidget;

// Turns the accessibility of the program on while it lives (it starts off under test).
struct AccessibilityOn {
    AccessibilityOn() { QAccessible::setActive(true); }
    ~AccessibilityOn() { QAccessible::setActive(false); }
    AccessibilityOn(const AccessibilityOn&) = delete;
    AccessibilityOn& operator=(const AccessibilityOn&) = delete;
};

// One line per fault among the shown nodes under the window: the widget's path of keys, its role
// and name, and what is wrong.
QStringList accessibilityFaults(QWidget* window);

// Whether a text reads as a key of the program rather than words ("venue-pay-cash",
// "quarn_confirm_cancel", "LodanAlertKind.error", a bare "on").
bool looksLikeKey(const QString& text);

// The node's actions that do something (press, toggle, open a menu).
QStringList doingActions(QAccessibleInterface* node);
