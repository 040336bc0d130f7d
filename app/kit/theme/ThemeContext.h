#pragma once

#include "kit/theme/Themes.h"

#include <QMetaType>

class QWidget;

namespace kit {

// A theme attaches to a widget and holds for its whole subtree; the nearest attached theme wins,
// then the application theme. Attaching also sets the subtree's palette, font and style sheet.
void setWidgetTheme(QWidget* widget, ThemePtr theme);
// Makes the theme the one themeOf answers at `host` and below, without styling `host` itself: the
// root view publishes its theme on the window that hosts it, for dialogs opened over that window.
void publishTheme(QWidget* host, ThemePtr theme);
void setApplicationTheme(ThemePtr theme);
ThemePtr applicationTheme();

// The theme that holds at `widget`; null under no theme at all. The colour accessors copy the
// set, so no caller holds on to a theme that was replaced meanwhile.
ThemePtr themeOf(const QWidget* widget);

LodanColors lodanColorsOf(const QWidget* widget);
ZelmorColors zelmorColorsOf(const QWidget* widget);
qreal controlHeightOf(const QWidget* widget);

// The property that picks a control's look in the generated style sheet ("primary", "flat", ...).
inline constexpr const char* kKindProperty = "kitKind";
// A field showing an error draws the error border.
inline constexpr const char* kErrorProperty = "kitError";

} // namespace kit

Q_DECLARE_METATYPE(kit::ThemePtr)
