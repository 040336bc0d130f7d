/*
 * Writes a PIN hash as a JSON object with its salt and iteration count.
 */
#include "core/records/StationPinHash.h"

QJsonObject pinHashToJson(const StationPinHash& pinHash)
{
    return QJsonObject {
        { QStringLiteral("salt"), pinHash.salt },
        { QStringLiteral("hash"), pinHash.hash },
        { QStringLiteral("iterations"), pinHash.iterations },
    };
}
