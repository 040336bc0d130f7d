/*
 * Walks the accessibility tree from the window down, depth first, and gathers the faults in one
 * list handed through the recursion. For each shown node it first decides whether the node is a
 * control, from its focus, cursor, actions and role, and then holds its name, role, actions and
 * description to the rules for that. Controls are judged more strictly than plain text, which may
 * go without a name. looksLikeKey and doingActions serve the walk and can be called on their own.
 */
#include "support/AccessibilityAudit.h"

#include <QAbstractScrollArea>
#include <QAccessibleActionInterface>
#include <QRegularExpression>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// What a node that takes a click or the focus may be read as.
bool rolesSayWhatItDoes(QAccessible::Role role)
{
    // A role not listed counts as a fault on a control, so a clickable label that is read as
    // static text is reported.
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PageTab:
    case QAccessible::ComboBox:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::Link:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ScrollBar:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::Cell:
    case QAccessible::MenuItem:
    case QAccessible::PageTabList:
    case QAccessible::Dialog:
    case QAccessible::Window:
        return true;
    default:
        return false;
    }
}

// Narrower than the list above: these roles promise a press, so such a node is a control even
// without focus or hand cursor, and must offer an action while enabled.
bool isPressRole(QAccessible::Role role)
{
    return role == QAccessible::Button || role == QAccessible::CheckBox || role == QAccessible::RadioButton
        || role == QAccessible::PageTab || role == QAccessible::ButtonMenu;
}

// Climbs to the nearest window and puts each parent in front, so the outermost comes first. An
// object without a name appears under its class name.
QString pathOf(QObject* object)
{
    QStringList keys;
    for (QObject* o = object; o; o = o->parent()) {
        const QString key = o->objectName();
        keys.prepend(key.isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : key);
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow())
            break;
    }
    return keys.join(u'/');
}

// In hexadecimal, as Qt's header writes the roles: a button is 2b.
QString roleName(QAccessible::Role role)
{
    return QString::number(int(role), 16);
}

void walk(QAccessibleInterface* node, QStringList& faults, int depth)
{
    // The depth limit ends the recursion even if a tree leads back into itself; deeper nodes are
    // not read. A null root simply yields no faults.
    if (!node || !node->isValid() || depth > 80)
        return;
    const QAccessible::State state = node->state();
    // Returning here skips the children too, so nothing inside a hidden part is judged.
    if (state.invisible)
        return;
    auto* widget = qobject_cast<QWidget*>(node->object());
    if (widget && !widget->isVisible())
        return;

    const QAccessible::Role role = node->role();
    const QString name = node->text(QAccessible::Name).trimmed();
    const QString description = node->text(QAccessible::Description).trimmed();
    const QStringList actions = doingActions(node);
    // A scroll area takes the focus to scroll; it is a container, read through what it holds.
    const bool container = widget && qobject_cast<QAbstractScrollArea*>(widget)
        && (role == QAccessible::Client || role == QAccessible::ScrollBar);
    // The cursor must be set on the widget itself. cursor() also reports one inherited from a
    // parent, and without the attribute test each child of a clickable card would count as
    // clickable.
    const bool pointable = widget && widget->isEnabled() && widget->testAttribute(Qt::WA_SetCursor)
        && widget->cursor().shape() == Qt::PointingHandCursor
        && !widget->testAttribute(Qt::WA_TransparentForMouseEvents);
    // Both sides must agree: the node says it can take the focus and the widget's policy allows
    // it.
    const bool focusable = state.focusable && widget && widget->focusPolicy() != Qt::NoFocus;
    const bool control = !container && (focusable || pointable || !actions.isEmpty() || isPressRole(role));
    // A table's cell has no object of its own: it is found through its table.
    QAccessibleInterface* holder = node;
    // Climbs to the nearest node with an object to get a path; the cell's value is then added to
    // tell it from its neighbours.
    while (holder && !holder->object())
        holder = holder->parent();
    QString where = holder ? pathOf(holder->object()) : QString();
    if (holder != node)
        where += u" cell \"%1\""_s.arg(node->text(QAccessible::Value));
    const auto fault = [&](const QString& what) {
        faults << u"%1 [role %2, name \"%3\"]: %4"_s.arg(where, roleName(role), name, what);
    };

    // Windows and dialogs may take the focus but are not held to the rules for controls.
    if (control && role != QAccessible::Window && role != QAccessible::Dialog) {
        // An empty cell of a table is data: nothing to say.
        if (name.isEmpty() && role != QAccessible::Cell)
            fault(u"no name"_s);
        else if ((widget && name == widget->objectName()) || looksLikeKey(name))
            fault(u"the name is a key"_s);
        // A text that takes the focus only is there to be selected and copied.
        const bool selectableText = role == QAccessible::StaticText && !pointable && actions.isEmpty();
        if (!rolesSayWhatItDoes(role) && !selectableText)
            fault(u"takes a click or the focus but is read as a thing that does neither"_s);
        // A disabled button may lack an action; an enabled one must have something a screen reader
        // can trigger.
        if (isPressRole(role) && widget && widget->isEnabled() && actions.isEmpty())
            fault(u"a button that cannot be pressed"_s);
    }
    // Plain text is at fault only when it reads as a key. Controls are left out, as their names
    // are judged above.
    if (!name.isEmpty() && looksLikeKey(name) && !control)
        fault(u"reads a key aloud"_s);
    // Applies to controls and plain text alike; an empty description is allowed.
    if (!description.isEmpty()
        && (looksLikeKey(description) || (widget && description == widget->objectName())))
        fault(u"the description \"%1\" is a key"_s.arg(description));

    // Children are read even when their parent has a fault, so one run reports them all.
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), faults, depth + 1);
}

} // namespace

bool looksLikeKey(const QString& text)
{
    // Needs at least one hyphen or underscore between lower-case parts: "venue-pay-cash" matches,
    // "cash" and "pay cash" do not.
    static const QRegularExpression key(uR"(^[a-z][a-z0-9]*([_\-][a-z0-9]+)+$)"_s);
    // A capitalised type, a dot and a lower-case member, as in "LodanAlertKind.error".
    static const QRegularExpression member(uR"(^[A-Z][A-Za-z]+\.[a-z][A-Za-z]*$)"_s);
    // Compared whole and with case: "on" is a key, "On" is not.
    static const QStringList words { u"on"_s, u"off"_s, u"true"_s, u"false"_s, u"selected"_s, u"heading"_s };
    const QString t = text.trimmed();
    return key.match(t).hasMatch() || member.match(t).hasMatch() || words.contains(t);
}

QStringList doingActions(QAccessibleInterface* node)
{
    QStringList out;
    // A node without an action interface gives an empty list. Other actions, such as setting the
    // focus, are left out, because walk() takes a non-empty list as proof of a control.
    if (QAccessibleActionInterface* actions = node->actionInterface())
        for (const QString& a : actions->actionNames())
            if (a == QAccessibleActionInterface::pressAction()
                || a == QAccessibleActionInterface::toggleAction()
                || a == QAccessibleActionInterface::showMenuAction())
                out << a;
    return out;
}

QStringList accessibilityFaults(QWidget* window)
{
    QStringList faults;
    walk(QAccessible::queryAccessibleInterface(window), faults, 0);
    return faults;
}
