#pragma once

// A scenario of the backend in a file, or in a folder of files read in name order (one per area of
// the program; a function answered in two files is an error): the standing replies of server functions and of
// the auth service, for the flows in the program's real window and for the stand-in server that a developer
// runs the program against (tests/standin).
//
//   {
//     "user": { "id": "user-1", "email": "anna.nowak@example.org" },
//     "rpc": { "app_my_context": { ... }, "lodan_venue_pool": { "visits": [ ... ] } },
//     "refusals": { "lodan_venue_bill_pay": "bill_changed" }
//   }
//
// In every text, "{{today}}" becomes today's local date (yyyy-MM-dd) and "{{now}}" the current UTC
// time, so the day's visits are always today's; "{{today+N}}" and "{{today-N}}" are days around it,
// "{{week+N}}" the days of this week (0 its Monday). The auth service signs in any password and any
// e-mail code as the scenario's user, without a second factor, and an anonymous sign-up as the
// station's own user.
//
// For someone clicking through by hand, a server that remembers: a reply chosen by a parameter's
// value (the code typed), and replies that change once a function was called (after an unlock the
// station has a person on shift). The flows script such turns themselves and are served without.
//
//   "chosen": { "quarn_redeem_code": { "by": "p_code", "replies": { "ENTRY001": { ... } },
//                                      "otherwise": { "ok": false, "error": "bad_code" } } },
//   "after": { "quarn_station_unlock": { "quarn_station_context": { ... } } }

#include "support/FakeAuthService.h"

#include <QDate>
#include <QJsonObject>
#include <QString>

// One text of a scenario with its dates and time filled in.
QString expandScenarioText(const QString& text, QDate today, const QString& now);

struct Scenario {
    FakeAuthUser user;
    QJsonObject rpc;
    QJsonObject refusals;
    QJsonObject chosen;
    QJsonObject after;

    // A file or a folder; fails with std::runtime_error naming the file and what is wrong in it.
    static Scenario load(const QString& path);
    // A scenario folder of tests/support/scenarios by its name ("venue-day").
    static Scenario named(const QString& name);

    // The replies as standing replies of the server; a test's own onRpc replaces one.
    void serveOn(FakeBackend& server) const;
    // The replies with their choices and turns, for the stand-in server.
    void serveByHandOn(FakeBackend& server) const;
    // The user's session as the auth service grants it.
    QJsonObject session(const QString& tag = QStringLiteral("staff")) const;
};
