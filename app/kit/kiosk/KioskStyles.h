#pragma once

#include "kit/theme/TextStyle.h"
#include "kit/theme/ZelmorColors.h"

#include <QSizePolicy>

#include <optional>

class QLabel;
class QLineEdit;
class QWidget;

namespace kit {

// A kiosk theme's text role at `widget`, in the theme's font when the role names none. Outside
// any theme the dark kiosk theme answers.
TextStyle kioskTextStyle(const QWidget* widget, TextRole role);

// A label of the kiosk screens: plain text (texts from the server are never read as markup) after
// shownText, the style's font and the colour, which a theme's style sheet above does not override.
QLabel* kioskLabel(const QString& text, const TextStyle& style, const QColor& color, QWidget* parent);
void setKioskLabelStyle(QLabel* label, const TextStyle& style, const QColor& color);

// A kiosk text field's own line: the theme's text colour (its hint muted) at `pixelSize`.
void styleKioskLineEdit(QLineEdit* edit, qreal pixelSize);

// Rows whose text wraps: as wide as they are given, as high as their text needs at that width.
QSizePolicy wrappingRowPolicy();

// The icon colour of the theme at `widget`, if it sets one.
std::optional<QColor> themeIconColor(const QWidget* widget);

} // namespace kit
