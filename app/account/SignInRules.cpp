#include "account/SignInRules.h"

#include "account/SignInConfig.h"

#include <QUrl>
#include <QUrlQuery>

QString emailLanguageFor(const QLocale& locale)
{
    // QLocale resolves deprecated language codes itself, so the comparison is on the language.
    return locale.language() == QLocale::Polish ? QStringLiteral("pl") : QStringLiteral("en");
}

bool isReviewAccount(const QString& email, const std::optional<QString>& reviewAccountEmail)
{
    if (!reviewAccountEmail || reviewAccountEmail->trimmed().isEmpty())
        return false;
    return email.trimmed().toLower() == reviewAccountEmail->trimmed().toLower();
}

bool isReviewAccount(const QString& email)
{
    return isReviewAccount(email, signInConfig().reviewAccountEmail);
}

QString authenticatorQrAddress(const QString& uri, const QString& iconAddress)
{
    QUrl url(uri);
    if (!url.isValid() || iconAddress.isEmpty())
        return uri;
    QUrlQuery query(url);
    if (query.hasQueryItem(QStringLiteral("image")))
        return uri;
    // The icon address is itself a URL: its reserved characters must not end the parameter.
    query.addQueryItem(QStringLiteral("image"), QString::fromLatin1(QUrl::toPercentEncoding(iconAddress)));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

QString authenticatorQrAddress(const QString& uri)
{
    return authenticatorQrAddress(uri, signInConfig().authenticatorIconAddress);
}
