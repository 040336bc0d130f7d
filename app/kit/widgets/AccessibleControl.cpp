/*
 * Links a widget's AccessibleControl part to Qt's accessibility tree. Constructing the first
 * control installs a factory; when Qt asks for a widget's interface, the factory finds the part by
 * a cross-cast and returns a node that forwards role, name, state and actions to it. The node
 * falls back to plain widget behaviour where the part is gone.
 */
#include "kit/widgets/AccessibleControl.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace kit {

namespace {

class AccessibleControlNode : public QAccessibleWidget {
public:
    explicit AccessibleControlNode(QWidget* widget)
        : QAccessibleWidget(widget)
    {
    }

    QAccessible::Role role() const override
    {
        const AccessibleControl* c = control();
        return c ? c->accessibleRole() : QAccessibleWidget::role();
    }

    // The fallback name stands in for an empty Name alone; other kinds of text pass through
    // unchanged.
    QString text(QAccessible::Text t) const override
    {
        QString value = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && value.isEmpty())
            if (const AccessibleControl* c = control())
                value = c->accessibleFallbackName();
        return value;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const AccessibleControl* c = control();
        if (const std::optional<bool> checked = c ? c->accessibleChecked() : std::nullopt) {
            s.checkable = true;
            s.checked = *checked;
        }
        return s;
    }

    // A disabled or unpressable control offers the base actions alone. Toggle is added when there
    // is a checked state, even if that state is false.
    QStringList actionNames() const override
    {
        const AccessibleControl* c = control();
        if (!c || !c->accessiblePressable() || !widget()->isEnabled())
            return QAccessibleWidget::actionNames();
        QStringList names { pressAction() };
        if (c->accessibleChecked())
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        AccessibleControl* c = control();
        if (c && c->accessiblePressable() && (name == pressAction() || name == toggleAction())) {
            // A press on a disabled control is swallowed here, not handed to the base class.
            if (widget()->isEnabled())
                c->accessiblePress();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    // Asked anew each time: while the widget is being destroyed its control part is gone already.
    AccessibleControl* control() const { return dynamic_cast<AccessibleControl*>(object()); }
};

// Null tells Qt that this factory has no node for the object, so others can be tried.
QAccessibleInterface* accessibleControlNode(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (dynamic_cast<AccessibleControl*>(widget))
        return new AccessibleControlNode(widget);
    return nullptr;
}

void installFactory()
{
    // Before the first node of such a control is asked for.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleControlNode);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

AccessibleControl::AccessibleControl()
{
    installFactory();
}

void announceCheckedChange(QWidget* control)
{
    if (!control || !QAccessible::isActive())
        return;
    // The bit marks which state changed, not its new value. The value is read from the node's
    // state(), so the control must already have changed when this is called.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(control, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace kit
