/*
 * Keeps a subtree's theme matched to the width of the window around it. Events on the scope and a
 * filter on its window both lead to choose(), which sets a theme only when the layout class
 * changes.
 */
#include "kit/theme/LodanThemeScope.h"

#include "kit/theme/ThemeContext.h"

#include <QEvent>
#include <QVBoxLayout>

namespace kit {

LodanThemeScope::LodanThemeScope(QWidget* child, LodanThemeVariant variant, QWidget* parent)
    : QWidget(parent)
    , m_variant(variant)
    , m_child(child)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
    setAutoFillBackground(true);
    // Gives the child a theme before the first show; the width is checked again once the scope is
    // shown or gets a new parent.
    choose();
}

bool LodanThemeScope::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Show:
        watchWindow();
        choose();
        break;
    case QEvent::Resize:
        choose();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool LodanThemeScope::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        choose();
    return QWidget::eventFilter(watched, event);
}

void LodanThemeScope::watchWindow()
{
    QWidget* top = window();
    if (top == m_window)
        return;
    // The pointer is already null if the old window was destroyed. A scope that is its own window
    // needs no filter, as its resizes reach event().
    if (m_window && m_window != this)
        m_window->removeEventFilter(this);
    m_window = top;
    if (top != this)
        top->installEventFilter(this);
}

void LodanThemeScope::choose()
{
    const bool compact = isCompactWidth(window()->width());
    // Resizing within one layout class stops here, which spares the subtree a new style sheet for
    // each step of a drag. The null check lets the first call through.
    if (m_theme && compact == m_compact)
        return;
    m_compact = compact;
    m_theme = cachedLodanTheme(m_variant, compact);
    setWidgetTheme(this, m_theme);
}

} // namespace kit
