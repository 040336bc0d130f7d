#pragma once

#include <QString>

class QObject;

namespace kit {

// The toolkit's own words for its standard controls, in the language of the localisation scope
// above `context` (the system language without one).
QString kitCancelText(const QObject* context);
QString kitOkText(const QObject* context);
QString kitSearchText(const QObject* context);
QString kitCloseText(const QObject* context);
// The date dialog's calendar and its month arrows, which show no words of their own.
QString kitPickDateText(const QObject* context);
QString kitPreviousMonthText(const QObject* context);
QString kitNextMonthText(const QObject* context);

} // namespace kit
