/*
 * Derives a key with PBKDF2, computes an HMAC proof with a key, and wipes buffers that held such
 * data. The two computations run in a library that is loaded on first use: functions() returns the
 * cached table or calls loadPinCrypto(), so either may throw a load error. Setting another path
 * clears the cache, and the next use loads from there.
 */
#include "station/PinCrypto.h"

#include "core/errors/ErrorReporter.h"
#include "core/platform/LateLibrary.h"
#include "station/PinCryptoLibrary.h"

#include <QMutex>

#include <array>
#include <atomic>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

constexpr int kDigest = 32; // SHA-256

const unsigned char* bytesOf(QByteArrayView view)
{
    // OpenSSL reads nothing through the pointer of an empty input, but wants one all the same.
    static const unsigned char none = 0;
    return view.isEmpty() ? &none : reinterpret_cast<const unsigned char*>(view.data());
}

// Not optimised away, unlike a memset of memory about to be freed.
void wipeMemory(void* data, size_t size)
{
#if defined(__GLIBC__)
    explicit_bzero(data, size);
#else
    // Writes through a volatile pointer count as visible effects, so the compiler has to keep
    // them.
    volatile unsigned char* bytes = static_cast<volatile unsigned char*>(data);
    while (size--)
        *bytes++ = 0;
#endif
}

QMutex g_loadLock;
QString g_libraryPath; // under g_loadLock
std::atomic<const PinCryptoFunctions*> g_functions = nullptr;

const PinCryptoFunctions& functions()
{
    if (const PinCryptoFunctions* loaded = g_functions.load())
        return *loaded;
    loadPinCrypto();
    return *g_functions.load();
}

} // namespace

void usePinCryptoLibrary(const QString& path)
{
    const QMutexLocker locker(&g_loadLock);
    if (path == g_libraryPath)
        return;
    g_libraryPath = path;
    g_functions = nullptr;
}

void loadPinCrypto()
{
    const QMutexLocker locker(&g_loadLock);
    // Another thread may have finished loading while this one waited for the lock.
    if (g_functions.load())
        return;
    const QString path = g_libraryPath.isEmpty()
        ? libraryBesideApp(QString::fromLatin1(kPinCryptoLibraryName))
        : g_libraryPath;
    try {
        const auto entry
            = reinterpret_cast<PinCryptoLibraryEntry>(lateLibraryEntry(path, kPinCryptoLibraryEntry));
        const PinCryptoFunctions* loaded = entry();
        if (!loaded)
            throw LateLibraryError(path, QStringLiteral("the library has no functions"));
        // Set only after success, so after a failure the next call tries the library again.
        g_functions = loaded;
    } catch (const LateLibraryError& error) {
        reportError(QStringLiteral("station.pin_crypto_library"), error);
        throw;
    }
}

QByteArray pbkdf2HmacSha256(QByteArrayView password, QByteArrayView salt, qint64 iterations)
{
    // The library takes the count as an int; without the upper bound a larger value would be
    // changed by the cast below.
    if (iterations < 1 || iterations > std::numeric_limits<int>::max())
        throw std::invalid_argument("pbkdf2: iterations out of range");
    if (password.size() > std::numeric_limits<int>::max() || salt.size() > std::numeric_limits<int>::max())
        throw std::invalid_argument("pbkdf2: input too long");
    std::array<unsigned char, kDigest> out {};
    if (!functions().pbkdf2Sha256(bytesOf(password), size_t(password.size()), bytesOf(salt),
            size_t(salt.size()), int(iterations), out.data()))
        throw std::runtime_error("pbkdf2: the derivation failed");
    QByteArray key(reinterpret_cast<const char*>(out.data()), kDigest);
    // The copy in key is the caller's to wipe; this clears the one left on the stack.
    wipeMemory(out.data(), out.size());
    return key;
}

QString stationUnlockProof(
    QByteArrayView key, const QString& subjectId, const QString& nonce, const QString& stationId)
{
    // The order differs from the parameters: n1, s1 and u1 for nonce, station and subject give
    // n1s1u1. Another order would give another proof.
    const QByteArray message = nonce.toUtf8() + stationId.toUtf8() + subjectId.toUtf8();
    std::array<unsigned char, kDigest> out {};
    if (!functions().hmacSha256(
            bytesOf(key), size_t(key.size()), bytesOf(message), size_t(message.size()), out.data()))
        throw std::runtime_error("hmac: the proof could not be computed");
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(out.data()), kDigest).toHex());
}

void wipeBytes(QByteArray& bytes)
{
    // Writing to shared data would first detach it, so only a new copy would be wiped; a shared
    // buffer is just released.
    if (bytes.isDetached() && !bytes.isEmpty())
        wipeMemory(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

void wipeText(QString& text)
{
    if (text.isDetached() && !text.isEmpty())
        wipeMemory(text.data(), size_t(text.size()) * sizeof(QChar));
    text.clear();
}
