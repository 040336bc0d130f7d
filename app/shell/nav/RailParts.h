#pragma once

#include "shell/venue/VenueShellModel.h"

#include <QFontMetrics>
#include <QWidget>

// The rail's first entry: the application icon while collapsed, the logo while expanded; the
// whole header is a link to the maker's web site.
QWidget* buildRailLogoHeader(bool collapsed, QWidget* parent);

// The rail's venue choice: the venue's name alone when there is nothing to choose, else a select
// field of the candidate venues.
QWidget* buildRailVenuePicker(const VenueShellModel& model, QWidget* parent);

// The address the logo opens.
QString makerWebsiteAddress();
