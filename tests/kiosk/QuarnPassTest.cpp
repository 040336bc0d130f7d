/*
 * Checks how a server reply becomes a QuarnPass and how that pass survives being written as JSON
 * text and read back. The reply from passReply is altered key by key and decoded, and a thrown
 * error is turned into a short string, so one comparison covers both the kind of error and its
 * code or field. Stored text takes another path: decodeStoredPass answers bad input with an empty
 * optional. The last tests cover the entrance configuration, where unusable values fall back to
 * defaults, and the expiry rule with the notice that belongs to each refusal.
 */
#include "kiosk/QuarnPass.h"

#include "core/json/FieldDecodeError.h"
#include "kiosk/QuarnShotEntry.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// A complete reply that decodes without error, so a test that changes one key knows that a failure
// comes from that key. The actor_id is a number here although the pass holds text.
QJsonObject passReply()
{
    return QJsonObject { { u"kind"_s, u"kiosk"_s }, { u"pass"_s, u"tok-1"_s },
        { u"venue_name"_s, u"Range"_s }, { u"person_label"_s, u"Anna"_s }, { u"actor_id"_s, 42 },
        { u"expires_at"_s, u"2026-12-31T18:30:00+01:00"_s },
        { u"form"_s,
            QJsonObject { { u"required_fields"_s, QJsonArray { u"phone"_s } },
                { u"regulations_version"_s, u"v3"_s },
                { u"bases"_s, QJsonArray { u"club_member"_s, u"permit"_s } } } } };
}

// The prefix tells which of the two exception types was thrown, and the rest carries its code or
// field path. An exception of another type is not caught and fails the test. The decoded pass
// itself is dropped, so "ok" says only that nothing was thrown.
QString failureOf(const QJsonObject& reply, const std::optional<QString>& fallback = std::nullopt)
{
    try {
        decodeQuarnPass(reply, fallback);
    } catch (const KioskServerError& e) {
        return u"server:"_s + e.code();
    } catch (const FieldDecodeError& e) {
        return u"field:"_s + e.field();
    }
    return u"ok"_s;
}

TEST(QuarnPassDecoding, ServerPassReplies)
{
    const QuarnPass pass = decodeQuarnPass(passReply());
    EXPECT_EQ(pass.token, u"tok-1"_s);
    EXPECT_EQ(pass.mode, KioskMode::entrance);
    EXPECT_EQ(pass.personName, u"Anna"_s);
    EXPECT_EQ(pass.actorId, u"42"_s); // a number counts as its text
    // The reply says 18:30 at +01:00, which is 17:30 in UTC.
    EXPECT_EQ(pass.validUntil.toUTC(), QDateTime(QDate(2026, 12, 31), QTime(17, 30), Qt::UTC));
    EXPECT_EQ(pass.entranceConfig.bases, (QStringList { u"club_member"_s, u"permit"_s }));

    auto with = [](const QString& key, const QJsonValue& value) {
        QJsonObject reply = passReply();
        // Only an undefined value removes the key. A default-constructed QJsonValue is null, so
        // the cases below that pass QJsonValue() leave the key in place with a null value.
        if (value.isUndefined())
            reply.remove(key);
        else
            reply.insert(key, value);
        return reply;
    };
    // Two server kinds, staff and helper, share the axis mode, while kiosk gives the entrance
    // mode.
    EXPECT_EQ(decodeQuarnPass(with(u"kind"_s, u"staff"_s)).mode, KioskMode::axis);
    EXPECT_EQ(decodeQuarnPass(with(u"kind"_s, u"helper"_s)).mode, KioskMode::axis);
    // With a null pass in the reply the token comes from the second argument; without that
    // argument the same reply fails with no_pass, as checked below.
    EXPECT_EQ(decodeQuarnPass(with(u"pass"_s, QJsonValue()), u"present"_s).token, u"present"_s);

    // This reply has two faults and no fallback token, so the code that comes back shows which
    // check runs first.
    QJsonObject badKindNoPass = with(u"kind"_s, u"visitor"_s);
    badKindNoPass.remove(u"pass"_s);
    EXPECT_EQ(failureOf(badKindNoPass), u"server:bad_kind"_s); // checked first
    EXPECT_EQ(failureOf(with(u"pass"_s, QJsonValue())), u"server:no_pass"_s);
    // Field errors name the full path, with quarn_session in front of the key.
    EXPECT_EQ(failureOf(with(u"venue_name"_s, QJsonValue())), u"field:quarn_session.venue_name"_s);
    EXPECT_EQ(failureOf(with(u"expires_at"_s, QJsonValue())), u"field:quarn_session.expires_at"_s);
    // Text that is no date ends in the same field error as a null expiry, not in a pass without an
    // end.
    EXPECT_EQ(failureOf(with(u"expires_at"_s, u"tomorrow"_s)), u"field:quarn_session.expires_at"_s);
}

