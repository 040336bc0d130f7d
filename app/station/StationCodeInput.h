#pragma once

#include "kit/venue/KitTextField.h"

#include <QString>

#include <optional>

// Codes typed into fields: capitals and digits only, the caret at the end of what stays.
kit::KitInputFormatter stationCodeInputFormatter();
// Every letter upper-cased where that keeps the text's length; nothing dropped.
kit::KitInputFormatter upperCaseInputFormatter();

// The station code in a scanned QR payload ("ZELMOR-STATION:" and the code), as it was written;
// none for anything else.
std::optional<QString> parseStationCodeQr(const QString& text);
