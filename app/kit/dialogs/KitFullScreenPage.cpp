/*
 * Makes the barrier dialog an opaque page that fills its window, painted in the context's theme
 * instead of the dimmed barrier.
 */
#include "kit/dialogs/KitFullScreenPage.h"

#include "kit/dialogs/ModalRun.h"
#include "kit/theme/ThemeContext.h"

#include <QKeyEvent>
#include <QPainter>

namespace kit {

KitFullScreenPage::KitFullScreenPage(QWidget* context)
    : KitBarrierDialog(dialogParentFor(context))
{
    applyContextTheme(this, context);
}

void KitFullScreenPage::setContent(QWidget* content)
{
    content->setAutoFillBackground(true);
    setSurface(content);
}

void KitFullScreenPage::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), palette().window());
}

void KitFullScreenPage::keyPressEvent(QKeyEvent* event)
{
    // Accepted and dropped here, since QDialog's own handler would click the default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    KitBarrierDialog::keyPressEvent(event);
}

} // namespace kit