TEST(QuarnPassDecoding, StoredFormRoundTripsInItsKeyOrder)
{
    QuarnPass pass = decodeQuarnPass(passReply());
    const QString text = passToJson(pass);
    // The whole text is compared, so a renamed or moved key fails here. A QJsonObject keeps its
    // keys sorted, so this order cannot come from serialising one. The expiry is written in UTC
    // with milliseconds, and the venue id that the reply did not have is written as null.
    EXPECT_EQ(text,
        uR"({"token":"tok-1","mode":"entrance","venue_name":"Range","person_name":"Anna","actor_id":"42","venue_id":null,)"
        uR"("valid_until":"2026-12-31T17:30:00.000Z","form":{"required_fields":["phone"],"regulations_version":"v3",)"
        uR"("bases":["club_member","permit"]}})"_s);
    const std::optional<QuarnPass> back = decodeStoredPass(QJsonDocument::fromJson(text.toUtf8()).object());
    ASSERT_TRUE(back);
    // QDateTime equality compares the instant, so the time read from UTC text equals the one sent
    // with an offset.
    EXPECT_EQ(back->validUntil, pass.validUntil);
    EXPECT_EQ(*back, pass);

    const QJsonObject stored = QJsonDocument::fromJson(text.toUtf8()).object();
    auto with = [&](const QString& key, const QJsonValue& value) {
        QJsonObject copy = stored;
        if (value.isUndefined())
            copy.remove(key);
        else
            copy.insert(key, value);
        return decodeStoredPass(copy);
    };
    EXPECT_FALSE(with(u"token"_s, u""_s));
    // The word kiosk is valid as the server's kind but not as a stored mode, where the same pass
    // says entrance.
    EXPECT_FALSE(with(u"mode"_s, u"kiosk"_s));
    EXPECT_FALSE(with(u"valid_until"_s, QJsonValue()));
    EXPECT_FALSE(with(u"venue_name"_s, 5));
    EXPECT_FALSE(with(u"person_name"_s, 5));
    // A null person name is accepted, while a value of the wrong type, such as 5 above, refuses
    // the whole pass.
    EXPECT_TRUE(with(u"person_name"_s, QJsonValue(QJsonValue::Null)));
    // An array is refused even when its one item is a valid stored pass.
    EXPECT_FALSE(decodeStoredPass(QJsonArray { stored }));
}

