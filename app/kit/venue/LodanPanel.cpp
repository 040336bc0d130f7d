/*
 * Draws a rounded surface with one child widget on it and a thin border on top. The panel paints
 * the fill, a second widget above the child paints the border, and each resize keeps the two
 * aligned and cuts the child to the rounded shape. Entering or leaving flips a flag and repaints
 * the border widget, which asks the panel for its colour.
 */
#include "kit/venue/LodanPanel.h"

#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kit {

namespace {

// The border, drawn over the child so that the clipped corners get an anti-aliased edge.
class PanelFrame : public QWidget {
public:
    explicit PanelFrame(LodanPanel* panel)
        : QWidget(panel)
        , m_panel(panel)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_panel->currentBorderColor(), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 13.5, 13.5);
    }

private:
    LodanPanel* m_panel;
};

} // namespace

LodanPanel::LodanPanel(QWidget* child, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
    , m_frame(new PanelFrame(this))
{
    setAttribute(Qt::WA_Hover);
    auto* layout = new QVBoxLayout(this);
    // One pixel on each side stays free for the border; the child's mask radius is therefore 14 -
    // 1 = 13.
    layout->setContentsMargins(1, 1, 1, 1);
    if (child)
        layout->addWidget(child);
    m_frame->raise();
}

QColor LodanPanel::currentBorderColor() const
{
    return m_hovered ? lodanColorsOf(this).borderStrong : zelmorColorsOf(this).border;
}

void LodanPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintLodanBox(p, rect(), zelmorColorsOf(this).surface, {}, 14);
}

void LodanPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_frame->setGeometry(rect());
    m_frame->raise();
    if (m_child) {
        QPainterPath path;
        path.addRoundedRect(QRectF(0, 0, m_child->width(), m_child->height()), 13, 13);
        m_child->setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
}

void LodanPanel::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    m_frame->update();
    QWidget::enterEvent(event);
}

void LodanPanel::leaveEvent(QEvent* event)
{
    m_hovered = false;
    m_frame->update();
    QWidget::leaveEvent(event);
}

} // namespace kit
