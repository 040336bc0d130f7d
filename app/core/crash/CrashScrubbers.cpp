/*
 * Strips request details from events and breadcrumbs before they are reported; both hooks cut URLs
 * through cutUrlQuery and change a copy of the nested object, which they then insert back.
 */
#include "core/crash/CrashScrubbers.h"

using namespace Qt::StringLiterals;

QString cutUrlQuery(const QString& url)
{
    for (qsizetype i = 0; i < url.size(); ++i) {
        // Whichever mark comes first ends the text: "/p#a?b" gives "/p".
        if (url.at(i) == u'?' || url.at(i) == u'#')
            return url.left(i);
    }
    return url;
}

QJsonObject scrubCrashEvent(QJsonObject event)
{
    const auto found = event.constFind("request"_L1);
    if (found == event.constEnd() || !found->isObject())
        return event;
    QJsonObject request = found->toObject();
    request.insert("headers"_L1, QJsonObject());
    request.remove("query_string"_L1);
    request.remove("fragment"_L1);
    // Cookies and bodies would carry session tokens and personal data into the report.
    request.remove("cookies"_L1);
    request.remove("data"_L1);
    if (request.value("url"_L1).isString())
        request.insert("url"_L1, cutUrlQuery(request.value("url"_L1).toString()));
    // toObject gave a copy, so without this insert the event would keep its old request.
    event.insert("request"_L1, request);
    return event;
}

std::optional<QJsonObject> scrubHttpBreadcrumb(std::optional<QJsonObject> breadcrumb)
{
    // An empty optional leaves here too, before anything is read from it.
    if (!breadcrumb || breadcrumb->value("category"_L1).toString() != "http"_L1
        || !breadcrumb->value("data"_L1).isObject())
        return breadcrumb;
    QJsonObject data = breadcrumb->value("data"_L1).toObject();
    if (data.value("url"_L1).isString())
        data.insert("url"_L1, cutUrlQuery(data.value("url"_L1).toString()));
    data.remove("http.query"_L1);
    data.remove("http.fragment"_L1);
    breadcrumb->insert("data"_L1, data);
    return breadcrumb;
}
