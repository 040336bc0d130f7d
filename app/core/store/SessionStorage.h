#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

// Where a backend client keeps its user session between runs. The client's authentication layer
// calls these; failures of the underlying store reach it as exceptions.
class SessionStorage {
public:
    virtual ~SessionStorage() = default;
    virtual QCoro::Task<void> initialise() = 0;
    virtual QCoro::Task<bool> hasStoredSession() = 0;
    virtual QCoro::Task<std::optional<QString>> readSession() = 0;
    virtual QCoro::Task<void> writeSession(QString session) = 0;
    virtual QCoro::Task<void> deleteSession() = 0;
};

// The storage of a station computer's main client: it keeps nothing, so that client always starts
// signed out and never leaves a personal session behind.
class EmptySessionStorage : public SessionStorage {
public:
    QCoro::Task<void> initialise() override { co_return; }
    QCoro::Task<bool> hasStoredSession() override { co_return false; }
    QCoro::Task<std::optional<QString>> readSession() override { co_return std::nullopt; }
    QCoro::Task<void> writeSession(QString) override { co_return; }
    QCoro::Task<void> deleteSession() override { co_return; }
};
