// Random, mutated and truncated replies thrown at every record reader: none may crash, and the few
// invariants the readers promise must hold for whatever they are given.
#include "core/json/JsonReaders.h"
#include "core/records/RecordJson.h"
#include "core/records/StationPinHash.h"
#include "core/records/VenueBill.h"
#include "core/records/VenueCatalog.h"
#include "core/records/VenueSettings.h"
#include "core/records/VenueSignature.h"
#include "core/records/VenueStaffMember.h"
#include "core/records/VenueStationCode.h"
#include "core/records/VenueVisitLabels.h"
#include "schedule/ScheduleBookingKind.h"
#include "schedule/ScheduleJson.h"
#include "schedule/ScheduleSettings.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace {

// Realistic replies to mutate, so that the mutations reach the nested readers.
const char* const kTemplates[] = {
    R"({"version": 3, "bill_id": "b", "state": "open", "total_cents": 100, "paid_cents": 0, "due_cents": 100,
        "visit": {"visit_id": "v", "first_name": "A", "last_name": "B", "state": "present", "lane_id": "l",
                  "lane_name": "L", "customer_kind_id": "c"},
        "lines": [{"id": "1", "ammo_type_id": "a", "source": "s", "kind": "ammo", "description": "d", "qty": 1,
                   "unit_price_cents": 100, "vat_rate": "23", "amount_cents": 100, "storno_of": null,
                   "storno_done": false, "load_ammo": true, "reason": "", "lane_name": "L", "author": "x",
                   "author_kind": "staff", "created_at": "2024-01-01T10:00:00Z",
                   "components": [{"component_kind": "ammo", "ammo_type_id": "a", "qty": 1, "minutes": 0,
                                   "label": ""}]}],
        "receipt_lines": [{"description": "d", "vat_rate": "23", "qty": 1, "unit_price_cents": 100,
                           "amount_cents": 100}],
        "payments": [{"id": "p", "amount_cents": 1, "method": "cash", "cash_cents": 1, "card_cents": 0,
                      "receipt_no": "r", "created_at": "2024-01-01T10:00:00Z"}],
        "shots": [{"ammo_type_id": "a", "name": "n", "caliber": "c", "total": 1}], "unpriced": [],
        "viewers": [{"name": "n", "is_me": true}], "stale_devices": [{"device_label": "d", "label": "l"}],
        "member_club": {"name": "n", "short_name": "s"}})",
    R"({"instructor": {"person_id": "p", "first_name": "f", "last_name": "l"},
        "instructors": [{"person_id": "p", "first_name": "f", "last_name": "l"}],
        "tags": [{"id": "t", "name": "n", "color": "red", "group_key": "g", "active": true, "selected": false,
                  "sort": 1, "uses": 2}], "can_log": true})",
    R"({"strokes": [[[1.5, 2.5, 10], [3, 4, 20]], [[5, 6]]], "w": 300, "h": 150})",
    R"({"enabled": true, "closing_time": "20:00", "retention_years": 5, "required_fields": ["address"],
        "nearby_radius_m": 100, "accept_ferrin": true, "max_accuracy_m": 100, "code_ttl_min": 5,
        "stale_device_s": 300, "station_trust_days": 90, "station_shift_hours": 12, "station_lock_minutes": 5,
        "station_pin_attempts": 5, "station_pin_lock_minutes": 15, "station_fail_limit": 20,
        "station_biometric_resume": true, "axis_until": "", "station_until": "", "helper_pin_code_min": 15,
        "helper_code_enabled": true, "regulations_version": "1", "regulations_text": "t"})",
    R"({"slot_min": 30, "instructor_capacity": 1, "guest_keep_days": 90,
        "hours": [{"weekday": 1, "opens": "09:00", "closes": "18:00"}],
        "closed_days": [{"day": "2024-12-24", "reason": "r"}],
        "kinds": [{"id": "k", "builtin_key": "own_gun", "name": "n", "color": "blue", "needs_instructor": false,
                   "lane_kinds": ["regular"], "price_item_id": "p", "sort": 1, "active": true,
                   "external_allowed": false}],
        "capacities": [{"capacity": 2, "first_name": "f", "last_name": "l", "person_id": "p"}],
        "instructors": [{"first_name": "f", "last_name": "l", "person_id": "p"}]})",
    R"({"lanes": [{"id": "l", "name": "n", "kind": "regular", "caliber": "", "sort": 1, "active": true}],
        "customer_kinds": [{"id": "c", "name": "n"}], "ammo_types": [{"id": "a", "caliber": "9"}],
        "price_items": [{"id": "p", "kind": "package", "name": "n", "unit": "u", "unit_price_cents": 1,
                         "vat_rate": "23", "lane_kind": "regular", "customer_kind_id": "c", "ammo_type_id": "a",
                         "group_id": "g", "for_members": false, "sort": 1, "active": true,
                         "components": [{"component_kind": "time", "minutes": 60}]}],
        "price_groups": [{"id": "g", "name": "n", "sort": 1, "active": true}]})",
    R"({"person_id": "p", "first_name": "f", "last_name": "l", "role": "r", "capabilities": ["a", 1],
        "code": "C", "label": "L", "expires_at": "2024-01-01T10:00:00Z", "ttl_min": 5, "qr": "q"})",
};

