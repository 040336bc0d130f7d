#pragma once

#include <cstddef>

// The PIN's key derivation and the unlock proof run through OpenSSL's libcrypto, which only PINs
// need: it lives in a library of its own beside the application library, loaded the first time a
// PIN is hashed or checked (station/PinCrypto.h).
inline constexpr char kPinCryptoLibraryName[] = "app_pincrypto";
// The library's one entry: its functions, which live as long as the program.
inline constexpr char kPinCryptoLibraryEntry[] = "quarn_pin_crypto";

// Each writes 32 bytes to `out` and returns false when the computation failed.
struct PinCryptoFunctions {
    // PBKDF2 (RFC 8018) with HMAC-SHA256, one block.
    bool (*pbkdf2Sha256)(const unsigned char* password, std::size_t passwordSize, const unsigned char* salt,
        std::size_t saltSize, int iterations, unsigned char* out);
    bool (*hmacSha256)(const unsigned char* key, std::size_t keySize, const unsigned char* message,
        std::size_t messageSize, unsigned char* out);
};
using PinCryptoLibraryEntry = const PinCryptoFunctions* (*)();
