#include "core/backend/Pkce.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>

#include <array>

namespace {

constexpr auto base64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

} // namespace

QString pkceChallengeOf(const QString& verifier)
{
    const QByteArray digest = QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toBase64(base64Url));
}

PkcePair makePkcePair()
{
    // 48 random bytes give a 64-character verifier of unreserved characters, inside the
    // 43 to 128 characters a verifier must have.
    std::array<quint32, 12> words {};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray bytes(reinterpret_cast<const char*>(words.data()), int(sizeof(words)));
    PkcePair pair;
    pair.verifier = QString::fromLatin1(bytes.toBase64(base64Url));
    pair.challenge = pkceChallengeOf(pair.verifier);
    return pair;
}