// Builds replies from one random stream: new values, altered copies of a given value, and texts
// cut short. Each draw moves the stream on, so adding or removing a draw anywhere changes the
// replies that follow it.
class ReplyFuzzer {
public:
    explicit ReplyFuzzer(std::uint64_t seed)
        : m_random(seed)
    {
    }

    // Gives 0 to bound - 1. The bound must be above zero, since the remainder by zero is
    // undefined; callers with a possibly empty list or text therefore add 1. The tiny bias of the
    // remainder doesn't matter here.
    int below(int bound) { return int(m_random() % std::uint64_t(bound)); }
    bool chance(int percent) { return below(100) < percent; }

    QJsonValue scalar()
    {
        // Values at which number, boolean and date parsing tends to break: both ends of the 64-bit
        // range, 9.3e18 and the text "9223372036854775808" just past it, non-finite numbers,
        // padded texts, an impossible date and digit strings of 600 characters.
        static const QJsonValue kEdges[] = {
            QJsonValue(QJsonValue::Null),
            QJsonValue(true),
            QJsonValue(false),
            QJsonValue(0),
            QJsonValue(-1),
            QJsonValue(std::numeric_limits<qint64>::max()),
            QJsonValue(std::numeric_limits<qint64>::min()),
            QJsonValue(2.9),
            QJsonValue(-2.9),
            QJsonValue(-0.0),
            QJsonValue(1e300),
            QJsonValue(-1e300),
            QJsonValue(9.3e18),
            QJsonValue(std::numeric_limits<double>::quiet_NaN()),
            QJsonValue(std::numeric_limits<double>::infinity()),
            QJsonValue(-std::numeric_limits<double>::infinity()),
            QJsonValue(std::numeric_limits<double>::denorm_min()),
            QJsonValue(""),
            QJsonValue("  "),
            QJsonValue(" 42 "),
            QJsonValue("4.7"),
            QJsonValue("1e400"),
            QJsonValue("-1e400"),
            QJsonValue("1e-99999999999999999999"),
            QJsonValue("9223372036854775808"),
            QJsonValue("-inf"),
            QJsonValue("NaN"),
            QJsonValue("true"),
            QJsonValue(" FALSE "),
            QJsonValue("2024-02-30T25:61:00Z"),
            QJsonValue("2024-05-06T10:00:00+02:00"),
            QJsonValue(QString(600, u'9')),
            QJsonValue(QStringLiteral("0.") + QString(600, u'9') + QStringLiteral("e600")),
            QJsonValue(QString::fromUtf16(u"\u0000\uFFFF\U0001F600 ż")),
        };
        switch (below(4)) {
        case 0:
            return kEdges[below(int(std::size(kEdges)))];
        case 1:
            return QJsonValue(qint64(m_random()));
        case 2:
            // Scales a random 64-bit integer by a power of two from -70 to 69, which spreads the
            // results from small fractions to about 2^132, far outside what a 64-bit integer can
            // hold.
            return QJsonValue(std::ldexp(double(qint64(m_random())), below(140) - 70));
        default:
            return QJsonValue(randomText());
        }
    }

    QJsonValue anyValue(int depth)
    {
        // The depth limit ends the recursion: at zero only a scalar can come back, so anyValue(4)
        // nests at most four containers.
        if (depth <= 0 || chance(55))
            return scalar();
        if (chance(50)) {
            QJsonArray array;
            // Draws 0 to 4 elements, so empty arrays occur too.
            for (int i = below(5); i > 0; --i)
                array.append(anyValue(depth - 1));
            return array;
        }
        QJsonObject object;
        // A key drawn twice replaces its earlier value, so the object may end up with fewer fields
        // than were drawn.
        for (int i = below(5); i > 0; --i)
            object.insert(randomKey(), anyValue(depth - 1));
        return object;
    }

