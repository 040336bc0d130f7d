#pragma once

#include "core/errors/AppError.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QSettings;

// The persistent preferences store: small key-value pairs in the user's settings.
class Preferences {
public:
    // The application's own settings.
    static std::shared_ptr<Preferences> openDefault();
    // Settings in the given INI file (tests use a temporary one).
    static std::shared_ptr<Preferences> openFile(const QString& path);
    ~Preferences();

    // The settings file; another Preferences opened on it (in another thread) shares its contents.
    QString fileName() const;
    QStringList keys() const;
    QVariant value(const QString& key) const;
    void setText(const QString& key, const QString& value);
    void remove(const QString& key);
    // Writes pending changes out; fails with PreferencesError when the store cannot be written.
    void sync();
    // Fails with PreferencesError when the store could not be read.
    void check() const;

private:
    explicit Preferences(std::unique_ptr<QSettings> settings);
    std::unique_ptr<QSettings> m_settings;
};

class PreferencesError : public AppError {
public:
    explicit PreferencesError(QString message)
        : m_message(std::move(message))
    {
    }
    QString typeName() const override { return QStringLiteral("PreferencesError"); }
    QString text() const override { return QStringLiteral("PreferencesError(%1)").arg(m_message); }

private:
    QString m_message;
};
