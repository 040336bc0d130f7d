/*
 * Sends the shown language to the server and remembers the accepted pair of user and language.
 * syncLanguage filters the input, keeps runs from overlapping and handles failures; send compares
 * with the stored pair, makes the call and stores the result.
 */
#include "shell/rootapp/LanguageSync.h"

#include "core/errors/ErrorReporter.h"
#include "core/store/Preferences.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

// The reply's plain text form: a text as it is, nothing as "".
QString replyText(const QJsonValue& reply)
{
    // Only the plain text ok passes the caller's test: an array holding it becomes ["ok"] and
    // counts as refused.
    switch (reply.type()) {
    case QJsonValue::String:
        return reply.toString();
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return {};
    case QJsonValue::Bool:
        return reply.toBool() ? u"true"_s : u"false"_s;
    case QJsonValue::Double:
        return QString::number(reply.toDouble());
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(reply.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(reply.toObject()).toJson(QJsonDocument::Compact));
    }
    return {};
}

} // namespace

LanguageSync::LanguageSync(Call call, std::shared_ptr<Preferences> preferences)
    : m_call(std::move(call))
    , m_preferences(std::move(preferences))
{
}

bool LanguageSync::isSyncedLanguage(const QString& language)
{
    static const QStringList languages { u"pl"_s, u"en"_s, u"de"_s, u"cs"_s, u"sk"_s, u"uk"_s, u"lt"_s,
        u"es"_s, u"fr"_s };
    return languages.contains(language);
}

QCoro::Task<bool> LanguageSync::syncLanguage(QString languageCode, QString userId)
{
    // "PL" becomes "pl" and passes, while "pl_PL" becomes "pl_pl" and is refused.
    const QString language = languageCode.toLower();
    if (userId.isEmpty() || !isSyncedLanguage(language) || m_running)
        co_return false;
    // Set before the first suspension, so a second call made during the wait returns false.
    m_running = true;
    bool accepted = false;
    std::exception_ptr failure;
    try {
        accepted = co_await send(language, userId);
    } catch (const std::exception& error) {
        reportError(u"language_sync.sync"_s, error);
    } catch (...) {
        // Kept until the running flag is cleared, then rethrown to the awaiting caller; otherwise
        // later calls would all be turned away.
        failure = std::current_exception();
    }
    m_running = false;
    if (failure)
        std::rethrow_exception(failure);
    co_return accepted;
}

QCoro::Task<bool> LanguageSync::send(QString language, QString userId)
{
    // There is one stored pair, not a list: for user u1, going from pl to en and back to pl sends
    // three times.
    const QString key = userId + u'|' + language;
    const QString preference = QString::fromLatin1(kSyncedLanguageKey);
    const QVariant stored = m_preferences->value(preference);
    if (stored.isValid() && stored.toString() == key)
        co_return false;
    QJsonObject parameters;
    parameters.insert(u"p_lang"_s, language);
    // Members are used after this wait, so the object must outlive the call.
    const QJsonValue reply = co_await m_call(u"set_my_language"_s, parameters);
    if (replyText(reply) != "ok"_L1)
        co_return false;
    // Stored only after acceptance, so a refused pair is sent again next time.
    m_preferences->setText(preference, key);
    m_preferences->sync();
    co_return true;
}
