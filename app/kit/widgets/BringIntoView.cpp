#include "kit/widgets/BringIntoView.h"

#include <QLayout>
#include <QScrollArea>
#include <QTimer>

namespace kit {

void bringIntoView(QWidget* widget)
{
    // Queued: the widget gets its place when the layouts above it run.
    QTimer::singleShot(0, widget, [widget] {
        for (QWidget* above = widget->parentWidget(); above; above = above->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(above)) {
                if (QWidget* body = scroll->widget(); body && body->layout())
                    body->layout()->activate();
                scroll->ensureWidgetVisible(widget, 0, 12);
                return;
            }
        }
    });
}

} // namespace kit
