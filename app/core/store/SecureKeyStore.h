#pragma once

#include "core/errors/AppError.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The operating system's secure key store, as the application uses it. A key that holds nothing
// reads as none; a store that cannot be reached (absent or locked) is a KeyStoreError, never an
// empty entry.
class SecureKeyStore {
public:
    virtual ~SecureKeyStore() = default;
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    virtual QCoro::Task<void> remove(QString key) = 0;
    // Writes the value under the key, reads it back and removes the key, one after the other; what
    // was read back. A failure of any of the three is the failure. A store whose work runs on a
    // thread of its own runs the three there without coming back in between, so a busy caller's
    // thread does not hold them up.
    virtual QCoro::Task<std::optional<QString>> writeReadBackRemove(QString key, QString value);
};

class KeyStoreError : public AppError {
public:
    enum class Reason { unavailable, accessDenied, other };

    KeyStoreError(Reason reason, QString message)
        : m_reason(reason)
        , m_message(std::move(message))
    {
    }
    QString typeName() const override { return QStringLiteral("KeyStoreError"); }
    QString text() const override { return QStringLiteral("KeyStoreError(%1)").arg(m_message); }
    QString property(QLatin1StringView name) const override
    {
        return name == QLatin1StringView("message") ? m_message : QString();
    }
    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
    QString m_message;
};
