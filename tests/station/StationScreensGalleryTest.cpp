// Screens for review: the PIN pad, the kiosk header, the confirm panel, the stuck-entries strip, the
// picker sheet and the scanner page, in Polish and German, written to build/screenshots/.
#include "core/async/NextEmission.h"
#include "core/rpc/StationServerError.h"
#include "core/scope/AppScope.h"
#include "kit/kiosk/QuarnConfirmPanel.h"
#include "kit/kiosk/QuarnStuckStrip.h"
#include "kit/picker/ZelmorPickerSheet.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/Themes.h"
#include "l10n/CatalogueLookup.h"
#include "l10n/LocalizationScope.h"
#include "scanner/CameraScannerPage.h"
#include "scanner/ScanFrameSource.h"
#include "station/QuarnKioskHeader.h"
#include "station/StationPinPad.h"
#include "support/CodeImages.h"
#include "support/ReviewLanguages.h"
#include "support/ScreenChecks.h"
#include "support/WaitUntil.h"

#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A window of the given size under a theme and the catalogues of one language.
struct Screen {
    // Declared before the layout, which is built on it and owned by it; that is why the layout
    // pointer is never deleted here.
    QWidget root;
    QVBoxLayout* layout;

    // The dark theme is the default; the PIN pad test passes another one.
    Screen(QLocale::Language language, QSize size, kit::ThemePtr theme = kit::buildQuarnDarkTheme())
        : layout(new QVBoxLayout(&root))
    {
        // Owned by root and in place before a test adds widgets, so these find the texts of their
        // language from the start.
        new LocalizationScope(QLocale(language), LocalizationScope::allCatalogues(), &root);
        root.setAutoFillBackground(true);
        kit::setWidgetTheme(&root, std::move(theme));
        root.resize(size);
    }
    void show()
    {
        root.show();
        // Lets the layout and the first paint happen, so that a picture taken next shows the
        // finished screen.
        QApplication::processEvents();
    }
};

using Language = ReviewLanguage;
constexpr const auto& kLanguages = kReviewLanguages;

// The picture's state is the given state, a hyphen and the language code, so languages do not
// overwrite each other. A failed picture is only an expectation, and the remaining ones are still
// made.
void check(Screen& screen, const char* name, const Language& l, const QString& state)
{
    EXPECT_TRUE(screenshotLooksRight(
        &screen.root, QString::fromLatin1(name), state + u'-' + QString::fromLatin1(l.code)));
}

TEST(StationScreensGallery, PinPad)
{
    for (const Language& l : kLanguages) {
        // The catalogue owns the texts and has to stay in scope as long as the reference below is
        // used.
        const auto catalogue = lookupAppLocalizations(QLocale(l.language));
        const AppLocalizations& texts = *catalogue;
        // The texts are taken from the catalogue with fixed values, so each refusal can be
        // pictured without a server to bring it about.
        const QList<std::pair<QString, QString>> refusals = {
            { u"error-wrong-pin"_s, texts.wrongPinAttemptsLeft(2) },
            { u"error-paused"_s, texts.pinPausedUntil(u"14:30"_s) },
            { u"error-offline"_s, texts.noConnectionTheServerChecksThe() },
            { u"error-not-allowed"_s, texts.thisPersonCannotEnterTheStation() },
            { u"error-generic"_s, texts.couldNotUnlockTryAgain() },
        };
        for (const QString& state : { u"empty"_s, u"three-digits"_s, u"busy"_s }) {
            // Holds the check open while the busy pad is rendered; released before the pad goes.
            QTimer never;
            // Fires once, when started at the end of the round. It is declared before the screen
            // and so outlives the pad whose submit waits for it.
            never.setSingleShot(true);
            Screen screen(
                l.language, { 360, 560 }, kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false));
            StationPinPad::Inputs in;
            in.title = u"KOWALSKA Anna"_s;
            in.subtitle = texts.darbe();
            // Suspends until the timer fires, which keeps the pad busy for as long as the picture
            // needs.
            in.onSubmit = [&never](const QList<int>&) -> QCoro::Task<void> {
                co_await nextEmission(&never, &QTimer::timeout);
            };
            in.onCancel = [] {};
            auto* pad = new StationPinPad(std::move(in), &screen.root);
            screen.layout->addWidget(pad);
            screen.show();
            // Six digits submit by themselves, without a further key, and start the held check.
            // Three digits only fill part of the entry, and the empty string presses nothing.
            QTest::keyClicks(pad,
                state == u"busy"_s               ? u"123456"_s
                    : state == u"three-digits"_s ? u"123"_s
                                                 : QString());
            check(screen, "pin_pad", l, state);
            // Started in the other two states as well, where nothing waits for it and the pad is
            // not busy anyway.
            never.start(0);
            // The submit has to end here: the pad and the timer are destroyed right after, and a
            // suspended check would still refer to them.
            ASSERT_TRUE(waitUntil([&] { return !pad->entry().busy(); }));
        }
        for (const auto& [state, text] : refusals) {
            Screen screen(
                l.language, { 360, 560 }, kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false));
            StationPinPad::Inputs in;
            in.title = u"KOWALSKA Anna"_s;
            // The co_return is never reached but makes this a coroutine, so the refusal comes out
            // where the pad awaits it.
            in.onSubmit = [](const QList<int>&) -> QCoro::Task<void> {
                throw StationServerError(StationErrorKind::pinInvalid, 2);
                co_return;
            };
            // Ignores the error it is given and returns the row's text. The same thrown error can
            // therefore serve for all five pictures.
            in.errorText = [text](const QObject*, const StationServerError&) { return text; };
            auto* pad = new StationPinPad(std::move(in), &screen.root);
            screen.layout->addWidget(pad);
            screen.show();
            // The sixth digit submits and the refusal follows; the picture waits until the pad is
            // free again, so it shows the error and not the busy state.
            QTest::keyClicks(pad, u"111111"_s);
            ASSERT_TRUE(waitUntil([&] { return !pad->entry().busy(); }));
            check(screen, "pin_pad", l, state);
        }
    }
}

