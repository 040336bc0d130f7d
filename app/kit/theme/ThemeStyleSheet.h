#pragma once

#include "kit/theme/ThemeData.h"

#include <QString>

namespace kit {

// The style sheet of a theme: buttons by kind, cards, menus, tool tips, tabs, tables, scroll and
// progress bars. Fields, check boxes and radio buttons are drawn by KitStyle instead, since a
// style sheet cannot give them half-pixel borders.
QString styleSheetFor(const ThemeData& theme);

QString cssColor(const QColor& color);

// The background a button shows in a state: its own colour with the state's overlay on top.
QColor buttonBackground(const ButtonStyle& style, WidgetStates states);

} // namespace kit
