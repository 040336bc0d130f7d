#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <optional>

struct VenueSignaturePoint {
    double x = 0;
    double y = 0;
    qint64 t = 0; // milliseconds since the drawing started

    friend bool operator==(const VenueSignaturePoint&, const VenueSignaturePoint&) = default;
};

using VenueSignatureStroke = QList<VenueSignaturePoint>;

// A drawn signature: non-empty strokes of non-empty points on a pad of the given size.
struct VenueSignature {
    QList<VenueSignatureStroke> strokes;
    double width = 0;
    double height = 0;

    friend bool operator==(const VenueSignature&, const VenueSignature&) = default;
};

// None unless the value is an object with a list `strokes` holding at least one readable point and with
// finite numbers above 0 for `w` and `h`.
std::optional<VenueSignature> readSignature(const QJsonValue& value);
// Points are written as [x, y, t] with x and y rounded to one decimal.
QJsonObject signatureToJson(const VenueSignature& signature);