    // Drops, replaces, truncates and duplicates parts of a value.
    QJsonValue mutate(const QJsonValue& value, int depth)
    {
        // This is tried at every level, so a whole reply, a nested list or a single field can turn
        // into something of another type. The depth limits only such new values; the walk through
        // the given value goes on to its leaves even when depth has dropped below zero.
        if (chance(8))
            return anyValue(depth);
        if (value.isObject()) {
            QJsonObject object = value.toObject();
            // The names are copied first because the loop removes and replaces fields of the same
            // object.
            const QStringList keys = object.keys();
            for (const QString& key : keys) {
                if (chance(10))
                    object.remove(key);
                else
                    object.insert(key, mutate(object.value(key), depth - 1));
            }
            // The key may already be present, in which case a good field is overwritten with a
            // value of any type.
            if (chance(20))
                object.insert(randomKey(), anyValue(depth - 1));
            return object;
        }
        if (value.isArray()) {
            QJsonArray array = value.toArray();
            QJsonArray mutated;
            // One time in five only a leading part is kept, from nothing up to the full length.
            // The + 1 makes the full length possible and keeps the bound above zero for an empty
            // array.
            const int keep = chance(20) ? below(int(array.size()) + 1) : int(array.size());
            for (int i = 0; i < keep; ++i) {
                mutated.append(mutate(array.at(i), depth - 1));
                // The repeat is mutated separately, so the two neighbours may share an id and
                // still differ in other fields.
                if (chance(10))
                    mutated.append(mutate(array.at(i), depth - 1));
            }
            if (chance(15))
                mutated.append(anyValue(depth - 1));
            return mutated;
        }
        // Keeps a prefix of 0 to all characters, so "ammo" may become "am" or an empty text. The +
        // 1 serves empty strings as it does empty arrays above.
        if (value.isString() && chance(20))
            return value.toString().left(below(int(value.toString().size()) + 1));
        return value;
    }

    // A reply cut off at a random byte: what a broken connection leaves, when it still parses.
    QJsonValue truncatedText(const QJsonValue& value)
    {
        // A JSON document has an array or an object at its root, so the value is wrapped in an
        // array to let scalars through too. Writing it out also turns NaN and the infinities into
        // null, as JSON has no form for them.
        QByteArray text = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
        text.truncate(below(int(text.size()) + 1));
        const QJsonDocument document = QJsonDocument::fromJson(text);
        // A text that no longer parses becomes a null value, so the readers also meet a reply that
        // holds nothing.
        return document.isArray() && !document.array().isEmpty() ? document.array().at(0) : QJsonValue();
    }

private:
    QString randomKey()
    {
        // The names are taken from the templates, so a random value lands in a field that the
        // readers look up, often with the wrong type. Unknown names would mostly be ignored.
        static const char* const kKeys[] = { "version", "lines", "receipt_lines", "visit", "strokes", "w",
            "h", "qty", "kind", "description", "components", "tags", "instructor", "capacity", "kinds",
            "hours", "required_fields", "capabilities", "lane_kinds", "sort", "active", "member_club",
            "stale_devices", "device_label", "total", "first_name", "ttl_min", "id" };
        return QString::fromLatin1(kKeys[below(int(std::size(kKeys)))]);
    }

    QString randomText()
    {
        static const char16_t kAlphabet[] = u"0123456789 .+-eExaTZ:\u00a0\t\n\u017f\u0130";
        QString text;
        for (int i = below(12); i > 0; --i)
            text.append(QChar(kAlphabet[below(int(std::size(kAlphabet)) - 1)]));
        return text;
    }

    std::mt19937_64 m_random;
};

// ASSERT macros leave the function with a plain return, so the checking helpers return void. A
// failure ends only the helper it happens in, and the test body has to look for it.
void checkSignatureInvariants(const QJsonValue& value)
{
    const auto signature = readSignature(value);
    // No signature is a valid answer to a damaged reply; the promises below hold only for one that
    // was accepted.
    if (!signature)
        return;
    ASSERT_FALSE(signature->strokes.isEmpty());
    ASSERT_TRUE(std::isfinite(signature->width) && signature->width > 0);
    ASSERT_TRUE(std::isfinite(signature->height) && signature->height > 0);
    for (const VenueSignatureStroke& stroke : signature->strokes)
        ASSERT_FALSE(stroke.isEmpty());
    // An accepted signature must survive being written and read again, with no stroke or point
    // dropped. Only the counts are compared: the template's strokes of two and one points must
    // come back as two and one.
    const auto reread = readSignature(signatureToJson(*signature));
    ASSERT_TRUE(reread.has_value());
    ASSERT_EQ(reread->strokes.size(), signature->strokes.size());
    for (qsizetype i = 0; i < reread->strokes.size(); ++i)
        ASSERT_EQ(reread->strokes[i].size(), signature->strokes[i].size());
}

