#pragma once

#include <QHash>
#include <QString>

class QWidget;

// Where the named scroll areas inside a view stand, so a view built again from new data (a reload,
// a rebuild after a save) opens where the user left it instead of at its top.
using ScrollPlaces = QHash<QString, int>;

// The vertical places of the scroll areas with a name inside `view` (itself included).
ScrollPlaces scrollPlacesIn(const QWidget* view);
// Puts the scroll areas of those names inside `view` back at their places, each once its content is
// tall enough (a new view gets its height later); a scroll by the user first keeps the user's.
void restoreScrollPlaces(QWidget* view, const ScrollPlaces& places);
