// Screens for review: the person picker (people, a paused person, after hours, trust warning), the
// lock pad with and without the fingerprint, the blocked and the offline screen, in Polish and
// German at the narrow and wide sizes, written to build/screenshots/station-<state>.png.
#include "account/lock/FingerprintService.h"
#include "kit/theme/LodanThemeScope.h"
#include "shell/ShellFixture.h"
#include "station/StationHome.h"
#include "station/StationLockPad.h"
#include "support/ReviewLanguages.h"
#include "support/ScreenChecks.h"
#include "support/WaitUntil.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

// Reports a reader that is ready but accepts no finger: the pad can offer the fingerprint, and a
// try never unlocks it and takes it off the screen.
struct ReadyReader final : FingerprintAuthenticator {
    QCoro::Task<bool> canAuthenticate() override { co_return true; }
    QCoro::Task<bool> authenticate(QString) override { co_return false; }
};

using Language = ReviewLanguage;
constexpr const auto& kLanguages = kReviewLanguages;
const std::pair<const char*, QSize> kSizes[] = { { "narrow", { 599, 760 } }, { "wide", { 1280, 800 } } };

// Changes fields inside the nested station object. toObject() gives a copy, so the changed object
// has to be inserted back; fields not named, such as the label, keep their values.
QJsonObject withStation(QJsonObject reply, QJsonObject fields)
{
    QJsonObject info = reply.value(u"station"_s).toObject();
    for (auto it = fields.begin(); it != fields.end(); ++it)
        info.insert(it.key(), it.value());
    reply.insert(u"station"_s, info);
    return reply;
}

struct StationHomeGallery : ShellFixture {
    // Drops the previous screen's scope before the host and starts with a new config. The server
    // stays, so its replies carry over until the next screen registers its own.
    void reset()
    {
        scope.reset();
        host.reset();
        config = std::make_shared<StationBackendConfig>(server.url().toString(), u"publishable"_s);
    }
    // The locale and margins are set after start(), because they belong to the host it builds for
    // this size. Zero margins let the view reach the edges of the picture.
    void open(const Language& l, QSize size)
    {
        start({}, size);
        host->scope->setLocale(QLocale(l.language));
        host->layout->setContentsMargins(0, 0, 0, 0);
    }
    // Events are processed after show() so that pending layout and paint work is done before the
    // picture is taken. EXPECT lets the other screens run on after a bad one. The name joins
    // state, language code and size, as in "lock-fingerprint-", the code, then "-wide".
    void shoot(QWidget* view, const QString& state, const Language& l, const char* size)
    {
        host->add(new kit::LodanThemeScope(view, kit::LodanThemeVariant::ciemny, &host->root));
        host->show();
        QApplication::processEvents();
        EXPECT_TRUE(screenshotLooksRight(&host->root, u"station"_s,
            state + u'-' + QString::fromLatin1(l.code) + u'-' + QString::fromLatin1(size)));
    }
};

} // namespace

TEST_F(StationHomeGallery, PickerLockPadBlockedOffline)
{
    // Both times are counted from now, so the pause is still running and the trust still has days
    // left whenever the test runs.
    const QString future = QDateTime::currentDateTimeUtc().addSecs(3600).toString(Qt::ISODate);
    const QString trust = QDateTime::currentDateTimeUtc().addDays(5).toString(Qt::ISODate);
    QJsonObject paused = stationfx::person(u"p-2"_s);
    paused.insert(u"first_name"_s, u"Małgorzata"_s);
    // A long double surname with Polish letters puts the row's layout under strain, above all at
    // 599 pixels.
    paused.insert(u"last_name"_s, u"Brzęczyszczykiewicz-Wojciechowska"_s);
    paused.insert(u"pin_locked_until"_s, future);
    QJsonObject noPin = stationfx::person(u"p-3"_s);
    noPin.insert(u"has_pin"_s, false);
    noPin.insert(u"role"_s, u"venue_shift"_s);
    const QJsonObject people = stationfx::people({ stationfx::person(u"p-1"_s), paused, noPin });
    struct Picker {
        const char* state;
        QJsonObject context;
    };
    const Picker pickers[] = {
        { "picker-people", stationfx::context() },
        { "picker-after-hours",
            withStation(
                stationfx::context(), { { u"after_hours"_s, true }, { u"until_time"_s, u"16:00"_s } }) },
        { "picker-trust-warning",
            [&] {
                QJsonObject reply = withStation(stationfx::context(), { { u"trusted_until"_s, trust } });
                // The warning flag sits at the top level of the reply, while trusted_until belongs
                // to the station object inside it.
                reply.insert(u"trust_warning"_s, true);
                return reply;
            }() },
    };
    for (const Language& l : kLanguages)
        for (const auto& [size, dims] : kSizes) {
            for (const Picker& picker : pickers) {
                reset();
                makeStation();
                // The replies are registered before open() and station(), so checks made from then
                // on meet this picker's data.
                server.onRpc(u"quarn_station_context"_s, picker.context);
                server.onRpc(u"quarn_station_people"_s, people);
                open(l, dims);
                auto controller = station();
                auto* home = new StationHome(controller, {}, &host->root);
                shoot(home, QString::fromLatin1(picker.state), l, size);
            }
            for (const bool fingerprint : { false, true }) {
                reset();
                makeStation(stationfx::personShift(u"p-1"_s, true));
                QJsonObject reply = stationfx::context(stationfx::personShift(u"p-1"_s, true));
                // The reader is ready in both passes, so this flag from the server is what tells
                // the two lock pictures apart.
                reply.insert(u"biometric_resume"_s, fingerprint);
                server.onRpc(u"quarn_station_context"_s, reply);
                open(l, dims);
                auto* pad = new StationLockPad(station(),
                    std::make_shared<FingerprintService>(std::make_shared<ReadyReader>()), &host->root);
                waitUntil([&] { return pad->fingerprintAvailable(); });
                // Waits out a fingerprint try that is still running, so the picture does not show
                // the busy state.
                waitUntil([&] { return !pad->fingerprintBusy(); });
                shoot(pad, fingerprint ? u"lock-fingerprint"_s : u"lock"_s, l, size);
            }
            for (const char* status : { "revoked", "offline" }) {
                reset();
                config->setStationClient(createStationBackendClient(*config));
                // QByteArray compares the characters; two const char pointers would be compared by
                // address.
                if (QByteArray(status) == "offline")
                    server.onRpc(u"quarn_station_context"_s, FakeReply::dropped());
                else
                    server.onRpc(u"quarn_station_context"_s, stationfx::context(QJsonValue(), u"revoked"_s));
                open(l, dims);
                auto* home = new StationHome(station(), {}, &host->root);
                shoot(home, QByteArray(status) == "offline" ? u"offline"_s : u"blocked"_s, l, size);
            }
        }
}
