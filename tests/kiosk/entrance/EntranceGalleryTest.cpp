// Screens for review of the entrance kiosk in Polish, German and Ukrainian, portrait and landscape,
// written to build/screenshots/ and checked for cut-off text, overlaps and contrast.
#include "flows/EntranceFixture.h"
#include "kiosk/entrance/QuarnEntranceCardStep.h"
#include "support/ScreenChecks.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The enum goes into the kiosk's QLocale, while `code` only ends up in the picture's state name,
// such as "uk" in "uk-landscape".
struct Language {
    QLocale::Language language;
    const char* code;
};
const Language kLanguages[]
    = { { QLocale::Polish, "pl" }, { QLocale::German, "de" }, { QLocale::Ukrainian, "uk" } };
struct Size {
    QSize size;
    const char* name;
};
const Size kSizes[] = { { { 1080, 1920 }, "portrait" }, { { 1920, 1080 }, "landscape" } };

// Takes the reply by value, so a caller can pass a braced list of fields and get the same object
// back with "ok" set to true.
QJsonObject ok(QJsonObject reply)
{
    reply.insert(u"ok"_s, true);
    return reply;
}

// Adds picture taking to the entrance fixture. Failures are raised with EXPECT, so one bad picture
// does not keep the later ones from being taken.
struct EntranceGallery : EntranceFixture {
    void shot(const char* screen, const QString& state)
    {
        // Pending events run first, so the picture shows the result of the last click, typing or
        // resize and not the state before it.
        drainEvents();
        EXPECT_TRUE(screenshotLooksRight(&window(), QString::fromLatin1(screen), state));
    }
};

// One kiosk per language and size, each started afresh.
void forEachScreen(
    const QStringList& required, const std::function<void(EntranceGallery&, const QString&)>& body)
{
    // Three languages times two sizes give six runs of `body`. An ASSERT that fails inside `body`
    // leaves only that lambda call, so the remaining runs still take place.
    for (const Language& l : kLanguages)
        for (const Size& z : kSizes) {
            // The fixture is used here outside the test that GoogleTest itself created. TestBody()
            // is pure virtual in the base, so an empty override is needed before an object can be
            // made. Being declared inside the inner loop, `g` is destroyed before the next kiosk
            // is built.
            struct Run : EntranceGallery {
                void TestBody() override { }
            } g;
            // GoogleTest calls SetUp() only on objects it makes itself, so it is called by hand,
            // and before anything else touches `g`.
            g.SetUp();
            // The language is set before start(), so the first screen already comes up in it.
            g.locale = QLocale(l.language);
            g.start(EntranceFixture::entrancePass(required), 90s, 8s, z.size);
            // For Polish and portrait the suffix is "pl-portrait". Each test puts its own state in
            // front where it takes several pictures of one screen.
            body(g, u"%1-%2"_s.arg(QString::fromLatin1(l.code), QString::fromLatin1(z.name)));
        }
}

TEST(EntranceGallery, Welcome)
{
    forEachScreen({}, [](EntranceGallery& g, const QString& suffix) {
        g.shot("entrance_welcome", suffix);
        // Narrower than 640 the two choices stand one above the other.
        g.window().resize(600, 1000);
        // Both sizes are brought to the same 600 by 1000 here. The "narrow-" prefix keeps these
        // pictures apart from the ones taken just before under the same screen name.
        g.shot("entrance_welcome", u"narrow-"_s + suffix);
    });
}

TEST(EntranceGallery, CardStep)
{
    forEachScreen({}, [](EntranceGallery& g, const QString& suffix) {
        g.click(u"quarn_entrance_card"_s);
        g.shot("entrance_card", u"empty-"_s + suffix);
        // The line feed at the end stands for Enter and submits the text. No reply is queued,
        // because the text is pictured as invalid input and not as the outcome of a lookup.
        g.type(u"quarn_entrance_card_field"_s, u"not a card\n"_s);
        g.shot("entrance_card", u"invalid-"_s + suffix);
        // Each failure the step can show, one after the other.
        const QList<std::pair<QString, QList<FakeReply>>> failures {
            { u"program-off"_s,
                { FakeReply::json(QJsonObject { { u"ok"_s, false }, { u"error"_s, u"feature_off"_s } }) } },
            { u"retry-later"_s,
                { FakeReply::json(QJsonObject { { u"ok"_s, false }, { u"error"_s, u"try_again"_s } }) } },
            // The network stack resends once on a dropped connection.
            { u"offline"_s, { FakeReply::dropped(), FakeReply::dropped() } },
        };
        // The states build on each other in one kiosk: each round types into the step as the
        // previous failure left it.
        for (const auto& [state, replies] : failures) {
            // Replies must be queued before the typing, since the line feed starts the lookup. The
            // offline case queues two drops: the first meets the request and the second its
            // resend, so the step is left with a failure.
            for (const FakeReply& reply : replies)
                g.server.onceRpc(u"quarn_card_lookup"_s, reply);
            g.type(u"quarn_entrance_card_field"_s, u"123\n"_s);
            // The picture has to wait for the failure to be handled, otherwise it would show the
            // busy step. The step is looked up again on each poll, so no pointer to it is kept.
            ASSERT_TRUE(waitUntil(
                [&] { return !g.find<QuarnEntranceCardStep>(u"quarn_entrance_card_step"_s)->busy(); }));
            g.shot("entrance_card", state + u'-' + suffix);
        }
        // Never answered while the busy step is pictured.
        g.server.onceRpc(u"quarn_card_lookup"_s, FakeReply::json(ok({ { u"found"_s, false } })).held());
        // There is no wait for busy() to end here, unlike in the loop above, because the held
        // reply keeps the step busy.
        g.type(u"quarn_entrance_card_field"_s, u"123\n"_s);
        g.shot("entrance_card", u"busy-"_s + suffix);
    });
}

