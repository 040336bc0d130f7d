/*
 * Builds the JSON replies as fresh objects that a test can alter before serving, with identifiers
 * that agree across them: a visit's lane l1 is one the catalogue lists.
 */
#pragma once

// The server's side of one firing line: a helper's pass at "Range", two lanes, one ammunition type
// and a list with one visitor on lane 1.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace firingline {

using namespace Qt::StringLiterals;

// Lane id and name are fixed together, so a test that moves the visit must replace both.
inline QJsonObject visitJson(const QString& id, const QString& first, const QString& last)
{
    return QJsonObject { { u"visit_id"_s, id }, { u"first_name"_s, first }, { u"last_name"_s, last },
        { u"lane_id"_s, u"l1"_s }, { u"lane_name"_s, u"1"_s }, { u"shots"_s, QJsonArray {} } };
}

inline QJsonObject passReply()
{
    // The tests expect the stored entries' owner key a:act-1|ven-1, which carries this actor_id
    // and venue_id.
    return QJsonObject { { u"ok"_s, true }, { u"kind"_s, u"helper"_s }, { u"pass"_s, u"tok-axis"_s },
        { u"venue_name"_s, u"Range"_s }, { u"venue_id"_s, u"ven-1"_s },
        { u"person_label"_s, u"Anna Nowak"_s }, { u"actor_id"_s, u"act-1"_s },
        { u"expires_at"_s, u"2030-01-01T00:00:00Z"_s } };
}

inline QJsonObject catalogReply()
{
    // Lane order matters: the lane picker test takes row 2 and expects the name "2".
    return QJsonObject { { u"ok"_s, true },
        { u"lanes"_s,
            QJsonArray { QJsonObject { { u"id"_s, u"l1"_s }, { u"name"_s, u"1"_s } },
                QJsonObject { { u"id"_s, u"l2"_s }, { u"name"_s, u"2"_s } } } },
        { u"ammo_types"_s,
            QJsonArray { QJsonObject {
                { u"id"_s, u"a1"_s }, { u"name"_s, u"9 mm"_s }, { u"caliber"_s, u"9x19"_s } } } } };
}

inline QJsonObject poolReply()
{
    // The id v1 ends the tile's key, quarn_axis_visit_v1.
    return QJsonObject { { u"ok"_s, true },
        { u"visits"_s, QJsonArray { visitJson(u"v1"_s, u"Jan"_s, u"Kowalski"_s) } } };
}

} // namespace firingline
