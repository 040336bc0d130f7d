/*
 * Awaits the three operations in turn; one that throws skips the rest, so a failed read leaves the
 * entry stored.
 */
#include "core/store/SecureKeyStore.h"

QCoro::Task<std::optional<QString>> SecureKeyStore::writeReadBackRemove(QString key, QString value)
{
    co_await write(key, std::move(value));
    const std::optional<QString> read = co_await this->read(key);
    co_await remove(std::move(key));
    co_return read;
}
