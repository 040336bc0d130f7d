#pragma once

#include "kit/theme/KitEnums.h"
#include "kit/venue/LodanText.h"

#include <QColor>
#include <QString>

#include <exception>
#include <functional>

class QPushButton;
class QScrollArea;
class QWidget;

// Small pieces the bill panel's views share.
namespace billview {

// A text in the venue font of the theme at `context`.
kit::LodanText* text(QWidget* context, const QString& value, qreal size, int weight, const QColor& color,
    kit::LodanText::Mode mode = kit::LodanText::Mode::wrap, bool tabular = false);

// A bordered card of radius 12 around `child` (the venue card).
QWidget* card(QWidget* child, const QString& key, QWidget* parent = nullptr);

// A push button in one of the theme's looks ("primary", "success", "flat", or the outlined default).
QPushButton* button(const QString& label, const QString& key, const QString& kind,
    std::function<void()> onClick, QWidget* parent = nullptr);

// A small square button showing one symbol, named for assistive technology by its tooltip.
QPushButton* symbolButton(const QString& symbol, const QString& key, const QString& tooltip,
    std::function<void()> onClick, QWidget* parent = nullptr);

// A vertically scrolling area that shows what lies under it (the theme's surface), not a base fill.
QScrollArea* scrollArea(QWidget* parent = nullptr);

// A thin line that separates two parts of a column.
QWidget* divider(const QString& key, QWidget* parent = nullptr);

} // namespace billview
