/*
 * Reads a drawn signature from JSON and writes it back. Reading is strict about the pad and
 * lenient about the drawing: a bad pad size rejects the whole value, while unreadable strokes and
 * points are dropped one by one. Writing rounds the coordinates, so a signature read back may
 * differ slightly from the one written.
 */
#include "core/records/VenueSignature.h"

#include "core/json/JsonReaders.h"

#include <QJsonArray>

#include <cmath>

namespace {

bool isFiniteNumber(const QJsonValue& value)
{
    return value.isDouble() && std::isfinite(value.toDouble());
}

std::optional<VenueSignaturePoint> readPoint(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray items = value.toArray();
    if (items.size() < 2 || !isFiniteNumber(items.at(0)) || !isFiniteNumber(items.at(1)))
        return std::nullopt;
    // The time is optional: [3, 4] is read as a point with t = 0. Items after the third are
    // ignored.
    const qint64 t = items.size() > 2 ? jsonIntegerPart(items.at(2)).value_or(0) : 0;
    return VenueSignaturePoint { .x = items.at(0).toDouble(), .y = items.at(1).toDouble(), .t = t };
}

// Halves go away from zero, as std::round does.
double oneDecimal(double value)
{
    // For example, 12.34 becomes 123.4, then 123, then 12.3; -0.25 becomes -2.5, then -3, then
    // -0.3.
    return std::round(value * 10) / 10;
}

} // namespace

std::optional<VenueSignature> readSignature(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject map = value.toObject();
    const QJsonValue strokes = map.value(u"strokes");
    const QJsonValue w = map.value(u"w");
    const QJsonValue h = map.value(u"h");
    // A pad of infinite size cannot be drawn; such a value is as malformed as a missing one.
    if (!strokes.isArray() || !isFiniteNumber(w) || !isFiniteNumber(h) || w.toDouble() <= 0
        || h.toDouble() <= 0)
        return std::nullopt;

    VenueSignature signature { .strokes = {}, .width = w.toDouble(), .height = h.toDouble() };
    for (const QJsonValue& strokeValue : strokes.toArray()) {
        if (!strokeValue.isArray())
            continue;
        VenueSignatureStroke stroke;
        for (const QJsonValue& pointValue : strokeValue.toArray()) {
            if (const auto point = readPoint(pointValue))
                stroke.append(*point);
        }
        // A stroke whose points were all unreadable is left out, which keeps the rule that a
        // stroke in the record has at least one point.
        if (!stroke.isEmpty())
            signature.strokes.append(std::move(stroke));
    }
    if (signature.strokes.isEmpty())
        return std::nullopt;
    return signature;
}

QJsonObject signatureToJson(const VenueSignature& signature)
{
    QJsonArray strokes;
    for (const VenueSignatureStroke& stroke : signature.strokes) {
        // A record built by other code may hold empty strokes. If all of them are empty, the list
        // written is empty too, and readSignature gives none for it.
        if (stroke.isEmpty())
            continue;
        QJsonArray points;
        for (const VenueSignaturePoint& point : stroke)
            points.append(QJsonArray { oneDecimal(point.x), oneDecimal(point.y), point.t });
        strokes.append(points);
    }
    // QJsonObject keeps its keys sorted, so the text form lists h, strokes, w.
    return QJsonObject {
        { QStringLiteral("strokes"), strokes },
        { QStringLiteral("w"), signature.width },
        { QStringLiteral("h"), signature.height },
    };
}
