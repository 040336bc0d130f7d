/*
 * Turns raw fuzz input into bytes, then JSON, then the single objects that record readers take,
 * and runs those readers under a filter for expected refusals. Exceptions of other types pass
 * through the filter uncaught and so end the run.
 */
#include "FuzzSupport.h"

#include "core/errors/AppError.h"
#include "core/json/FieldDecodeError.h"
#include "core/json/JsonReaders.h"

#include <QJsonArray>
#include <QJsonDocument>

QByteArray bytesOf(const uint8_t* data, size_t size)
{
    // This constructor copies the bytes, so the result does not depend on the fuzzer's buffer.
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

QJsonValue jsonOf(const QByteArray& bytes)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return QJsonValue(QJsonValue::Undefined);
    if (document.isObject())
        return document.object();
    if (document.isArray())
        return document.array();
    // An empty document is neither object nor array and counts as no JSON.
    return QJsonValue(QJsonValue::Undefined);
}

void expectOwnErrorsOnly(const std::function<void()>& read)
{
    try {
        read();
    } catch (const AppError&) {
    } catch (const FieldDecodeError&) {
    } catch (const JsonFormatError&) {
    }
}

QList<QJsonObject> objectsIn(const QJsonValue& value)
{
    QList<QJsonObject> objects;
    if (value.isObject())
        objects << value.toObject();
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray()) {
            if (item.isObject())
                objects << item.toObject();
        }
    }
    return objects;
}