TEST(StationScreensGallery, HeaderConfirmPanelAndStuckStrip)
{
    QuarnPass pass;
    pass.token = u"t"_s;
    pass.mode = KioskMode::axis;
    // Long names with Polish letters put the header's width and its font to the test.
    pass.venueName = u"Strzelnica Sportowa Łódź-Widzew"_s;
    pass.personName = u"Grzegorz Brzęczyszczykiewicz"_s;
    // A fixed time, not one reckoned from now, so the pictures do not change from run to run.
    pass.validUntil = QDateTime(QDate(2026, 7, 1), QTime(18, 30));
    for (const Language& l : kLanguages) {
        // Two neighbouring widths; a layout that switches between them shows both of its forms.
        // The width also names the picture.
        for (const int width : { 599, 600 }) {
            Screen screen(l.language, { width, 240 });
            // With the usual margins the header would be narrower than the window, and the width
            // under test would not be the one it gets.
            screen.layout->setContentsMargins(0, 0, 0, 0);
            screen.layout->addWidget(new QuarnKioskHeader(
                pass, [] {}, &screen.root));
            // Takes up the spare height, so the header stays at the top and is not stretched.
            screen.layout->addStretch(1);
            screen.show();
            check(screen, "kiosk_header", l, QString::number(width));
        }
        const auto catalogue = lookupAppLocalizations(QLocale(l.language));
        const AppLocalizations& texts = *catalogue;
        Screen panel(l.language, { 420, 200 });
        // The callbacks are empty because nothing is pressed; only the look of the panel is
        // checked.
        panel.layout->addWidget(new kit::QuarnConfirmPanel(
            texts.endTheShift(), texts.youWillGoBackToChoosing(), texts.endShift(), [] {}, [] {},
            &panel.root));
        panel.layout->addStretch(1);
        panel.show();
        check(panel, "confirm_panel", l, u"shown"_s);

        Screen strip(l.language, { 428, 120 });
        strip.layout->addWidget(new kit::QuarnStuckStrip(
            12, [] {}, &strip.root));
        strip.layout->addStretch(1);
        strip.show();
        check(strip, "stuck_strip", l, u"shown"_s);
    }
}

TEST(StationScreensGallery, PickerSheet)
{
    // Nine names, enough for the longer of the two lists below, with Polish and German letters
    // among them.
    const QStringList names = { u"Łódź"_s, u"Kraków"_s, u"Gdańsk"_s, u"Poznań"_s, u"Wrocław"_s, u"Toruń"_s,
        u"Straße 1"_s, u"Ärger"_s, u"Zakopane"_s };
    for (const Language& l : kLanguages)
        for (const int count : { 8, 9 }) {
            Screen screen(l.language, { 428, 640 });
            QList<kit::PickerItem> items;
            // The index serves as the id, so the "2" given to the sheet stands for Gdańsk. The
            // count must not exceed the number of names.
            for (int i = 0; i < count; ++i)
                items.append({ QString::number(i), names[i] });
            screen.layout->addWidget(
                new kit::ZelmorPickerSheet(u"Sekcja"_s, items, u"2"_s, u"Szukaj"_s, &screen.root));
            screen.show();
            check(screen, "picker", l, u"%1-items"_s.arg(count));
        }
}

TEST(StationScreensGallery, ScannerPage)
{
    for (const Language& l : kLanguages)
        for (const bool camera : { true, false }) {
            Screen screen(l.language, { 1280, 800 });
            // The pointer is kept so the test can drive the source after the page has been given
            // it.
            auto* source = new FedFrameSource;
            auto* page = new CameraScannerPage(source, &screen.root);
            screen.layout->setContentsMargins(0, 0, 0, 0);
            screen.layout->addWidget(page);
            screen.show();
            // Only now that the page exists and is shown does the source deliver a frame with a QR
            // code or report a failure, so the page is there to receive it.
            if (camera)
                source->feed(qrCameraFrame(u"https://karty.example/c/000123"_s));
            else
                source->fail();
            // Handles what the frame or the failure has queued, repaints included, before the
            // picture is taken.
            QApplication::processEvents();
            check(screen, "scanner", l, camera ? u"fed-frame"_s : u"no-camera"_s);
        }
}

} // namespace
