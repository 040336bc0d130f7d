#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Preferences;

// A few text values kept in memory so their readers can read synchronously, mirrored into the
// preferences under "lodan_kv:<key>". After the load the memory is the truth; the preferences only
// follow it.
class KvStore {
public:
    using WriteBack = std::function<void(const QString& key, const std::optional<QString>& value)>;

    // Replaces the memory whole with the texts stored under the prefix, then mirrors every change
    // into those preferences. A failure to read the preferences reaches the caller.
    void load(std::shared_ptr<Preferences> preferences);

    std::optional<QString> get(const QString& key) const;
    void put(const QString& key, const QString& value);
    void remove(const QString& key);

    static QString preferenceKey(const QString& key);

private:
    QHash<QString, QString> m_values;
    WriteBack m_writeBack;
};

// The process's key-value store.
KvStore& appKvStore();
void loadKvStore(std::shared_ptr<Preferences> preferences);
std::optional<QString> kvGet(const QString& key);
void kvPut(const QString& key, const QString& value);
void kvRemove(const QString& key);
