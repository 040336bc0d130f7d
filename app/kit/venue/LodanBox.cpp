/*
 * Holds an optional child inside padding and asks the look function for fill, border and radius at
 * each paint, so a changed theme shows at the next repaint.
 */
#include "kit/venue/LodanBox.h"

#include "kit/venue/LodanStyle.h"

#include <QPainter>
#include <QVBoxLayout>

namespace kit {

LodanBox::LodanBox(LookOf look, QWidget* child, QMargins padding, QWidget* parent)
    : QWidget(parent)
    , m_look(std::move(look))
    , m_child(child)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(padding);
    m_layout->setSpacing(0);
    if (child)
        m_layout->addWidget(child);
}

void LodanBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const Look l = m_look(this);
    paintLodanBox(p, rect(), l.fill, l.border, l.radius);
}

} // namespace kit
