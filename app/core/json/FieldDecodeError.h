#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A reply lacks a field it cannot do without, or is not the object it must be. The text form names the
// field so that logs and the kiosk wrapper's "bad_response" mapping can tell which one.
class FieldDecodeError : public std::exception {
public:
    explicit FieldDecodeError(QString field);

    const QString& field() const noexcept { return m_field; }
    // "MissingField(<field>)"
    const char* what() const noexcept override { return m_text.constData(); }

private:
    QString m_field;
    QByteArray m_text;
};
