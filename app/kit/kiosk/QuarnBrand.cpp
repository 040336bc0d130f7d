/*
 * Draws the brand logo from an SVG resource and a spinner that turns on a timer. The logo derives
 * its height and its drawing rectangle from the SVG's view box, so its proportions hold at any
 * size. The spinner's timer advances a step counter and paintEvent computes the whole arc from
 * that counter. The two build functions return widgets without a parent, so the caller must place
 * or delete them.
 */
#include "kit/kiosk/QuarnBrand.h"

#include "kit/theme/ThemeContext.h"

#include <QGridLayout>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

#include <cmath>

namespace kit {

QuarnLogo::QuarnLogo(QWidget* parent)
    : QWidget(parent)
    , m_renderer(new QSvgRenderer(QString::fromLatin1(kQuarnLogoResource), this))
{
    setObjectName(QStringLiteral("quarn_logo"));
    setAccessibleName(QStringLiteral("Zelmor Quarn"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QuarnLogo::~QuarnLogo() = default;

int QuarnLogo::heightForWidth(int width) const
{
    const QSizeF box = m_renderer->viewBoxF().size();
    // Without a usable view box there is no ratio, and the division below would be by zero.
    if (box.isEmpty())
        return 0;
    // With a view box of 720 by 180, a width of 300 gives height 75, while 500 is capped at 360
    // and gives 90.
    const qreal w = qMin<qreal>(width, kQuarnLogoMaxWidth);
    return int(std::ceil(w * box.height() / box.width()));
}

QSize QuarnLogo::sizeHint() const
{
    return { int(kQuarnLogoMaxWidth), heightForWidth(int(kQuarnLogoMaxWidth)) };
}

QRectF QuarnLogo::drawingRect() const
{
    QSizeF box = m_renderer->viewBoxF().size();
    if (box.isEmpty())
        return {};
    box.scale(qMin<qreal>(width(), kQuarnLogoMaxWidth), height(), Qt::KeepAspectRatio);
    return { (width() - box.width()) / 2, (height() - box.height()) / 2, box.width(), box.height() };
}

void QuarnLogo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    m_renderer->render(&p, drawingRect());
}

QuarnSpinner::QuarnSpinner(QWidget* parent, int size, qreal stroke)
    : QWidget(parent)
    , m_timer(new QTimer(this))
    , m_size(size)
    , m_stroke(stroke)
{
    setFixedSize(size, size);
    m_timer->setInterval(16);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // 90 steps of 16 ms make the 1440 ms turn. The counter survives hiding, so the arc resumes
        // where it stopped.
        m_step = (m_step + 1) % 90;
        update();
    });
}

void QuarnSpinner::paintEvent(QPaintEvent*)
{
    const ZelmorColors c = zelmorColorsOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = m_stroke;
    // The pen is centred on the path, so insetting by half the stroke keeps the whole line inside
    // the widget.
    const QRectF r = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    p.setPen(QPen(c.accent, stroke, Qt::SolidLine, Qt::FlatCap));
    // The arc grows and shrinks while it turns, once around per 1.44 s.
    const qreal phase = m_step / 90.0;
    // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. The arc starts
    // at twelve and the falling value turns it clockwise.
    const int start = int(90 * 16 - phase * 360 * 16);
    // The length swings between 40 and 270 degrees: step 0 gives 40, step 45 gives 40 + 230 = 270.
    // The cosine is back at its first value after a full turn, so the wrap to step 0 shows no
    // jump.
    const int span = int(-(40 + 230 * (0.5 - 0.5 * std::cos(phase * 2 * M_PI))) * 16);
    p.drawArc(r, start, span);
}

void QuarnSpinner::showEvent(QShowEvent* event)
{
    m_timer->start();
    QWidget::showEvent(event);
}

void QuarnSpinner::hideEvent(QHideEvent* event)
{
    m_timer->stop();
    QWidget::hideEvent(event);
}

QWidget* buildQuarnLogo()
{
    return new QuarnLogo;
}

QWidget* buildQuarnSpinner()
{
    auto* holder = new QWidget;
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QuarnSpinner, 0, 0, Qt::AlignCenter);
    return holder;
}

} // namespace kit
