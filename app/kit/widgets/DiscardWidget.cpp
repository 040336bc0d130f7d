/*
 * Retires a widget in order: hide, clear names, delete later; null is ignored.
 */
#include "kit/widgets/DiscardWidget.h"

#include <QWidget>

void discardWidget(QWidget* widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->setObjectName(QString());
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->setObjectName(QString());
    widget->deleteLater();
}
