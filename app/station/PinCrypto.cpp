#include "station/PinCrypto.h"

#include <array>
#include <limits>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <stdexcept>

namespace {

constexpr int kDigest = 32; // SHA-256

const unsigned char* bytesOf(QByteArrayView view)
{
    // OpenSSL reads nothing through the pointer of an empty input, but wants one all the same.
    static const unsigned char none = 0;
    return view.isEmpty() ? &none : reinterpret_cast<const unsigned char*>(view.data());
}

} // namespace

QByteArray pbkdf2HmacSha256(QByteArrayView password, QByteArrayView salt, qint64 iterations)
{
    if (iterations < 1 || iterations > std::numeric_limits<int>::max())
        throw std::invalid_argument("pbkdf2: iterations out of range");
    if (password.size() > std::numeric_limits<int>::max() || salt.size() > std::numeric_limits<int>::max())
        throw std::invalid_argument("pbkdf2: input too long");
    std::array<unsigned char, kDigest> out {};
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(bytesOf(password)), int(password.size()),
            bytesOf(salt), int(salt.size()), int(iterations), EVP_sha256(), kDigest, out.data())
        != 1)
        throw std::runtime_error("pbkdf2: the derivation failed");
    QByteArray key(reinterpret_cast<const char*>(out.data()), kDigest);
    OPENSSL_cleanse(out.data(), out.size());
    return key;
}

QString stationUnlockProof(
    QByteArrayView key, const QString& subjectId, const QString& nonce, const QString& stationId)
{
    const QByteArray message = nonce.toUtf8() + stationId.toUtf8() + subjectId.toUtf8();
    std::array<unsigned char, kDigest> out {};
    size_t length = 0;
    if (!EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, bytesOf(key), size_t(key.size()),
            bytesOf(message), size_t(message.size()), out.data(), out.size(), &length)
        || length != out.size())
        throw std::runtime_error("hmac: the proof could not be computed");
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
