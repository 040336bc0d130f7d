#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;
class QWidget;

namespace kit {
class KitTextField;
}

// A plain-text label of the station screens in its own size, weight and colour (the themes colour
// only the kit's own text controls).
QLabel* stationLabel(const QString& text, qreal pixelSize, int weight, const QColor& color, QWidget* parent,
    const QString& key = {});

// A button of the station screens: kind "primary" (filled), "flat" (text) or "" (outlined), at
// least the given height.
QPushButton* stationButton(
    const QString& text, const QString& kind, int minHeight, const QString& key, QWidget* parent);

// A place under a form for one warning notice, hidden while there is none.
QWidget* stationNoticeHolder(QWidget* parent);
// Shows `text` in the holder's warning notice under the key, replacing the one before; none hides it.
void showStationNotice(QWidget* holder, const std::optional<QString>& text, const QString& key);

// Lays out `screen` with `card` in its middle, as wide as the card allows.
void centreStationCard(QWidget* screen, QWidget* card);

// A form field in the station screens' own colours and text size, once it sits under their theme;
// a hidden field keeps showing round dots.
void styleStationField(kit::KitTextField* field);
