#pragma once

#include "kit/theme/LodanColors.h"
#include "kit/theme/TextStyle.h"
#include "kit/theme/ThemeData.h"

#include <QRectF>

class QPainter;
class QWidget;

namespace kit {

// Opacities of venue controls that have no action to call.
inline constexpr qreal kLodanDisabledOpacity = 0.55;
inline constexpr qreal kLodanToolbarDisabledOpacity = 0.42;

// A text style in the venue font of the theme at `widget`.
TextStyle lodanTextStyle(const QWidget* widget, qreal size, int weight, const QColor& color,
    bool tabular = false, std::optional<qreal> height = {});

// The text styles of table cells (14, primary colour, tabular figures) and table headers (13, weight
// 600, secondary colour), shared by the kit's data table and the cash desk's pool tables.
TextStyle tableCellStyle(const QWidget* widget);
TextStyle tableHeaderStyle(const QWidget* widget);

// A rounded box with its border drawn inside `rect`.
void paintLodanBox(
    QPainter& painter, const QRectF& rect, const QColor& fill, const BorderSide& border, qreal radius);

// Marks a control as enabled only when it has its action: disabled controls take no input and
// are drawn at reduced opacity by their own painting.
void setActionEnabled(QWidget* widget, bool hasAction);

} // namespace kit
