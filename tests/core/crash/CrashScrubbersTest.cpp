#include "core/crash/CrashScrubbers.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

} // namespace

TEST(CrashScrubbers, CutUrlQueryStopsAtFirstQuestionMarkOrHash)
{
    EXPECT_EQ(cutUrlQuery(QStringLiteral("https://h.io/a?x=1#f")), QStringLiteral("https://h.io/a"));
    EXPECT_EQ(cutUrlQuery(QStringLiteral("https://h.io/a#f?x=1")), QStringLiteral("https://h.io/a"));
    EXPECT_EQ(cutUrlQuery(QStringLiteral("https://h.io/a")), QStringLiteral("https://h.io/a"));
    EXPECT_EQ(cutUrlQuery(QStringLiteral("?x")), QString());
}

TEST(CrashScrubbers, EventRequestLosesHeadersQueryCookiesAndBody)
{
    const QJsonObject event = json(R"({"event_id":"e","request":{
        "url":"https://p.example.io/rest/v1/rpc/f?p_pass=abc#top","method":"POST",
        "headers":{"Authorization":"Bearer tok","apikey":"k"},"query_string":"p_pass=abc","fragment":"top",
        "cookies":"sb-session=tok","data":{"p_pin":"1234"}}})");
    const QJsonObject scrubbed = scrubCrashEvent(event);
    EXPECT_EQ(scrubbed.value("event_id").toString(), QStringLiteral("e"));
    EXPECT_EQ(scrubbed.value("request").toObject(),
        json(R"({"url":"https://p.example.io/rest/v1/rpc/f","method":"POST","headers":{}})"));
}

TEST(CrashScrubbers, EventWithoutRequestIsKeptUnchanged)
{
    const QJsonObject event = json(R"({"event_id":"e","message":{"formatted":"x?y"}})");
    EXPECT_EQ(scrubCrashEvent(event), event);
    const QJsonObject odd = json(R"({"event_id":"e","request":"https://h.io/?q"})");
    EXPECT_EQ(scrubCrashEvent(odd), odd);
}

TEST(CrashScrubbers, HttpBreadcrumbKeepsCutUrlAndStatusOnly)
{
    const auto scrubbed = scrubHttpBreadcrumb(json(R"({"type":"http","category":"http","data":{
        "url":"https://h.io/rpc?p=1#f","http.query":"p=1","http.fragment":"f","status_code":200}})"));
    ASSERT_TRUE(scrubbed);
    EXPECT_EQ(*scrubbed,
        json(R"({"type":"http","category":"http","data":{"url":"https://h.io/rpc","status_code":200}})"));
}

TEST(CrashScrubbers, OtherBreadcrumbsPassUnchanged)
{
    const QJsonObject cases[] = {
        json(R"({"category":"navigation","data":{"url":"https://h.io/?q=1","http.query":"q=1"}})"),
        json(R"({"category":"HTTP","data":{"url":"https://h.io/?q=1"}})"),
        json(R"({"category":"http"})"),
        json(R"({"category":"http","data":"https://h.io/?q=1"})"),
    };
    for (const QJsonObject& breadcrumb : cases)
        EXPECT_EQ(scrubHttpBreadcrumb(breadcrumb), breadcrumb)
            << QJsonDocument(breadcrumb).toJson().constData();
    EXPECT_EQ(scrubHttpBreadcrumb(std::nullopt), std::nullopt);
}
