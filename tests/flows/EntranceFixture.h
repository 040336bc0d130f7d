#pragma once

// The entrance kiosk as a visitor meets it: a device whose stored pass is an entrance pass, the
// real entrance view in a themed window over FakeBackend, a camera fed by the test and short
// idle delays.

#include "core/backend/BackendClient.h"
#include "core/config/AppConfig.h"
#include "core/config/BackendSetup.h"
#include "core/config/ConfigProviders.h"
#include "core/rpc/RpcProviders.h"
#include "core/store/StoreProviders.h"
#include "kiosk/QuarnPassController.h"
#include "kiosk/entrance/EntranceFlow.h"
#include "kiosk/entrance/QuarnEntranceView.h"
#include "kit/dialogs/ModalRun.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/Themes.h"
#include "l10n/LocalizationScope.h"
#include "station/StationProviders.h"
#include "station/scanner/CameraScannerPage.h"
#include "station/scanner/ScanFrameSource.h"
#include "support/FakeBackend.h"
#include "support/KitTestHost.h"
#include "support/MemoryKeyStore.h"
#include "support/WaitUntil.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

struct EntranceFixture : ::testing::Test {
    FakeBackend server;
    std::shared_ptr<StationBackendConfig> config
        = std::make_shared<StationBackendConfig>(server.url().toString(), QStringLiteral("publishable"));
    std::shared_ptr<MemoryKeyStore> store = std::make_shared<MemoryKeyStore>();
    QPointer<FedFrameSource> camera;
    std::unique_ptr<AppScope> scope;
    QWidget window;
    QPointer<QuarnEntranceView> view;

    static QuarnPass entrancePass(QStringList requiredFields = {})
    {
        QuarnPass pass;
        pass.token = QStringLiteral("kiosk-pass");
        pass.mode = KioskMode::entrance;
        pass.venueName = QStringLiteral("Strzelnica Bractwa");
        pass.validUntil = QDateTime::currentDateTimeUtc().addDays(1);
        pass.entranceConfig.requiredFields = std::move(requiredFields);
        pass.entranceConfig.regulationsVersion = QStringLiteral("r7");
        return pass;
    }

    void start(QuarnPass pass = entrancePass(), std::chrono::milliseconds idle = std::chrono::seconds(90),
        std::chrono::milliseconds done = std::chrono::seconds(8),
        QLocale::Language language = QLocale::English, QSize size = { 1080, 1400 })
    {
        config->setStationClient(createStationBackendClient(*config));
        store->entries.insert(QStringLiteral("zelmor_quarn_pass"), passToJson(pass));
        QJsonObject session { { QStringLiteral("ok"), true },
            { QStringLiteral("kind"), QStringLiteral("kiosk") }, { QStringLiteral("pass"), pass.token },
            { QStringLiteral("venue_name"), pass.venueName },
            { QStringLiteral("expires_at"), pass.validUntil.toString(Qt::ISODate) },
            { QStringLiteral("form"), entranceConfigToJson(pass.entranceConfig) } };
        server.onRpc(QStringLiteral("quarn_session"), session);
        server.onRpc(QStringLiteral("quarn_sections"),
            QJsonObject { { QStringLiteral("ok"), true }, { QStringLiteral("sections"), QJsonArray {} } });
        auto main = BackendClient::create(server.url(), QStringLiteral("publishable"));
        scope = std::make_unique<AppScope>(std::vector<ProviderOverride> {
            stationBackendProvider.overrideWithValue(config),
            secureKeyStoreProvider.overrideWithValue(std::shared_ptr<SecureKeyStore>(store)),
            backendClientProvider.overrideWithValue(main),
            stationTickProvider.overrideWithValue(std::nullopt),
            flushQueueWithPassProvider.overrideWithValue([](QuarnPass) {}),
            checkCashierIdleProvider.overrideWithValue([] {}),
            entranceIdleDelayProvider.overrideWithValue(idle),
            entranceDoneDelayProvider.overrideWithValue(done),
            scanFrameSourceProvider.overrideWithValue(ScanFrameSourceFactory([this] {
                camera = new FedFrameSource;
                return camera.data();
            })),
        });
        new LocalizationScope(QLocale(language), LocalizationScope::allCatalogues(), &window);
        window.setAutoFillBackground(true);
        kit::setWidgetTheme(&window, kit::buildQuarnDarkTheme());
        window.resize(size);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        scope->attach(&window);
        auto passes = scope->read(quarnPassProvider);
        EXPECT_TRUE(waitUntil([&] { return passes->presentPass().has_value(); }));
        view = new QuarnEntranceView(&window);
        layout->addWidget(view);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }

    // Pages a failed test left open are closed while the tasks that await them can still finish.
    ~EntranceFixture() override
    {
        kit::closeWindowsAbove(&window);
        waitUntil([&] { return !QApplication::activeModalWidget(); }, std::chrono::seconds(1));
        QApplication::processEvents();
    }

    std::shared_ptr<QuarnPassController> passes() { return scope->read(quarnPassProvider); }
    QuarnEntranceStage stage() const { return view->flow()->state().stage; }

    template<class W = QWidget> W* find(const QString& key)
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            if (top->objectName() == key)
                if (auto* w = qobject_cast<W*>(top))
                    return w;
            for (W* w : top->findChildren<W*>(key))
                if (w->isVisible())
                    return w;
        }
        return nullptr;
    }
    bool shows(const QString& key)
    {
        return waitUntil([&] { return find(key) != nullptr; });
    }
    void click(const QString& key)
    {
        QWidget* w = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (w = find(key)) != nullptr && w->isEnabled(); }))
            << key.toStdString();
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QApplication::processEvents();
    }
    void type(const QString& key, const QString& text)
    {
        QLineEdit* edit = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            QWidget* w = find(key);
            edit = w
                ? (qobject_cast<QLineEdit*>(w) ? qobject_cast<QLineEdit*>(w) : w->findChild<QLineEdit*>())
                : nullptr;
            return edit != nullptr;
        })) << key.toStdString();
        // A trailing newline is the Enter that ends a card reader's burst.
        const bool enter = text.endsWith(QLatin1Char('\n'));
        const QString typed = enter ? text.chopped(1) : text;
        // QTest types ASCII only; other letters go in as one edit, as an input method would do.
        bool ascii = true;
        for (const QChar c : typed)
            ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(edit, typed);
        else
            edit->insert(typed);
        if (enter)
            QTest::keyClick(edit, Qt::Key_Return);
    }
    // The names, a basis and the consent: what every visitor by hand gives.
    void fillIn(const QString& first, const QString& last, const QString& basis)
    {
        type(QStringLiteral("quarn_entrance_first"), first);
        type(QStringLiteral("quarn_entrance_last"), last);
        click(QStringLiteral("quarn_entrance_basis_") + basis);
        click(QStringLiteral("quarn_entrance_consent"));
    }
    void drawSignature()
    {
        QWidget* pad = find(QStringLiteral("quarn_entrance_signature"));
        ASSERT_NE(pad, nullptr);
        QTest::mousePress(pad, Qt::LeftButton, {}, QPoint(20, 40));
        for (int x = 30; x < 200; x += 15)
            QTest::mouseMove(pad, QPoint(x, 40 + (x % 30)));
        QTest::mouseRelease(pad, Qt::LeftButton, {}, QPoint(200, 50));
    }
};
