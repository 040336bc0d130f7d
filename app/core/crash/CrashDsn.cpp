/*
 * Splits a crash-report DSN into its key, project and envelope address, and builds the
 * authentication header from the key. Parsing stops with a CrashDsnError at the first part that is
 * missing.
 */
#include "core/crash/CrashDsn.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// A DSN named in an error: a secret part after ":" in the user information is never shown.
QString withoutSecret(const QString& dsn)
{
    // Turns "//key:word@" into "//key:[secret]@"; without a ":" part the text stays as it is.
    static const QRegularExpression secret(u"(//[^/@:]*):[^/@]*@"_s);
    QString shown = dsn.trimmed();
    shown.replace(secret, u"\\1:[secret]@"_s);
    return shown;
}

} // namespace

CrashDsn CrashDsn::parse(const QString& dsn)
{
    const QUrl url(dsn.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != "https"_L1 && url.scheme() != "http"_L1) || url.host().isEmpty())
        throw CrashDsnError(u"Invalid DSN URI: "_s + withoutSecret(dsn));
    const QString key = url.userName();
    if (key.isEmpty())
        throw CrashDsnError(u"Public key not found in the DSN URI: "_s + withoutSecret(dsn));

    // With the path "/sub/42/", the trailing slash is dropped, the project is "42", the prefix
    // "/sub" and the endpoint path "/sub/api/42/envelope/".
    QString path = url.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString project = slash < 0 ? QString() : path.mid(slash + 1);
    if (project.isEmpty())
        throw CrashDsnError(u"Project ID not found in the URI path of the DSN URI: "_s + withoutSecret(dsn));
    const QString prefix = path.left(slash);

    QUrl endpoint;
    endpoint.setScheme(url.scheme());
    endpoint.setHost(url.host());
    // Without a port in the DSN this is -1, which leaves the endpoint's port unset too.
    endpoint.setPort(url.port());
    endpoint.setPath(prefix + "/api/"_L1 + project + "/envelope/"_L1);
    QUrl publicUrl = url;
    publicUrl.setPassword(QString());
    return CrashDsn { key, project, endpoint, publicUrl.toString() };
}

QByteArray CrashDsn::authHeader(const QString& clientName) const
{
    return "Sentry sentry_version=7, sentry_client=" + clientName.toUtf8()
        + ", sentry_key=" + publicKey.toUtf8();
}
