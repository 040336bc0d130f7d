/*
 * Saves the vertical scroll values of named areas in a hash and later applies them to areas of the
 * same names, at once or step by step as their content grows.
 */
#include "kit/widgets/ScrollPlaces.h"

#include <QAbstractSlider>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>

namespace {

QList<QScrollArea*> namedScrollAreas(QWidget* view)
{
    // findChildren leaves out the view itself, so it is added by hand below.
    QList<QScrollArea*> areas = view->findChildren<QScrollArea*>();
    if (auto* self = qobject_cast<QScrollArea*>(view))
        areas.prepend(self);
    areas.removeIf([](const QScrollArea* area) { return area->objectName().isEmpty(); });
    return areas;
}

void restorePlace(QScrollBar* bar, int place)
{
    if (bar->maximum() >= place) {
        bar->setValue(place);
        return;
    }
    // Until the content has its height: every growth moves the bar on, the first user scroll or
    // the place reached ends it.
    auto connections = std::make_shared<QList<QMetaObject::Connection>>();
    // Shared by both handlers, so whichever ends the wait disconnects the pair.
    const auto stop = [connections] {
        for (const QMetaObject::Connection& connection : *connections)
            QObject::disconnect(connection);
    };
    connections->append(
        QObject::connect(bar, &QAbstractSlider::rangeChanged, bar, [bar, place, stop](int, int maximum) {
            // With place 500, a range growing to 200 and then to 600 moves the bar to 200, then to
            // 500, and ends the wait.
            bar->setValue(qMin(place, maximum));
            if (maximum >= place)
                stop();
        }));
    // setValue does not emit actionTriggered, so the moves above do not count as a user's scroll.
    connections->append(
        QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [stop](int) { stop(); }));
}

} // namespace

ScrollPlaces scrollPlacesIn(const QWidget* view)
{
    ScrollPlaces places;
    if (!view)
        return places;
    // An area at its top is left out, so restoring does not touch it.
    for (QScrollArea* area : namedScrollAreas(const_cast<QWidget*>(view)))
        if (const int place = area->verticalScrollBar()->value(); place > 0)
            places.insert(area->objectName(), place);
    return places;
}

void restoreScrollPlaces(QWidget* view, const ScrollPlaces& places)
{
    if (!view || places.isEmpty())
        return;
    for (QScrollArea* area : namedScrollAreas(view))
        if (const auto it = places.constFind(area->objectName()); it != places.cend())
            restorePlace(area->verticalScrollBar(), *it);
}
