#pragma once

#include "core/store/StoredKeys.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <memory>

class Preferences;

// Tells the server the language the application is shown in, once per user and language on this
// computer: the last pair sent is kept as "<user>|<language>".
class LanguageSync {
public:
    // A server-function call of the main backend client.
    using Call = std::function<QCoro::Task<QJsonValue>(QString function, QJsonObject parameters)>;

    LanguageSync(Call call, std::shared_ptr<Preferences> preferences);

    // True when the server accepted the language. A language outside the nine, an empty user, a pair
    // already sent, or a synchronisation still running gives false without a call. A failed call is
    // reported and gives false, so the next occasion tries again.
    QCoro::Task<bool> syncLanguage(QString languageCode, QString userId);

    bool running() const { return m_running; }

    static bool isSyncedLanguage(const QString& language);

private:
    QCoro::Task<bool> send(QString language, QString userId);

    Call m_call;
    std::shared_ptr<Preferences> m_preferences;
    bool m_running = false;
};
