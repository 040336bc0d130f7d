#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The PIN's key derivation and the proof sent to unlock a station. Everything here is
// synchronous and thread-safe; PinHashing runs the derivation off the UI thread.

// Loads the PIN crypto library (station/PinCryptoLibrary.h) if it is not loaded yet. Throws
// LateLibraryError, after reporting it, when it cannot be loaded; the next call tries again. Its
// first call belongs on the UI thread, where the failure can be reported.
void loadPinCrypto();
// Where loadPinCrypto looks for the library: `path`, or beside the application library when empty.
// For tests of a library that cannot be loaded.
void usePinCryptoLibrary(const QString& path);

// PBKDF2 (RFC 8018) with HMAC-SHA256 and one 32-byte block, through OpenSSL's EVP interface.
// Throws std::invalid_argument for iterations below 1 or beyond what OpenSSL takes, and what
// loadPinCrypto throws.
QByteArray pbkdf2HmacSha256(QByteArrayView password, QByteArrayView salt, qint64 iterations);

// HMAC-SHA256 under the derived key over nonce, station id and subject id, joined in that order,
// as 64 lower-case hex digits. Throws what loadPinCrypto throws.
QString stationUnlockProof(
    QByteArrayView key, const QString& subjectId, const QString& nonce, const QString& stationId);

// Overwrites a buffer that held a PIN or key material. A shared buffer is only released: zeroing
// it would detach and wipe a fresh copy while the shared one stays.
void wipeBytes(QByteArray& bytes);
void wipeText(QString& text);
