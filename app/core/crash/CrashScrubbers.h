#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The text up to, not including, its first "?" or "#"; the whole text when it holds neither.
QString cutUrlQuery(const QString& url);

// Strips what a request may carry of the user's session or data: the headers become empty, the query
// string, fragment, cookies and body go, the URL is cut before "?" or "#". The event is always kept.
QJsonObject scrubCrashEvent(QJsonObject event);

// An "http" breadcrumb keeps its data but with the URL cut and without the query and the fragment;
// anything else passes unchanged.
std::optional<QJsonObject> scrubHttpBreadcrumb(std::optional<QJsonObject> breadcrumb);
