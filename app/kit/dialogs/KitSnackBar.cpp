/*
 * Shows one message at a time as a child widget of the context's window, found again by its object
 * name instead of through a stored pointer. Showing a message first removes the bar that is there,
 * then builds, places and shows the new one, which deletes itself when its time is up. An event
 * filter on the window places the bar anew on each resize.
 */
#include "kit/dialogs/KitSnackBar.h"

#include "kit/theme/ThemeContext.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace kit {

namespace {

const char* const kSnackBarName = "kit_snack_bar";

// Keeps the bar at the bottom of its window while the window is resized.
class SnackBar : public QFrame {
public:
    explicit SnackBar(QWidget* window)
        : QFrame(window)
    {
        setObjectName(QString::fromLatin1(kSnackBarName));
        setProperty(kKindProperty, QStringLiteral("snackBar"));
        window->installEventFilter(this);
    }
    void place()
    {
        QWidget* window = parentWidget();
        // A window 500 wide gives a bar of 468 with 16 free at each side; from 672 up the bar
        // stays at 640, centred.
        const int w = qMin(window->width() - 32, 640);
        // The wrapped label makes the height depend on the width; a result of -1 means no such
        // dependency, and the size hint serves instead.
        const int h = heightForWidth(w) > 0 ? heightForWidth(w) : sizeHint().height();
        setGeometry((window->width() - w) / 2, window->height() - h - 16, w, h);
        raise();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            place();
        return QFrame::eventFilter(watched, event);
    }
};

} // namespace

void hideSnackBar(QWidget* context)
{
    if (!context)
        return;
    for (QObject* child : context->window()->children())
        if (child->objectName() == QLatin1StringView(kSnackBarName))
            delete child;
}

QWidget* showSnackBar(
    QWidget* context, const QString& text, std::chrono::milliseconds duration, const QString& textKey)
{
    if (!context)
        return nullptr;
    hideSnackBar(context);
    auto* bar = new SnackBar(context->window());
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(16, 14, 16, 14);
    auto* label = new QLabel(text, bar);
    label->setObjectName(textKey);
    // Markup in a message is shown as typed, not rendered.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    layout->addWidget(label);
    // The first placement is made by hand; later ones follow the window's resize events.
    bar->place();
    bar->show();
    // With the bar as its context, the timer ends with the bar: one replaced early cannot cut
    // short its successor.
    QTimer::singleShot(duration, bar, [bar = QPointer<QWidget>(bar)] {
        if (bar)
            bar->deleteLater();
    });
    return bar;
}

} // namespace kit