// A time Qt cannot write as ISO text (its UTC year is past 9999 or before 1) is stored so that it reads
// back: the pass and an outbox entry keep it over a restart, and the server gets it whole.
TEST(QuarnPassDecoding, TimesOutsideFourDigitYearsSurviveTheStoredForms)
{
    // The offset pushes each time over the edge: 23:30 at -01:00 on the last day of 9999 is 00:30
    // UTC in year 10000, and 00:30 at +01:00 on the first day of year 1 is 23:30 UTC a day
    // earlier. Qt has no year 0, so that earlier year is written as -1.
    for (const auto& [sent, utc] : {
             std::pair {
                 u"9999-12-31T23:30:00-01:00"_s, QDateTime(QDate(10000, 1, 1), QTime(0, 30), Qt::UTC) },
             std::pair {
                 u"0001-01-01T00:30:00+01:00"_s, QDateTime(QDate(-1, 12, 31), QTime(23, 30), Qt::UTC) },
         }) {
        SCOPED_TRACE(sent.toStdString());
        QJsonObject reply = passReply();
        reply.insert(u"expires_at"_s, sent);
        const QuarnPass pass = decodeQuarnPass(reply);
        EXPECT_EQ(pass.validUntil.toUTC(), utc);
        const std::optional<QuarnPass> back
            = decodeStoredPass(QJsonDocument::fromJson(passToJson(pass).toUtf8()).object());
        ASSERT_TRUE(back) << passToJson(pass).toStdString();
        EXPECT_EQ(back->validUntil, pass.validUntil);

        // The same instant goes through a shot entry too, since entries have their own writer and
        // reader.
        QuarnShotEntry entry;
        entry.entryId = u"e-1"_s;
        entry.visitId = u"v-1"_s;
        entry.ammoTypeId = u"a-1"_s;
        entry.delta = 1;
        entry.createdAt = utc;
        const QString stored = shotEntryToJson(entry);
        const std::optional<QuarnShotEntry> read
            = shotEntryFromJson(QJsonDocument::fromJson(stored.toUtf8()).object());
        ASSERT_TRUE(read) << stored.toStdString();
        // An entry with an unreadable time is still returned, only without createdAt, so having an
        // entry does not prove that the time was read.
        ASSERT_TRUE(read->createdAt) << stored.toStdString();
        EXPECT_EQ(read->createdAt->toUTC(), utc);
    }
}

TEST(QuarnPassDecoding, EntranceConfiguration)
{
    const QStringList defaults { u"permit"_s, u"supervised"_s, u"club_member"_s };
    // A required argument that is left out is sent as null, not left out of the object.
    auto config = [](const QJsonValue& bases, const QJsonValue& required = QJsonValue()) {
        return decodeEntranceConfig(
            QJsonObject { { u"bases"_s, bases }, { u"required_fields"_s, required } });
    };
    // Unknown bases are dropped one by one. The defaults step in only when no known basis is left,
    // as with "other" alone, or when the value is no list.
    EXPECT_EQ(config(QJsonArray { u"permit"_s, u"other"_s }).bases, QStringList { u"permit"_s });
    EXPECT_EQ(config(QJsonArray { u"other"_s }).bases, defaults);
    EXPECT_EQ(config(u"permit"_s).bases, defaults);
    // Duplicates are kept as they came.
    EXPECT_EQ(
        config(QJsonArray { u"permit"_s, u"permit"_s }).bases, (QStringList { u"permit"_s, u"permit"_s }));
    EXPECT_EQ(config(QJsonValue(), QJsonArray { 1, u"phone"_s }).requiredFields, QStringList { u"phone"_s });
    // A form that is no object gives the default configuration instead of an error.
    EXPECT_EQ(decodeEntranceConfig(u"form"_s), QuarnEntranceConfig {});
    // A numeric version is not turned into text, unlike actor_id in the pass; it reads as empty.
    EXPECT_EQ(
        decodeEntranceConfig(QJsonObject { { u"regulations_version"_s, 3 } }).regulationsVersion, u""_s);
}

TEST(QuarnPassDecoding, ExpiryAndNotices)
{
    QuarnPass pass;
    pass.validUntil = QDateTime(QDate(2026, 12, 31), QTime(12, 0), Qt::UTC);
    // The end is inclusive: at 12:00:00.000 the pass is already expired, one millisecond earlier
    // it is not.
    EXPECT_TRUE(isPassExpired(pass, pass.validUntil));
    EXPECT_FALSE(isPassExpired(pass, pass.validUntil.addMSecs(-1)));

    using R = PassRefusalReason;
    using N = PassEndNotice;
    // The first five reasons have a notice of their own name; the four about hours, shift and
    // station are all shown as expired.
    const std::pair<R, N> table[] = { { R::revoked, N::revoked }, { R::expired, N::expired },
        { R::replaced, N::replaced }, { R::disabled, N::disabled }, { R::inactive, N::inactive },
        { R::afterHours, N::expired }, { R::shiftEnded, N::expired }, { R::stationLocked, N::expired },
        { R::stationBlocked, N::expired } };
    for (const auto& [reason, notice] : table)
        EXPECT_EQ(passNoticeOf(reason), notice) << passRefusalReasonName(reason).toStdString();
}

} // namespace
