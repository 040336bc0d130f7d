/*
 * Builds one made-up day by filling a JSON text and passing it through readScheduleDay, so what
 * its users get has gone through the same reader as a server reply. The entries refer to each
 * other by id: bookings name lanes, kinds and an instructor, and problems name bookings. Tests
 * rely on those ids, on the order of lanes and staff, and on the times, so a change here shifts
 * their expected values.
 */
#pragma once

// Days of a small range as the server sends them, for the grid's tests and pictures.

#include "schedule/ScheduleRecords.h"

#include <QJsonDocument>

inline ScheduleDay busyScheduleDay(const QString& day, bool today)
{
    // Booking b5 sits on l1 and l3, which are not neighbours, so its tile is drawn in two runs. b6
    // sits on the inactive l5, and x2 blocks a helper instead of a lane.
    QByteArray json = R"({
      "day": "@DAY@", "today": @TODAY@, "now": "11:20", "slot_min": 30,
      "hours": {"opens": "09:00", "closes": "19:00"},
      "lanes": [{"id": "l1", "name": "Lane 1", "kind": "regular"}, {"id": "l2", "name": "Lane 2", "kind": "regular"},
                {"id": "l3", "name": "Lane 3", "kind": "training"}, {"id": "l4", "name": "Room", "kind": "room"},
                {"id": "l5", "name": "Lane 5", "kind": "regular", "inactive": true}],
      "kinds": [{"id": "k1", "builtin_key": "own_gun", "color": "teal"},
                {"id": "k2", "builtin_key": "instructor", "color": "violet", "needs_instructor": true},
                {"id": "k3", "name": "Birthday party", "color": "green"}],
      "staff": [{"person_id": "p1", "first_name": "Agnieszka", "last_name": "Wiśniewska", "present": true,
                 "shifts": [{"id": "s1", "starts": "09:00", "ends": "15:00", "roles": ["lead", "instructor"]}]},
                {"helper_id": "h1", "first_name": "Bartłomiej", "last_name": "Zieliński",
                 "shifts": [{"id": "s2", "starts": "13:00", "ends": "19:00", "roles": ["lodan"]}]}],
      "bookings": [
        {"id": "b1", "starts": "09:00", "ends": "10:30", "kind_id": "k1", "lane_ids": ["l1"], "persons": 2,
         "guest_name": "Katarzyna Nowakowska", "has_note": true},
        {"id": "b2", "starts": "10:00", "ends": "12:00", "kind_id": "k2", "lane_ids": ["l2", "l3"], "persons": 4,
         "instructor_id": "p1", "guest_name": "Grzegorz Brzęczyszczykiewicz"},
        {"id": "b3", "starts": "12:00", "ends": "12:30", "kind_id": "k1", "lane_ids": ["l1"], "guest_name": "Ola"},
        {"id": "b4", "starts": "13:00", "ends": "15:00", "kind_id": "k3", "lane_ids": ["l4"], "persons": 12,
         "guest_name": "Urodziny Zosi"},
        {"id": "b5", "starts": "14:00", "ends": "15:30", "kind_id": "k2", "lane_ids": ["l1", "l3"], "persons": 1,
         "instructor_id": "p1", "guest_name": "Marek"},
        {"id": "b6", "starts": "16:00", "ends": "17:00", "kind_id": "k1", "lane_ids": ["l5"]}],
      "blocks": [{"id": "x1", "lane_id": "l2", "starts": "16:00", "ends": "18:00", "reason": "Wymiana tarcz"},
                 {"id": "x2", "helper_id": "h1", "starts": "17:00", "ends": "18:00", "reason": "Lekarz",
                  "sudden": true}],
      "problems": [{"type": "instructor_over", "booking_id": "b5"}, {"type": "lane_inactive", "booking_id": "b6"}],
      "free_now": {"lanes": 2, "lanes_total": 5, "instructors": 0, "instructors_total": 1}
    })";
    // The day goes in as plain text without JSON escaping, so it must hold no quotes or
    // backslashes. A text that fails to parse would give an empty object, and so a day without
    // lanes or bookings.
    json.replace("@DAY@", day.toUtf8()).replace("@TODAY@", today ? "true" : "false");
    return readScheduleDay(QJsonDocument::fromJson(json).object());
}
