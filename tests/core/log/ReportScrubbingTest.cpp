/*
 * Sample log and error texts go through scrubReportText and are compared whole with the expected
 * result. One table holds texts with something to hide, the next holds texts that must come back
 * unchanged, and the last test mixes both in one line. A wider pattern can pass the first table
 * and still break the second, so a change to the scrubber has to satisfy them together.
 */
#include "core/log/ReportScrubbing.h"

#include <gtest/gtest.h>

TEST(ReportScrubbing, TakesOutWhatIdentifiesAPersonOrOpensASession)
{
    struct Case {
        const char* name;
        const char* text;
        const char* scrubbed;
    };
    // The placeholder depends on how a value is found. A value after a secret field name becomes
    // [redacted], as with "pin": 4321, while the same digits after a plain space, as in "pin 4321
    // refused", become [digits]. Neighbours such as "label":"Desk 2" must survive.
    const Case cases[] = {
        { "address in a database error", "duplicate key: anna.nowak+club@example.co.uk exists",
            "duplicate key: [email] exists" },
        { "bearer token", "Authorization: Bearer abc.def-ghi", "Authorization: Bearer [token]" },
        { "signed token", "jwt eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.sig rejected", "jwt [token] rejected" },
        { "secret-named fields", R"({"refresh_token":"r1x", "pin": 4321, password=hunter2})",
            R"({"refresh_token":"[redacted]", "pin": [redacted], password=[redacted]})" },
        { "long random key", "key sb_publishable_AbC123dEf456GhI789jKl is wrong", "key [token] is wrong" },
        { "a PIN or a code on its own", "helper 482913 not active", "helper [digits] not active" },
        { "codes by the name of their field", R"({"p_code":"K7XQ2M9P","label":"Desk 2"} code:482913)",
            R"({"p_code":"[redacted]","label":"Desk 2"} code:[redacted])" },
        { "a station code's QR payload", R"("qr": "ZELMOR-STATION:987654")",
            R"("qr": "ZELMOR-STATION:[code]")" },
        { "an address in a query", "GET /auth/v1/otp?email=anna.nowak%40example.com&type=email",
            "GET /auth/v1/otp?email=[email]&type=email" },
        { "credentials in capitals", "AUTHORIZATION BASIC dXNlcjpwYXNz", "AUTHORIZATION BASIC [token]" },
        { "four digits, nothing else to take", "pin 4321 refused", "pin [digits] refused" },
        { "a key of exactly twenty characters", "key Ab3dEf6hIj9lMn2pQr5t", "key [token]" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(scrubReportText(QString::fromUtf8(c.text)), QString::fromUtf8(c.scrubbed)) << c.name;
}

// A report line keeps what failed, where, and the error's text: only the secret parts go.
TEST(ReportScrubbing, KeepsWhatNamesTheFailure)
{
    // These come close to the secret patterns. The ids have 36 characters and the rpc name 33,
    // both beyond the twenty that make a mixed key a token. The year 2026 is four digits, and
    // code=PGRST202 and "code":"code_invalid" follow a name whose value is hidden when it is
    // 482913.
    for (const char* text : {
             "station_controller.refresh: BackendDatabaseError [400/P0001] bill_changed",
             "visit 0b6f6c1e-7d55-4e3a-9a43-2f1d8c0e9b11 not found",
             "GET https://abc.backend.example/rest/v1/rpc/lodan_venue_schedule_settings_get",
             "at 2026-12-31T08:00:00Z, 1 234,56 zł, status 503",
             "event_loop.MouseButtonRelease at QPushButton "
             "'venue-pool-row-0b6f6c1e-7d55-4e3a-9a43-2f1d8c0e9b11' "
             "< VenuePoolTable 'venue-pool-table' < AppWindow: MissingScopeError: Bad state: no venue texts "
             "above "
             "VenueInstructorPicker 'venue-instructor-picker' < AppWindow",
             R"(station_register: BackendDatabaseError [400/P0001] code_invalid {"code":"code_invalid"})",
             "venueErrorText: unknown error: BackendDatabaseError code=PGRST202",
         })
        EXPECT_EQ(scrubReportText(QString::fromUtf8(text)), QString::fromUtf8(text));
}

TEST(ReportScrubbing, ALineWithSecretsKeepsEverythingElse)
{
    // Three rules meet in one line: a named field, an address and a bearer key. 'station_pin' is a
    // widget name with no value after it, so it has to stay.
    const QString line = QString::fromUtf8(
        "event_loop.KeyPress at QLineEdit < KitTextField 'station_pin' < StationPinDialog: StateError: Bad "
        "state: pin=4321 for jan@example.pl rejected, Bearer sb_secret_9f8e7d6c5b4a39281706 expired");
    // The bearer key would also match as a long key by itself, yet it must leave just one [token],
    // with the word Bearer kept.
    EXPECT_EQ(scrubReportText(line),
        QString::fromUtf8(
            "event_loop.KeyPress at QLineEdit < KitTextField 'station_pin' < StationPinDialog: "
            "StateError: Bad state: pin=[redacted] for [email] rejected, Bearer [token] expired"));
}
