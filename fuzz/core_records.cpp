// The shared records every feature reads from the backend: venues, settings, catalogue and price
// list, bills, staff, station codes, visit labels, signatures, the account's context, and the JSON
// readers beneath them.

#include "FuzzSupport.h"
#include "account/AccountContext.h"
#include "core/json/JsonReaders.h"
#include "core/records/RecordReading.h"
#include "core/records/VenueBill.h"
#include "core/records/VenueCatalog.h"
#include "core/records/VenuePriceComponent.h"
#include "core/records/VenueSettings.h"
#include "core/records/VenueSignature.h"
#include "core/records/VenueStaffMember.h"
#include "core/records/VenueStationCode.h"
#include "core/records/VenueVisitLabels.h"
#include "core/venue/VenueList.h"

#include <QJsonArray>

// Feeds one input to the readers in two stages: first as plain text, then, if it parses, as JSON.
// Calls made outside expectOwnErrorsOnly are held to a stricter rule: they may not throw at all,
// not even the program's own errors.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    const QJsonValue value = jsonOf(bytes);
    const QString text = QString::fromUtf8(bytes);
    (void)parseIntegerLiteral(text);
    (void)parseNumberLiteralIntegerPart(text);
    (void)jsonDateTimeOrNull(QJsonValue(text));
    // The text readers above accept any input, so they run before this exit; the rest needs a
    // parsed value.
    if (value.isUndefined())
        return 0;
    expectOwnErrorsOnly([&] { (void)requireReplyMap(value, QStringLiteral("fuzz")); });
    (void)readTextItems(value);
    (void)readSignature(value);
    // A lone object is wrapped in a list so that one loop serves both shapes. Numbers and strings
    // arrive here only as list items: [1, "a", {}] gives this loop three items, and the record
    // loop below one object.
    for (const QJsonValue& item : value.isArray() ? value.toArray() : QJsonArray { value }) {
        (void)tryReadJsonInt(item);
        (void)jsonIntegerPart(item);
        (void)jsonDateTimeOrNull(item);
        (void)jsonText(item);
    }
    for (const QJsonObject& map : objectsIn(value)) {
        // Each reader has its own wrapper, because a refusal ends the wrapped call; under a shared
        // one, the first refusal would keep the later readers from seeing the object.
        expectOwnErrorsOnly([&] { (void)readVenueList(map); });
        expectOwnErrorsOnly([&] { (void)readVenueRecord(map); });
        expectOwnErrorsOnly([&] { (void)readVenueSettings(map); });
        expectOwnErrorsOnly([&] { (void)readVenueCatalog(map); });
        expectOwnErrorsOnly([&] { (void)readVenueCatalogItem(map); });
        expectOwnErrorsOnly([&] { (void)readVenuePriceItem(map); });
        expectOwnErrorsOnly([&] { (void)readVenuePriceGroup(map); });
        expectOwnErrorsOnly([&] { (void)readPriceComponent(map); });
        expectOwnErrorsOnly([&] { (void)readVenueBill(map); });
        expectOwnErrorsOnly([&] { (void)readBillLine(map); });
        expectOwnErrorsOnly([&] { (void)readVenuePayment(map); });
        expectOwnErrorsOnly([&] { (void)readBillAmmoTotal(map); });
        expectOwnErrorsOnly([&] { (void)readVenueBillViewer(map); });
        expectOwnErrorsOnly([&] { (void)readVenueStaleDevice(map); });
        expectOwnErrorsOnly([&] { (void)readMemberClub(map); });
        expectOwnErrorsOnly([&] { (void)readVenueStaffMember(map); });
        expectOwnErrorsOnly([&] { (void)readStationCode(map); });
        expectOwnErrorsOnly([&] { (void)readVisitLabels(map); });
        expectOwnErrorsOnly([&] { (void)readVenueTag(map); });
        expectOwnErrorsOnly([&] { (void)readPersonRef(map); });
        expectOwnErrorsOnly([&] { (void)readAccountContext(map); });
    }
    return 0;
}
