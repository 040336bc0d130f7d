// Texts that come from a scanner or a keyboard at the kiosk and the station: a station code's QR
// payload, a card number or a card page's address, and a PIN salt from the server.

#include "FuzzSupport.h"
#include "kiosk/entrance/EntranceCard.h"
#include "station/PinHashing.h"
#include "station/StationCodeInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(bytesOf(data, size));
    (void)parseStationCodeQr(text);
    (void)normalizeCardInput(text);
    (void)cardNumberFromUrl(text);
    (void)cardNumberFromUrl(text, QStringLiteral("karta.example.org"));
    expectOwnErrorsOnly([&] { (void)decodePinSalt(text); });
    return 0;
}
