/*
 * Cleans station codes while they are typed and takes the code out of a scanned QR text.
 */
#include "station/StationCodeInput.h"

using namespace Qt::StringLiterals;

kit::KitInputFormatter stationCodeInputFormatter()
{
    return [](const QString&, const QString& next) {
        QString cleaned;
        for (QChar c : next.toUpper())
            if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
                cleaned += c;
        return cleaned;
    };
}

kit::KitInputFormatter upperCaseInputFormatter()
{
    return [](const QString&, const QString& next) {
        QString upper = next;
        for (qsizetype i = 0; i < upper.size(); ++i) {
            // Some letters grow when upper-cased: "ß" becomes "SS", so it stays as typed.
            const QString one = QString(upper[i]).toUpper();
            if (one.size() == 1)
                upper[i] = one[0];
        }
        return upper;
    };
}

std::optional<QString> parseStationCodeQr(const QString& text)
{
    static const QString prefix = u"ZELMOR-STATION:"_s;
    const QString trimmed = text.trimmed();
    // The prefix matches in either case, but the code is cut from the unchanged text:
    // "zelmor-station: ab1" gives "ab1". A bare prefix gives none.
    if (trimmed.size() <= prefix.size() || !trimmed.toUpper().startsWith(prefix))
        return std::nullopt;
    const QString code = trimmed.mid(prefix.size()).trimmed();
    if (code.isEmpty())
        return std::nullopt;
    return code;
}
