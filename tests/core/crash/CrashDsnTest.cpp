#include "core/crash/CrashDsn.h"

#include <gtest/gtest.h>

TEST(CrashDsn, ParsesKeyProjectAndEnvelopeEndpoint)
{
    struct Case {
        const char* dsn;
        const char* key;
        const char* project;
        const char* endpoint;
    };
    const Case cases[] = {
        { "https://0123456789abcdef0123456789abcdef@o1.ingest.example.io/4507",
            "0123456789abcdef0123456789abcdef", "4507", "https://o1.ingest.example.io/api/4507/envelope/" },
        // A secret part is never needed and never sent.
        { "https://pub:secret@ingest.example.io/12", "pub", "12",
            "https://ingest.example.io/api/12/envelope/" },
        // A path prefix and a port stay in front of the api path.
        { "http://pub@127.0.0.1:9000/relay/7/", "pub", "7", "http://127.0.0.1:9000/relay/api/7/envelope/" },
    };
    for (const Case& c : cases) {
        const CrashDsn dsn = CrashDsn::parse(QString::fromLatin1(c.dsn));
        EXPECT_EQ(dsn.publicKey, QLatin1String(c.key)) << c.dsn;
        EXPECT_EQ(dsn.projectId, QLatin1String(c.project)) << c.dsn;
        EXPECT_EQ(dsn.envelopeUrl.toString(), QLatin1String(c.endpoint)) << c.dsn;
        EXPECT_FALSE(dsn.authHeader(QStringLiteral("c/1")).contains("secret"));
        EXPECT_FALSE(dsn.publicDsn.contains(QLatin1String("secret"))) << c.dsn;
    }
    EXPECT_EQ(CrashDsn::parse(QStringLiteral("https://k@h.io/1")).authHeader(QStringLiteral("c/1")),
        "Sentry sentry_version=7, sentry_client=c/1, sentry_key=k");
}

TEST(CrashDsn, RejectsMalformedDsns)
{
    const QString noProject = QStringLiteral("https://0123456789abcdef0123456789abcdef@ingest.example.io/");
    try {
        CrashDsn::parse(noProject);
        FAIL() << "parsed";
    } catch (const CrashDsnError& e) {
        EXPECT_EQ(
            e.text(), QStringLiteral("Project ID not found in the URI path of the DSN URI: ") + noProject);
    }
    for (const char* dsn :
        { "https://ingest.example.io/1", "ftp://k@ingest.example.io/1", "not a url", "https://k@/1" })
        EXPECT_THROW(CrashDsn::parse(QString::fromLatin1(dsn)), CrashDsnError) << dsn;

    // The text of the error is printed at start-up: a secret part of a bad DSN never shows in it.
    for (const char* dsn : { "https://k:s3cr3t@ingest.example.io/", "ftp://k:s3cr3t@ingest.example.io/1" }) {
        try {
            CrashDsn::parse(QString::fromLatin1(dsn));
            FAIL() << dsn;
        } catch (const CrashDsnError& e) {
            EXPECT_FALSE(e.text().contains(QStringLiteral("s3cr3t"))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QStringLiteral("k:[secret]@ingest.example.io"))) << dsn;
        }
    }
}
