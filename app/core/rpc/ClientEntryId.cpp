/*
 * Builds the UUID in three steps: random words are split into bytes, the version and variant bits
 * are set, and the bytes are written as hex.
 */
#include "core/rpc/ClientEntryId.h"

#include <QRandomGenerator>

#include <array>

QString newClientEntryId()
{
    std::array<quint32, 4> words {};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    std::array<quint8, 16> bytes {};
    // Each word gives four bytes, lowest first: byte 6 is word 1 shifted right by 16.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = quint8(words[i / 4] >> (8 * (i % 4)));
    // Must follow the random fill, which would overwrite these fixed bits.
    bytes[6] = quint8((bytes[6] & 0x0F) | 0x40);
    bytes[8] = quint8((bytes[8] & 0x3F) | 0x80);
    static constexpr char digits[] = "0123456789abcdef";
    QString text;
    text.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += u'-';
        text += QLatin1Char(digits[bytes[i] >> 4]);
        text += QLatin1Char(digits[bytes[i] & 0x0F]);
    }
    return text;
}
