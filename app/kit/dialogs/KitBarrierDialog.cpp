#include "kit/dialogs/KitBarrierDialog.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace kit {

namespace {
// Black at 54 %, the toolkit's barrier.
const QColor kBarrier(0, 0, 0, 138);
} // namespace

KitBarrierDialog::KitBarrierDialog(QWidget* window)
    : QDialog(window, Qt::FramelessWindowHint | Qt::Dialog)
    , m_window(window)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
}

void KitBarrierDialog::setSurface(QWidget* surface)
{
    m_surface = surface;
    surface->setParent(this);
    // What the surface shows changes while it is open (an error under a field, a new part): it is
    // placed again, so its layout never squeezes one control over another.
    surface->installEventFilter(this);
    placeSurface();
}

bool KitBarrierDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_surface && event->type() == QEvent::LayoutRequest)
        placeSurface();
    return QDialog::eventFilter(watched, event);
}

void KitBarrierDialog::placeSurface()
{
    if (m_surface)
        m_surface->setGeometry(surfaceGeometry());
}

void KitBarrierDialog::showEvent(QShowEvent* event)
{
    if (m_window)
        setGeometry(QRect(m_window->mapToGlobal(QPoint(0, 0)), m_window->size()));
    else if (const QScreen* screen = this->screen())
        setGeometry(screen->availableGeometry());
    placeSurface();
    QDialog::showEvent(event);
}

void KitBarrierDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeSurface();
}

void KitBarrierDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kBarrier);
}

void KitBarrierDialog::mousePressEvent(QMouseEvent* event)
{
    if (m_surface && !m_surface->geometry().contains(event->position().toPoint())) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

} // namespace kit
