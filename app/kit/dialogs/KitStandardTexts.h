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

} // namespace kit
