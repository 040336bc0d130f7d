#pragma once

#include "core/store/SecureKeyStore.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <exception>
#include <memory>

// What one early read found, once it has answered.
class EarlyKeyRead : public QObject {
    Q_OBJECT
public:
    bool done = false;
    std::optional<QString> value;
    std::exception_ptr failure;
Q_SIGNALS:
    void answered();
};

// A key store whose reads of some keys start as soon as it is made, all together, for a caller
// that asks for them later and one after another: start-up, which makes it before its window, so
// that the key ring answers while the window is being made. Until release(), a read of such a key
// takes what its early read found (the value, none or the failure), unless the key was written or
// removed through this store since; every other call goes to the store as it comes.
class EarlyReadKeyStore : public SecureKeyStore {
public:
    EarlyReadKeyStore(std::shared_ptr<SecureKeyStore> store, const QStringList& keys);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;
    QCoro::Task<std::optional<QString>> writeReadBackRemove(QString key, QString value) override;

    // From now on every read goes to the store; reads already waiting get their early answers.
    void release();

private:
    std::shared_ptr<SecureKeyStore> m_store;
    QHash<QString, std::shared_ptr<EarlyKeyRead>> m_early;
};
