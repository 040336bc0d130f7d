#pragma once

#include <QString>

#include <chrono>

class QWidget;

namespace kit {

// A short message along the bottom of the window of `context`, for `duration`; the one shown
// before goes at once. Its text label carries `textKey` as its object name.
QWidget* showSnackBar(QWidget* context, const QString& text, std::chrono::milliseconds duration,
    const QString& textKey = QString());
// Hides the message currently shown in the window of `context`, if any.
void hideSnackBar(QWidget* context);

} // namespace kit
