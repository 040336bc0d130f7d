/*
 * Fits a window's client area, with its frame around it, into a screen's free area.
 */
#include "shell/startup/WindowFit.h"

namespace {

// Never below 1x1, even where the frame is larger than the area.
QSize roomInside(QRect available, QMargins frame)
{
    return (available.size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()))
        .expandedTo(QSize(1, 1));
}

} // namespace

// Wanted 1280x900 on 1280x800 at (0, 0), frame 1 and 30 on top: client 1278x769 at (1, 30).
QRect fitWindowToScreen(QSize wanted, QRect available, QMargins frame)
{
    const QSize size = wanted.boundedTo(roomInside(available, frame));
    const QSize outer = size + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QPoint corner = available.topLeft()
        + QPoint((available.width() - outer.width()) / 2, (available.height() - outer.height()) / 2);
    return QRect(corner + QPoint(frame.left(), frame.top()), size);
}

QSize fittedMinimumSize(QSize minimum, QRect available, QMargins frame)
{
    return minimum.boundedTo(roomInside(available, frame));
}
