// The entry the station finds when it loads this library (station/PinCryptoLibrary.h).
#include "station/PinCryptoLibrary.h"

#include <QtGlobal>

#include <climits>
#include <openssl/evp.h>
#include <string_view>
#include <type_traits>

namespace {

constexpr std::size_t kDigest = 32; // SHA-256

bool pbkdf2Sha256(const unsigned char* password, std::size_t passwordSize, const unsigned char* salt,
    std::size_t saltSize, int iterations, unsigned char* out)
{
    // OpenSSL takes these lengths as int, so a larger size is refused instead of being narrowed.
    // out must have room for kDigest bytes.
    if (passwordSize > INT_MAX || saltSize > INT_MAX || iterations < 1)
        return false;
    return PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(password), int(passwordSize), salt, int(saltSize),
               iterations, EVP_sha256(), int(kDigest), out)
        == 1;
}

bool hmacSha256(const unsigned char* key, std::size_t keySize, const unsigned char* message,
    std::size_t messageSize, unsigned char* out)
{
    size_t length = 0;
    // Success needs both a non-null result and a full 32-byte digest.
    return EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, key, keySize, message, messageSize, out,
               kDigest, &length)
        && length == kDigest;
}

// Has static storage, so the pointer handed out stays valid while the library is loaded.
constexpr PinCryptoFunctions kFunctions { pbkdf2Sha256, hmacSha256 };

} // namespace

// C linkage keeps the symbol name unmangled, so it can be found by name.
extern "C" Q_DECL_EXPORT const PinCryptoFunctions* quarn_pin_crypto()
{
    return &kFunctions;
}

// With the next check, makes a changed name or signature fail the build rather than the loading.
static_assert(std::string_view(kPinCryptoLibraryEntry) == "quarn_pin_crypto");
static_assert(std::is_same_v<decltype(&quarn_pin_crypto), PinCryptoLibraryEntry>);
