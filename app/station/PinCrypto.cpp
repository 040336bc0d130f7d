// The low-level SHA-256 calls let the derivation keep the keyed HMAC states and copy them per
// iteration as plain structs; the EVP interface would allocate and dispatch on every round.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "station/PinCrypto.h"

#include <array>
#include <cstring>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>
#include <stdexcept>

namespace {

constexpr int kBlock = SHA256_CBLOCK; // 64
constexpr int kDigest = SHA256_DIGEST_LENGTH; // 32

// The inner and outer hash states after absorbing the padded key, computed once.
struct HmacSha256Key {
    SHA256_CTX inner;
    SHA256_CTX outer;

    explicit HmacSha256Key(QByteArrayView key)
    {
        std::array<unsigned char, kBlock> block {};
        if (key.size() > kBlock) {
            SHA256(reinterpret_cast<const unsigned char*>(key.data()), size_t(key.size()), block.data());
        } else if (!key.isEmpty()) {
            std::memcpy(block.data(), key.data(), size_t(key.size()));
        }
        std::array<unsigned char, kBlock> pad {};
        for (int i = 0; i < kBlock; ++i)
            pad[i] = block[i] ^ 0x36;
        SHA256_Init(&inner);
        SHA256_Update(&inner, pad.data(), pad.size());
        for (int i = 0; i < kBlock; ++i)
            pad[i] = block[i] ^ 0x5c;
        SHA256_Init(&outer);
        SHA256_Update(&outer, pad.data(), pad.size());
        OPENSSL_cleanse(block.data(), block.size());
        OPENSSL_cleanse(pad.data(), pad.size());
    }
    ~HmacSha256Key()
    {
        OPENSSL_cleanse(&inner, sizeof inner);
        OPENSSL_cleanse(&outer, sizeof outer);
    }
    HmacSha256Key(const HmacSha256Key&) = delete;
    HmacSha256Key& operator=(const HmacSha256Key&) = delete;

    // out = HMAC(key, message); out may alias message.
    void mac(const unsigned char* message, size_t length, unsigned char* out) const
    {
        SHA256_CTX ctx = inner;
        SHA256_Update(&ctx, message, length);
        SHA256_Final(out, &ctx);
        ctx = outer;
        SHA256_Update(&ctx, out, kDigest);
        SHA256_Final(out, &ctx);
        OPENSSL_cleanse(&ctx, sizeof ctx);
    }
};

} // namespace

QByteArray pbkdf2HmacSha256(QByteArrayView password, QByteArrayView salt, qint64 iterations)
{
    if (iterations < 1)
        throw std::invalid_argument("pbkdf2: iterations and length must be > 0");
    const HmacSha256Key prf(password);

    QByteArray first(salt.toByteArray());
    first.append("\x00\x00\x00\x01", 4); // block index 1, big-endian
    std::array<unsigned char, kDigest> u {};
    prf.mac(reinterpret_cast<const unsigned char*>(first.constData()), size_t(first.size()), u.data());

    std::array<unsigned char, kDigest> t = u;
    for (qint64 j = 1; j < iterations; ++j) {
        prf.mac(u.data(), u.size(), u.data());
        for (int i = 0; i < kDigest; ++i)
            t[i] ^= u[i];
    }
    QByteArray key(reinterpret_cast<const char*>(t.data()), kDigest);
    OPENSSL_cleanse(u.data(), u.size());
    OPENSSL_cleanse(t.data(), t.size());
    return key;
}

QString stationUnlockProof(
    QByteArrayView key, const QString& subjectId, const QString& nonce, const QString& stationId)
{
    const QByteArray message = nonce.toUtf8() + stationId.toUtf8() + subjectId.toUtf8();
    const HmacSha256Key mac(key);
    std::array<unsigned char, kDigest> out {};
    mac.mac(reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size()), out.data());
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(out.data()), kDigest).toHex());
}

void wipeBytes(QByteArray& bytes)
{
    if (bytes.isDetached() && !bytes.isEmpty())
        OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

void wipeText(QString& text)
{
    if (text.isDetached() && !text.isEmpty())
        OPENSSL_cleanse(text.data(), size_t(text.size()) * sizeof(QChar));
    text.clear();
}
