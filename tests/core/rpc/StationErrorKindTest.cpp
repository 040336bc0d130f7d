/*
 * Runs station error codes through one table to check which kind each gives, then checks the names
 * of two kinds.
 */
#include "core/rpc/StationErrorKind.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using K = StationErrorKind;

TEST(StationErrorKindFromCode, WholeCodeOrCodeFollowedByColon)
{
    struct Case {
        std::optional<QString> code;
        std::optional<K> kind;
    };
    // Outer spaces are dropped and the text before a colon must be a whole known code: "
    // pin_locked:until 10:00 " gives pinLocked, while pin_invalid_x gives nothing. Upper case does
    // not match.
    const Case cases[] = {
        { u"station_revoked"_s, K::stationRevoked },
        { u"  pin_locked:until 10:00 "_s, K::pinLocked },
        { u"station_after_hours"_s, K::afterHours },
        { u"after_hours"_s, K::afterHours },
        { u"station_no_shift"_s, K::noShift },
        { u"pin_invalid_x"_s, std::nullopt },
        { u"pin_invalid "_s, K::pinInvalid },
        { u"PIN_INVALID"_s, std::nullopt },
        { u"bad_code:x"_s, K::badCode },
        { u""_s, std::nullopt },
        { std::nullopt, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(stationErrorKindFromCode(c.code), c.kind) << c.code.value_or(u"<none>"_s).toStdString();
    EXPECT_EQ(stationErrorKindName(K::other), u"other"_s);
    EXPECT_EQ(stationErrorKindName(K::wrongPlatform), u"wrongPlatform"_s);
}

} // namespace