void checkBillInvariants(const QJsonObject& map)
{
    const VenueBill bill = readVenueBill(map);
    for (const VenueReceiptLine& receiptLine : bill.receiptLines) {
        // Searching from the back finds the last bill line with this description, which is the one
        // that decides the kind when several share it. With no match the kind must be "other".
        const auto last = std::find_if(bill.lines.rbegin(), bill.lines.rend(),
            [&](const VenueBillLine& line) { return line.description == receiptLine.description; });
        ASSERT_EQ(receiptLine.kind, last == bill.lines.rend() ? QStringLiteral("other") : last->kind);
    }
    // A club without a short name shows its full name instead, so the short name may be empty only
    // when the name is empty too.
    if (bill.memberClub) {
        ASSERT_TRUE(bill.memberClub->name.isEmpty() || !bill.memberClub->shortName.isEmpty());
    }
    // Reading the same map again must give an equal bill, so nothing may depend on the clock or on
    // an earlier call.
    ASSERT_EQ(readVenueBill(map), bill);
    // The map is the bill's own, so this shows that merging the viewers leaves the lines and the
    // version as they were.
    const VenueBill present = mergeBillViewers(bill, map);
    ASSERT_EQ(present.lines, bill.lines);
    ASSERT_EQ(present.version, bill.version);
}

// Runs one value through the readers. The record readers share a map made from it, while the
// signature reader and the JSON helpers get the value itself, so lists and scalars reach them
// unconverted. Where a result is dropped, the call only has to return without a crash.
void readEverything(const QJsonValue& value)
{
    const QJsonObject map = jsonMapOrEmpty(value);
    checkBillInvariants(map);
    checkSignatureInvariants(value);
    // Components that were read from damaged input are written back too, since the writer has to
    // cope with any kind text the reader lets through.
    for (const VenueBillLine& line : readVenueBill(map).lines) {
        for (const VenuePriceComponent& component : line.components)
            writePriceComponent(component);
    }
    readVisitLabels(map);
    readVenueTag(map);
    readPersonRef(map);
    const VenueSettings settings = readVenueSettings(map);
    // A closing time has to be present even when the reply lacks one or holds another type in its
    // place.
    ASSERT_FALSE(settings.closingTime.isEmpty());
    readScheduleSettings(map);
    readScheduleBookingKind(map);
    readVenueCatalog(map);
    readVenueCatalogItem(map);
    readVenuePriceItem(map);
    readVenuePriceGroup(map);
    readPriceComponent(map);
    readVenueStaffMember(map);
    readStationCode(map);
    scheduleJsonInt(value);
    scheduleJsonMapList(value);
    tryReadJsonInt(value);
    jsonText(value);
    jsonString(value);
    jsonBool(value);
    jsonDateTimeOrNull(value);
}

} // namespace

TEST(RecordReadersPropertyTest, SurviveRandomMutatedAndTruncatedReplies)
{
    // With a fixed seed a failing round comes back on the next run of the same build, so it can be
    // debugged.
    ReplyFuzzer fuzzer(0x51ed'2026);
    QList<QJsonValue> templates;
    for (const char* json : kTemplates)
        templates.append(jsonValue(json));

    // Each round reads three values: a mutated template, a text made from it and cut short, and
    // one built from nothing. That makes 4500 passes through the readers.
    for (int round = 0; round < 1500; ++round) {
        const QJsonValue& base = templates[fuzzer.below(int(templates.size()))];
        // Six levels are enough for the deepest parts of a bill: the reply is at 6, its lines at
        // 5, a line at 4, its components at 3, one component at 2 and its fields at 1, where a new
        // value can still be a container.
        const QJsonValue mutated = fuzzer.mutate(base, 6);
        // A failure in one of the three calls below prints the mutated reply, cut to 2000 bytes to
        // keep the output readable.
        SCOPED_TRACE(
            QJsonDocument(QJsonArray { mutated }).toJson(QJsonDocument::Compact).left(2000).toStdString());
        // The wrapper turns a fatal failure inside the helpers into one of this test. Without it
        // the loop would carry on after a broken invariant.
        ASSERT_NO_FATAL_FAILURE(readEverything(mutated));
        ASSERT_NO_FATAL_FAILURE(readEverything(fuzzer.truncatedText(mutated)));
        ASSERT_NO_FATAL_FAILURE(readEverything(fuzzer.anyValue(4)));
    }
}
