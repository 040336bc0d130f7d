#pragma once

#include <QJsonObject>
#include <QString>

// A PIN hash with what is needed to check a PIN against it.
struct StationPinHash {
    QString salt;
    QString hash;
    qint64 iterations = 0;

    friend bool operator==(const StationPinHash&, const StationPinHash&) = default;
};

QJsonObject pinHashToJson(const StationPinHash& pinHash);
