#include "core/log/ReportScrubbing.h"

#include <gtest/gtest.h>

TEST(ReportScrubbing, TakesOutWhatIdentifiesAPersonOrOpensASession)
{
    struct Case {
        const char* name;
        const char* text;
        const char* scrubbed;
    };
    const Case cases[] = {
        { "address in a database error", "duplicate key: anna.nowak+club@example.co.uk exists",
            "duplicate key: [email] exists" },
        { "bearer token", "Authorization: Bearer abc.def-ghi", "Authorization: Bearer [token]" },
        { "signed token", "jwt eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.sig rejected", "jwt [token] rejected" },
        { "secret-named fields", R"({"refresh_token":"r1x", "pin": 4321, password=hunter2})",
            R"({"refresh_token":"[redacted]", "pin": [redacted], password=[redacted]})" },
        { "long random key", "key sb_publishable_AbC123dEf456GhI789jKl is wrong", "key [token] is wrong" },
        { "a PIN or a code on its own", "helper 482913 not active", "helper [digits] not active" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(scrubReportText(QString::fromUtf8(c.text)), QString::fromUtf8(c.scrubbed)) << c.name;
}

TEST(ReportScrubbing, KeepsWhatNamesTheFailure)
{
    for (const char* text : {
             "station_controller.refresh: BackendDatabaseError [400/P0001] bill_changed",
             "visit 0b6f6c1e-7d55-4e3a-9a43-2f1d8c0e9b11 not found",
             "GET https://abc.backend.example/rest/v1/rpc/lodan_venue_schedule_settings_get",
             "at 2026-12-31T08:00:00Z, 1 234,56 zł, status 503",
         })
        EXPECT_EQ(scrubReportText(QString::fromUtf8(text)), QString::fromUtf8(text));
}
