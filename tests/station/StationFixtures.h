#pragma once

// Replies of the station's server functions and of the auth service, for tests that run the
// station over FakeBackend.

#include "support/FakeBackend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>

#include <functional>

namespace stationfx {

using namespace Qt::StringLiterals;

inline QJsonObject station(const QString& id = u"st-1"_s)
{
    return QJsonObject { { u"id"_s, id }, { u"label"_s, u"Desk 1"_s }, { u"org_id"_s, u"org-1"_s },
        { u"org_name"_s, u"Club"_s }, { u"venue_id"_s, u"ven-1"_s }, { u"venue_name"_s, u"Range"_s } };
}

inline QJsonObject personShift(const QString& personId, bool locked = false)
{
    return QJsonObject { { u"kind"_s, u"person"_s }, { u"person_id"_s, personId },
        { u"first_name"_s, u"Anna"_s }, { u"last_name"_s, u"Nowak"_s }, { u"locked"_s, locked } };
}

inline QJsonObject context(const QJsonValue& shift = QJsonValue(), const QString& state = u"ok"_s,
    QJsonObject settings = { { u"station_lock_minutes"_s, 5 } })
{
    QJsonObject reply { { u"state"_s, state }, { u"station"_s, station() }, { u"settings"_s, settings } };
    if (!shift.isUndefined() && !shift.isNull())
        reply.insert(u"shift"_s, shift);
    return reply;
}

// A person with a PIN under the salt bytes 0..15 and 600000 iterations.
inline QJsonObject person(const QString& personId)
{
    return QJsonObject { { u"kind"_s, u"person"_s }, { u"person_id"_s, personId },
        { u"first_name"_s, u"Anna"_s }, { u"last_name"_s, u"Nowak"_s }, { u"role"_s, u"venue_manager"_s },
        { u"has_pin"_s, true }, { u"salt"_s, u"AAECAwQFBgcICQoLDA0ODw=="_s }, { u"iterations"_s, 600000 } };
}

inline QJsonObject people(QJsonArray list = { person(u"p-1"_s) })
{
    return QJsonObject { { u"people"_s, list } };
}

inline QJsonObject refusal(const QString& code)
{
    return QJsonObject { { u"ok"_s, false }, { u"error"_s, code } };
}

inline QJsonObject ok()
{
    return QJsonObject { { u"ok"_s, true } };
}

// The auth service's reply to an anonymous sign-up or a refresh.
inline QJsonObject authSession(const QString& userId, const QString& accessToken = u"access-1"_s)
{
    return QJsonObject { { u"access_token"_s, accessToken },
        { u"refresh_token"_s, u"refresh-"_s + accessToken }, { u"token_type"_s, u"bearer"_s },
        { u"expires_in"_s, 3600 }, { u"expires_at"_s, QDateTime::currentSecsSinceEpoch() + 3600 },
        { u"user"_s, QJsonObject { { u"id"_s, userId }, { u"is_anonymous"_s, true } } } };
}

// Lets started-but-unawaited steps run until `done` holds (or the time is up).
inline bool settle(const std::function<bool()>& done, int limitMs = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

inline void drain(int ms = 50)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace stationfx
