#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// A plain-text label of the station screens in its own size, weight and colour (the themes colour
// only the kit's own text controls).
QLabel* stationLabel(const QString& text, qreal pixelSize, int weight, const QColor& color, QWidget* parent,
    const QString& key = {});

// A button of the station screens: kind "primary" (filled), "flat" (text) or "" (outlined), at
// least the given height.
QPushButton* stationButton(
    const QString& text, const QString& kind, int minHeight, const QString& key, QWidget* parent);