TEST(EntranceGallery, FormAndDone)
{
    forEachScreen(QStringList { u"permit"_s, u"address"_s, u"phone"_s, u"birth_date"_s, u"signature"_s },
        [](EntranceGallery& g, const QString& suffix) {
            // The replies are in place before the click that opens the form, so its requests find
            // them.
            g.server.onRpc(u"quarn_sections"_s,
                ok({ { u"sections"_s,
                    QJsonArray { QJsonObject { { u"id"_s, u"s1"_s }, { u"name"_s, u"Pistolet sportowy"_s } },
                        QJsonObject { { u"id"_s, u"s2"_s }, { u"name"_s, u"Karabin"_s } } } } }));
            // Forty copies of the paragraph make the regulations long, so their view is pictured
            // with far more than a few lines of text.
            g.server.onRpc(u"quarn_regulations"_s,
                ok({ { u"regulations_text"_s,
                    QString(u"§ 1. Na stanowisku obowiązują polecenia prowadzącego strzelanie.\n\n"_s)
                        .repeated(40) } }));
            g.server.onRpc(u"quarn_visit_create"_s, ok({ { u"visit_id"_s, u"v1"_s } }));
            g.click(u"quarn_entrance_manual"_s);
            // The id s1 comes from the sections reply, so seeing this option proves that the reply
            // has reached the form.
            ASSERT_TRUE(g.shows(u"quarn_entrance_section_opt_s1"_s));
            // Saving before anything is filled in makes the form show what it still requires.
            g.click(u"quarn_entrance_save"_s);
            g.shot("entrance_form", u"required-"_s + suffix);
            g.click(u"quarn_entrance_basis_permit"_s);
            g.type(u"quarn_entrance_first"_s, u"Zofia"_s);
            // A long double-barrelled surname with Polish letters tries the field's width and the
            // font's glyphs.
            g.type(u"quarn_entrance_last"_s, u"Wiśniewska-Brzęczyszczykiewicz"_s);
            g.shot("entrance_form", u"permit-"_s + suffix);
            // The same form moves from permit to supervised, and the address and signature are
            // filled in under the second basis.
            g.click(u"quarn_entrance_basis_supervised"_s);
            g.type(u"quarn_entrance_address"_s, u"ul. Długa 5, 31-147 Kraków"_s);
            g.drawSignature();
            g.shot("entrance_form", u"address-signed-"_s + suffix);
            g.click(u"quarn_entrance_read_regs"_s);
            ASSERT_TRUE(g.shows(u"quarn_regs_text"_s));
            drainEvents();
            // The regulations are pictured through their own widget, whereas shot() takes the main
            // window.
            EXPECT_TRUE(
                screenshotLooksRight(g.find(u"quarn_regulations"_s), u"entrance_regulations"_s, suffix));
            g.click(u"quarn_regs_close"_s);
            // The flow goes on only once the regulations are gone, so they cannot appear in the
            // pictures that follow.
            ASSERT_TRUE(waitUntil([&] { return !g.find(u"quarn_regulations"_s); }));
            // The outcome is handed to the flow directly, without saving the form. That lets one
            // run picture both endings: false gives the newly created visit, true the visitor who
            // is already present.
            g.view()->flow()->onFormDone(false);
            g.shot("entrance_done", u"created-"_s + suffix);
            g.view()->flow()->onFormDone(true);
            g.shot("entrance_done", u"already-present-"_s + suffix);
        });
}

TEST(EntranceGallery, FoundCardForm)
{
    forEachScreen({}, [](EntranceGallery& g, const QString& suffix) {
        // With "found" true the lookup leads on from the card step to the form, which is what the
        // test waits for before the picture.
        g.server.onRpc(u"quarn_card_lookup"_s,
            ok({ { u"found"_s, true }, { u"first_name"_s, u"Oleksandr"_s }, { u"last_initial"_s, u"K"_s } }));
        g.click(u"quarn_entrance_card"_s);
        g.type(u"quarn_entrance_card_field"_s, u"000123\n"_s);
        ASSERT_TRUE(g.shows(u"quarn_entrance_form"_s));
        g.shot("entrance_form", u"found-card-"_s + suffix);
    });
}

} // namespace
