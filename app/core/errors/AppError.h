#pragma once

#include <QString>

#include <exception>

// Base of the system's own failures. Every error has a stable type name and a text form; the
// text form of an error that carries a server code contains that code, because error texts are
// searched for known codes. Text forms never contain tokens or other secrets.
class AppError : public std::exception {
public:
    const char* what() const noexcept override;

    virtual QString typeName() const = 0;
    virtual QString text() const { return typeName(); }

    // Named properties read by the error reporter without knowing the type ("code", "status",
    // "message"); empty when the error has no such property.
    virtual QString property(QLatin1StringView name) const;

private:
    mutable QByteArray m_what;
};

// A call made in a state that does not allow it (a provider read before its value exists).
class StateError : public AppError {
public:
    explicit StateError(QString message)
        : m_message(std::move(message))
    {
    }
    QString typeName() const override { return QStringLiteral("StateError"); }
    QString text() const override { return QStringLiteral("Bad state: ") + m_message; }
    QString property(QLatin1StringView name) const override;
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The type name of any exception: the AppError's own, else the demangled C++ name.
QString errorTypeName(const std::exception& error);
// The text form of any exception: the AppError's own, else what().
QString errorText(const std::exception& error);
