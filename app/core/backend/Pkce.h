#pragma once

#include <QString>

// The proof key of one code exchange: the verifier stays with the client, the challenge (the
// verifier's SHA-256, base64url without padding) goes with the request.
struct PkcePair {
    QString verifier;
    QString challenge;
};

// A fresh pair from the system's secure random source.
PkcePair makePkcePair();
// The S256 challenge of a verifier.
QString pkceChallengeOf(const QString& verifier);
