#pragma once

#include <QString>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace kit {
class KitTextField;
}

// The frame of the account screens: a scrolling column, centred and at most 420 wide, with the
// product logo at its top. Returns the column's layout to fill.
QVBoxLayout* buildAccountColumn(QWidget* screen, qreal scale);

// A button of the account screens: kind "primary" (filled) or "flat" (text).
QPushButton* accountButton(
    const QString& text, const QString& kind, int height, const QString& key, QWidget* parent);

// A wrapped plain-text line in the muted text colour, centred.
QLabel* accountMutedLabel(const QString& text, QWidget* parent, const QString& key = {});

// The holder of a screen's warning note; showAccountError replaces its note (none hides it).
QWidget* accountErrorHolder(QWidget* parent);
void showAccountError(QWidget* holder, const std::optional<QString>& error, const QString& key);

// A six-digit code field: digits only, at most six.
kit::KitTextField* accountCodeField(const QString& label, const QString& key, QWidget* parent);

// The typed text in the screen's text colour, whichever kiosk theme holds.
void styleAccountField(kit::KitTextField* field, QWidget* context);

// Empties a field and overwrites the copy read out of it.
void wipeAccountField(kit::KitTextField* field);
