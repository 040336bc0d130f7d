#pragma once

#include "core/venue/VenueList.h"

#include <QWidget>

#include <functional>

// In place of a tab while the program is switched off at the venue; the way to the settings only
// for those who may change them.
QWidget* buildVenueDisabledNotice(bool mayOpenSettings, std::function<void()> openSettings, QWidget* parent);

// In place of the tabs while the program has never been set up at the venue.
QWidget* buildVenueEnableView(const VenueRecord& venue, QWidget* parent);

// The venue shell's view when the list has no venue at all.
QWidget* buildNoVenueView(QWidget* parent);
