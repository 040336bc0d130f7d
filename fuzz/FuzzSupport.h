#pragma once

// What every fuzz program shares: the input as JSON or text, and the one kind of failure a reader
// may end with.

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

QByteArray bytesOf(const uint8_t* data, size_t size);
// The input as the backend's JSON would reach a reader; undefined when it is no JSON.
QJsonValue jsonOf(const QByteArray& bytes);
// Runs a reader. A reader of outside data may refuse it with one of the program's own errors
// (AppError, FieldDecodeError for a record that lacks a field, JsonFormatError for a reply that is
// no map); anything else it throws, or any
// crash, is a finding.
void expectOwnErrorsOnly(const std::function<void()>& read);
// The value's object, and each object in it when it is a list: where a reader of one record finds
// one.
QList<QJsonObject> objectsIn(const QJsonValue& value);
