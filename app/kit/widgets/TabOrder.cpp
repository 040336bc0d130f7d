#include "kit/widgets/TabOrder.h"

#include <QApplication>
#include <QLayout>
#include <QList>
#include <QScrollArea>
#include <QSet>
#include <QWidget>

namespace kit {

namespace {

// The widget that takes the keyboard when `w` is given it.
QWidget* focusTarget(QWidget* w)
{
    QWidget* target = w;
    while (QWidget* proxy = target->focusProxy())
        target = proxy;
    return target;
}

bool takesTab(QWidget* w)
{
    QWidget* target = focusTarget(w);
    return (target->focusPolicy() & Qt::TabFocus) && target->isVisible() && target->isEnabled();
}

// The controls of a root, each once, as the keyboard's targets, in the order the screen shows them.
class ShownOrder {
public:
    explicit ShownOrder(QWidget* root)
        : m_root(root)
    {
        m_seen.insert(root);
        descend(root);
    }

    const QList<QWidget*>& stops() const { return m_stops; }

private:
    void descend(QWidget* w)
    {
        if (QLayout* layout = w->layout())
            walk(layout);
        // A scroll area's content, overlays and anything else placed by hand.
        for (QObject* child : w->children())
            if (auto* c = qobject_cast<QWidget*>(child))
                visit(c);
    }

    void walk(QLayout* layout)
    {
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            if (QWidget* w = item->widget())
                visit(w);
            else if (QLayout* inner = item->layout())
                walk(inner);
        }
    }

    void visit(QWidget* w)
    {
        if (w->isWindow() || m_seen.contains(w) || !m_root->isAncestorOf(w) || !w->isVisible())
            return;
        m_seen.insert(w);
        // A field that hands the keyboard to its input stands where the field stands.
        QWidget* target = focusTarget(w);
        if (m_root->isAncestorOf(target) && takesTab(w) && !m_stops.contains(target))
            m_stops.append(target);
        descend(w);
    }

    QWidget* m_root;
    QSet<QWidget*> m_seen;
    QList<QWidget*> m_stops;
};

void giveTabFocus(QWidget* root, QWidget* w, bool next)
{
    w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    root->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    // Every scroll area on the way shows it, as Qt's own Tab does for the nearest.
    for (QWidget* up = w->parentWidget(); up && up != root->window(); up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up))
            area->ensureWidgetVisible(w);
}

} // namespace

bool moveTabFocusAsShown(QWidget* root, bool next, bool wrap)
{
    QWidget* focused = QApplication::focusWidget();
    if (!root || !focused || !root->isAncestorOf(focused))
        return false;
    const ShownOrder order(root);
    const QList<QWidget*>& stops = order.stops();
    const qsizetype at = stops.indexOf(focused);
    const qsizetype to = at < 0 ? (next ? 0 : stops.size() - 1) : at + (next ? 1 : -1);
    if (to >= 0 && to < stops.size()) {
        giveTabFocus(root, stops[to], next);
        return true;
    }
    if (!wrap) {
        // On to the first control outside the root that Qt's chain holds in that direction.
        for (QWidget* w = next ? focused->nextInFocusChain() : focused->previousInFocusChain();
             w && w != focused; w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
            if (w->window() == root->window() && w != root && !root->isAncestorOf(w) && !w->isWindow()
                && takesTab(w)) {
                giveTabFocus(root, focusTarget(w), next);
                return true;
            }
        }
    }
    if (stops.isEmpty())
        return false;
    giveTabFocus(root, next ? stops.first() : stops.last(), next);
    return true;
}

QWidget* firstTabStopIn(QWidget* root)
{
    if (!root)
        return nullptr;
    const ShownOrder order(root);
    return order.stops().value(0);
}

} // namespace kit
