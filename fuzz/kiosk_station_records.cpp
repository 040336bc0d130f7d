// What the kiosk and the station read from the backend: the pass and the entrance's settings, the
// card lookup and the sections, the firing line's catalogue, visits and shot results, and the
// station's context, people, shifts and sign-in challenge.

#include "FuzzSupport.h"
#include "kiosk/AxisRecords.h"
#include "kiosk/QuarnPass.h"
#include "kiosk/entrance/EntranceCard.h"
#include "station/StationRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QJsonValue value = jsonOf(bytesOf(data, size));
    if (value.isUndefined())
        return 0;
    expectOwnErrorsOnly([&] { (void)readShotTotals(value); });
    expectOwnErrorsOnly([&] { (void)decodeQuarnSections(value); });
    expectOwnErrorsOnly([&] { (void)decodeEntranceConfig(value); });
    for (const QJsonObject& map : objectsIn(value)) {
        expectOwnErrorsOnly([&] { (void)readAxisCatalog(map); });
        expectOwnErrorsOnly([&] { (void)readAxisVisits(map); });
        expectOwnErrorsOnly([&] { (void)readShotResult(map, QStringLiteral("a1")); });
        expectOwnErrorsOnly([&] { (void)decodeCardLookup(map, QStringLiteral("0042")); });
        expectOwnErrorsOnly([&] { (void)decodeQuarnPass(map, QStringLiteral("token")); });
        expectOwnErrorsOnly([&] { (void)readStationInfo(map, true); });
        expectOwnErrorsOnly([&] { (void)readStationShift(map); });
        expectOwnErrorsOnly([&] { (void)readStationPerson(map); });
        expectOwnErrorsOnly([&] { (void)readStationContext(map); });
        expectOwnErrorsOnly([&] { (void)readStationPeople(map); });
        expectOwnErrorsOnly([&] { (void)readClaimedStation(map); });
        expectOwnErrorsOnly([&] { (void)readChallengeNonce(map); });
    }
    return 0;
}
