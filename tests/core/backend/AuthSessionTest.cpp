/*
 * Checks how a service reply becomes a session, how the session survives being stored as text, and
 * how the assurance level and the PKCE pair are computed. No server is involved, and the current
 * time is passed in as a plain number, so the expected expiries can be worked out by hand. Most
 * tests start from one complete reply and remove or replace a field.
 */
#include "core/backend/AuthSession.h"

#include "core/backend/Pkce.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Builds the three dot-separated parts of a JSON web token in base64url without padding. The last
// part is only an encoded word and no real signature, which is enough for code that reads the
// claims.
QString tokenWithClaims(const QJsonObject& claims)
{
    const auto part = [](const QByteArray& bytes) {
        return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    return QString::fromLatin1(part(R"({"alg":"HS256","typ":"JWT"})") + '.'
        + part(QJsonDocument(claims).toJson(QJsonDocument::Compact)) + '.' + part("signature"));
}

// A reply with all the fields a session needs. It gives a lifetime and no expires_at, so the
// expiry depends on the clock passed to the reader: 1000 + 3600 = 4600.
QJsonObject serviceReply()
{
    return QJsonObject {
        { "access_token", tokenWithClaims({ { "sub", "u-1" }, { "aal", "aal1" } }) },
        { "token_type", "bearer" },
        { "expires_in", 3600 },
        { "refresh_token", "r-1" },
        { "user",
            QJsonObject { { "id", "u-1" }, { "email", "anna@example.org" }, { "is_anonymous", false },
                { "app_metadata", QJsonObject { { "provider", "email" } } },
                { "factors",
                    QJsonArray { QJsonObject { { "id", "f-1" }, { "factor_type", "totp" },
                        { "status", "verified" }, { "friendly_name", "phone" } } } } } },
    };
}

} // namespace

TEST(AuthSession, ServiceReplyRoundTripsThroughStoredText)
{
    const auto read = readAuthSession(serviceReply(), 1000);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->expiresAt, 4600) << "expires_in is turned into expires_at";
    EXPECT_TRUE(read->user.hasVerifiedTotpFactor());

    // Read at a much later time on purpose: if the lifetime were added again, the expiry would not
    // stay at 4600.
    const auto restored = readAuthSessionText(read->toJsonText(), 999999);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->expiresAt, 4600) << "a stored expires_at is not moved by the clock";
    EXPECT_EQ(restored->accessToken, read->accessToken);
    EXPECT_EQ(restored->refreshToken, "r-1");
    EXPECT_EQ(restored->user.email, "anna@example.org");
    EXPECT_EQ(restored->user.raw, read->user.raw) << "fields the client does not read survive";
    ASSERT_EQ(restored->user.factors.size(), 1);
    EXPECT_EQ(restored->user.factors.first().id, "f-1");
}

// Each object lacks exactly one required field, so a reader that stopped checking one of them
// fails on its own line. The array is valid JSON but not an object.
TEST(AuthSession, IncompleteOrForeignTextIsNoSession)
{
    QJsonObject noRefresh = serviceReply();
    noRefresh.remove("refresh_token");
    QJsonObject noUser = serviceReply();
    noUser.remove("user");
    QJsonObject noExpiry = serviceReply();
    noExpiry.remove("expires_in");

    EXPECT_FALSE(readAuthSession(noRefresh, 0));
    EXPECT_FALSE(readAuthSession(noUser, 0));
    EXPECT_FALSE(readAuthSession(noExpiry, 0));
    EXPECT_FALSE(readAuthSessionText("not json", 0));
    EXPECT_FALSE(readAuthSessionText("[1,2]", 0));
    EXPECT_FALSE(readAuthSessionText("", 0));
}

TEST(AuthSession, AssuranceLevelIsReadFromTheAccessToken)
{
    EXPECT_EQ(accessTokenAssuranceLevel(tokenWithClaims({ { "aal", "aal1" } })), "aal1");
    EXPECT_EQ(accessTokenAssuranceLevel(tokenWithClaims({ { "aal", "aal2" } })), "aal2");
    EXPECT_EQ(accessTokenAssuranceLevel(tokenWithClaims({ { "sub", "u" } })), std::nullopt);
    // A level given as a number is not converted to text. The lines below cover a token with two
    // parts, one whose middle part is not base64url, and an empty one.
    EXPECT_EQ(accessTokenAssuranceLevel(tokenWithClaims({ { "aal", 2 } })), std::nullopt);
    EXPECT_EQ(accessTokenAssuranceLevel("a.b"), std::nullopt);
    EXPECT_EQ(accessTokenAssuranceLevel("a.!!!.c"), std::nullopt);
    EXPECT_EQ(accessTokenAssuranceLevel(""), std::nullopt);
}

TEST(Pkce, ChallengeIsTheS256OfTheVerifier)
{
    // The worked example of the PKCE standard.
    EXPECT_EQ(pkceChallengeOf("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
        "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");

    const PkcePair first = makePkcePair();
    const PkcePair second = makePkcePair();
    // The standard allows 43 to 128 characters for a verifier; the pattern checks the length and
    // the alphabet together.
    EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9_-]{43,128}$").match(first.verifier).hasMatch())
        << first.verifier.toStdString();
    EXPECT_EQ(first.challenge, pkceChallengeOf(first.verifier));
    EXPECT_NE(first.verifier, second.verifier);
}

// Expiry values may arrive as numbers, text or fractions and may exceed the range. They are
// truncated or held at the largest value, never wrapped into the past.
TEST(AuthSession, ExpiryNumbersAreReadLikeEveryServerNumber)
{
    // A default QJsonValue is null, so rows that use it send that field as null, and the reader
    // has to treat it as absent.
    struct Case {
        const char* name;
        QJsonValue expiresAt;
        QJsonValue expiresIn;
        qint64 expected;
    };
    // The largest 64-bit value serves as the upper limit. Adding never - 10 to the clock's 1000
    // would overflow, so the sum stops here.
    constexpr qint64 never = std::numeric_limits<qint64>::max();
    const Case cases[] = {
        { "beyond 64 bits", 1e20, QJsonValue(), never },
        { "beyond 64 bits, with a lifetime", 1e20, 3600, never },
        { "as text", "4600", QJsonValue(), 4600 },
        { "fraction", 4600.9, QJsonValue(), 4600 },
        { "lifetime beyond the clock's range", QJsonValue(), QJsonValue(never - 10), never },
        { "lifetime as text", QJsonValue(), "60", 1060 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject reply = serviceReply();
        reply.remove("expires_in");
        if (!c.expiresAt.isUndefined())
            reply.insert("expires_at", c.expiresAt);
        if (!c.expiresIn.isUndefined())
            reply.insert("expires_in", c.expiresIn);
        const auto read = readAuthSession(reply, 1000);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->expiresAt, c.expected);
        // The session counts as expiring when its expiry lies before 2000 + 60 = 2060: true for
        // 1060, false for 4600. For the largest value the comparison must not overflow either.
        EXPECT_EQ(read->expiresWithin(2000, 60), c.expected < 2060);
        const auto restored = readAuthSessionText(read->toJsonText(), 5000);
        ASSERT_TRUE(restored);
        EXPECT_EQ(restored->expiresAt, c.expected);
    }
}
