#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// Where a top-level window of the wanted size goes on a screen: as large as wanted, but with its
// frame inside the screen's available area (what panels and docks leave free), centred there. The
// minimum gives way to a screen smaller than it. Gives the client area (without the frame).
QRect fitWindowToScreen(QSize wanted, QRect available, QMargins frame);

// The minimum size of that window on that screen.
QSize fittedMinimumSize(QSize minimum, QRect available, QMargins frame);
