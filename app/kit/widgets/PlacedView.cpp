/*
 * Runs a builder from the constructor when a parent is given, else on a ParentChange that finds a
 * parent and no view yet.
 */
#include "kit/widgets/PlacedView.h"

#include <QEvent>
#include <QVBoxLayout>

PlacedView::PlacedView(Build build, const QString& key, QWidget* parent)
    : QWidget(parent)
    , m_build(std::move(build))
{
    setObjectName(key);
    // Must exist before buildNow, which adds the view to it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (parent)
        buildNow();
}

bool PlacedView::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange && parentWidget() && !m_view)
        buildNow();
    return QWidget::event(event);
}

void PlacedView::buildNow()
{
    if (!m_build)
        return;
    m_view = m_build(this);
    layout()->addWidget(m_view);
}
