/*
 * Keeps text values in a hash and passes each change on to the preferences through a callback that
 * load() installs. Before load() there is no callback: changes stay in memory, and the load then
 * replaces them. The free functions at the end work on one store shared by the whole process.
 */
#include "core/store/KvStore.h"

#include "core/errors/ErrorReporter.h"
#include "core/store/Preferences.h"
#include "core/store/StoredKeys.h"

namespace {

using namespace Qt::StringLiterals;

const QString kPrefix = QString::fromLatin1(kKvPreferencePrefix);

} // namespace

QString KvStore::preferenceKey(const QString& key)
{
    return kPrefix + key;
}

void KvStore::load(std::shared_ptr<Preferences> preferences)
{
    // Comes before any change, so when it throws, the earlier values and callback stay in force.
    preferences->check();
    QHash<QString, QString> loaded;
    for (const QString& name : preferences->keys()) {
        if (!name.startsWith(kPrefix))
            continue;
        const QVariant value = preferences->value(name);
        // Only texts are written under the prefix; anything else is not ours and is skipped.
        if (value.typeId() != QMetaType::QString)
            continue;
        // Cuts off the 9 characters of the prefix: "lodan_kv:abc" is held as "abc".
        loaded.insert(name.mid(kPrefix.size()), value.toString());
    }
    m_values = std::move(loaded);
    // The callback owns a share of the preferences, which keeps them alive as long as it is
    // installed.
    m_writeBack = [preferences](const QString& key, const std::optional<QString>& value) {
        if (value)
            preferences->setText(preferenceKey(key), *value);
        else
            preferences->remove(preferenceKey(key));
        // Written through at once; a store that cannot be written is reported, not left silent.
        try {
            preferences->sync();
        } catch (const PreferencesError& error) {
            // put() and remove() still return normally after this, and the memory keeps the new
            // state.
            reportError(u"kv_store.write"_s, error);
        }
    };
}

std::optional<QString> KvStore::get(const QString& key) const
{
    const auto found = m_values.constFind(key);
    if (found == m_values.cend())
        return std::nullopt;
    return *found;
}

void KvStore::put(const QString& key, const QString& value)
{
    m_values.insert(key, value);
    if (m_writeBack)
        m_writeBack(key, value);
}

void KvStore::remove(const QString& key)
{
    // A key that is not in memory removes 0 entries and so causes no write to the preferences.
    if (m_values.remove(key) > 0 && m_writeBack)
        m_writeBack(key, std::nullopt);
}

KvStore& appKvStore()
{
    static KvStore store;
    return store;
}

void loadKvStore(std::shared_ptr<Preferences> preferences)
{
    appKvStore().load(std::move(preferences));
}

std::optional<QString> kvGet(const QString& key)
{
    return appKvStore().get(key);
}

void kvPut(const QString& key, const QString& value)
{
    appKvStore().put(key, value);
}

void kvRemove(const QString& key)
{
    appKvStore().remove(key);
}
