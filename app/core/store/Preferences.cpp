#include "core/store/Preferences.h"

#include "core/log/PrivateFiles.h"

#include <QFileInfo>
#include <QSettings>

std::shared_ptr<Preferences> Preferences::openDefault()
{
    return std::shared_ptr<Preferences>(new Preferences(std::make_unique<QSettings>(
        QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Zelmor"), QStringLiteral("Quarn"))));
}

std::shared_ptr<Preferences> Preferences::openFile(const QString& path)
{
    return std::shared_ptr<Preferences>(
        new Preferences(std::make_unique<QSettings>(path, QSettings::IniFormat)));
}

Preferences::Preferences(std::unique_ptr<QSettings> settings)
    : m_settings(std::move(settings))
{
    // The preferences name the user's venue and habits: the owner's alone from the first moment (the
    // settings' own writer makes a new file by the umask and keeps the rights of one that is there),
    // also a file an older version left readable by others. A folder that cannot be made fails at
    // the first write.
    const QString file = m_settings->fileName();
    if (makePrivateFolder(QFileInfo(file).absolutePath()))
        createPrivateFile(file);
    restrictToOwner(file);
}

Preferences::~Preferences() = default;

QString Preferences::fileName() const
{
    return m_settings->fileName();
}

QStringList Preferences::keys() const
{
    return m_settings->allKeys();
}

QVariant Preferences::value(const QString& key) const
{
    return m_settings->value(key);
}

void Preferences::setText(const QString& key, const QString& value)
{
    m_settings->setValue(key, value);
}

void Preferences::remove(const QString& key)
{
    m_settings->remove(key);
}

void Preferences::sync()
{
    m_settings->sync();
    restrictToOwner(m_settings->fileName());
    check();
}

void Preferences::check() const
{
    switch (m_settings->status()) {
    case QSettings::NoError:
        return;
    case QSettings::AccessError:
        throw PreferencesError(QStringLiteral("the preferences cannot be accessed"));
    case QSettings::FormatError:
        throw PreferencesError(QStringLiteral("the preferences file is malformed"));
    }
}
