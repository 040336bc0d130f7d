/*
 * Builds compact JSON text by hand where key order matters. orderedJsonObjectText writes the
 * fields in the order given, quoting keys with appendQuoted and passing values to jsonValueText,
 * which leaves numbers, lists and maps to QJsonDocument. jsonDateTimeText produces the plain,
 * unquoted text of a time.
 */
#include "core/json/JsonWriting.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

void appendQuoted(QString& out, const QString& text)
{
    out += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\b':
            out += QLatin1String("\\b");
            break;
        case u'\f':
            out += QLatin1String("\\f");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
}

} // namespace

QString jsonValueText(const QJsonValue& value)
{
    // Texts, null and whole numbers are what the stored forms hold; they are written directly,
    // since a queue of hundreds of entries is written on every change.
    switch (value.type()) {
    case QJsonValue::String: {
        QString out;
        appendQuoted(out, value.toString());
        return out;
    }
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        break;
    }
    // QJsonDocument takes only a list or map at the top, so the value is wrapped in a list and the
    // brackets are cut off: "[1.5]" gives "1.5".
    const QByteArray array = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString orderedJsonObjectText(std::initializer_list<std::pair<QString, QJsonValue>> fields)
{
    QString text = QStringLiteral("{");
    bool first = true;
    // A key given twice is written twice; no fields give "{}".
    for (const auto& [key, value] : fields) {
        if (!first)
            text += u',';
        first = false;
        appendQuoted(text, key);
        text += u':';
        text += jsonValueText(value);
    }
    text += u'}';
    return text;
}

QString jsonDateTimeText(const QDateTime& time)
{
    if (!time.isValid())
        return {};
    // Convert before looking at the year, since the shift to UTC can move a time near New Year
    // across the 9999 limit.
    const QDateTime utc = time.toUTC();
    const int year = utc.date().year();
    if (year >= 1 && year <= 9999)
        return utc.toString(Qt::ISODateWithMs);
    // The sign is added after padding, so year -5 becomes "-0005"; 12000 keeps its five digits.
    const QString digits = QString::number(qAbs(year)).rightJustified(4, u'0');
    return (year < 0 ? QStringLiteral("-") : QString()) + digits
        + utc.toString(QStringLiteral("-MM-dd'T'HH:mm:ss.zzz")) + u'Z';
}
