#pragma once

// The program as its users run it: started through the entry point's own function (Program::start),
// in its real window with the real providers, rail and dialogs as top-level windows. Only the
// backend (FakeBackend on 127.0.0.1, serving a scenario) and the key store (in memory) are
// replaced. Controls are found by key among everything the program shows, its dialogs included.

#include "core/config/AppConfig.h"
#include "core/store/Preferences.h"
#include "core/store/StoredKeys.h"
#include "kiosk/QuarnPass.h"
#include "shell/startup/AppWindow.h"
#include "shell/startup/Program.h"
#include "support/FakeAuthService.h"
#include "support/FakeBackend.h"
#include "support/MemoryKeyStore.h"
#include "support/Scenario.h"
#include "support/WaitUntil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QJsonDocument>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

struct ProgramFlowFixture : ::testing::Test {
    FakeBackend server;
    FakeAuthService auth { server };
    Scenario scenario = Scenario::named(QStringLiteral("venue-day"));
    std::shared_ptr<MemoryKeyStore> keys = std::make_shared<MemoryKeyStore>();
    QTemporaryDir dir;
    std::shared_ptr<Preferences> preferences
        = Preferences::openFile(dir.filePath(QStringLiteral("prefs.ini")));
    QLocale locale { QLocale::English };
    // Unset: the build's (none), so no report leaves the test.
    std::optional<QString> crashReportDsn;
    // Stand-ins for what the machine and the build give (a clock, a camera, waiting times).
    std::vector<ProviderOverride> standIns;
    std::unique_ptr<Program> program;

    void SetUp() override { scenario.serveOn(server); }
    void TearDown() override { program.reset(); }

    // The scenario's staff member is signed in: start-up restores the session kept in the key store.
    void signedIn()
    {
        keys->entries.insert(authStorageKey(server.url().toString()),
            QString::fromUtf8(QJsonDocument(scenario.session()).toJson(QJsonDocument::Compact)));
    }

    // This computer is a registered station: start-up restores the station's own anonymous session.
    void stationRegistered()
    {
        keys->entries.insert(QString::fromLatin1(kStationSessionKey),
            QString::fromUtf8(QJsonDocument(
                FakeAuthService::session(FakeAuthUser::anonymousStation(), QStringLiteral("station")))
                                  .toJson(QJsonDocument::Compact)));
    }
    // This device holds a kiosk pass (the entrance or a firing line).
    void kioskPassStored(const QuarnPass& pass)
    {
        keys->entries.insert(QString::fromLatin1(kQuarnPassKey), passToJson(pass));
    }

    void startProgram(QSize size = { 1366, 768 })
    {
        ProgramOptions options;
        options.backend
            = AppConfig { QStringLiteral("prod"), server.url().toString(), QStringLiteral("publishable") };
        options.keyStore = keys;
        options.preferences = preferences;
        options.locale = locale;
        options.crashReportDsn = crashReportDsn;
        options.standIns = standIns;
        program = Program::start(std::move(options));
        window().resize(size);
        QApplication::setActiveWindow(&window());
    }
    AppWindow& window() const { return program->window(); }

    // The visible control with the key, in the window or in one of its dialogs (the newest first).
    template<class W = QWidget> W* shown(const QString& key) const
    {
        const QList<QWidget*> windows = QApplication::topLevelWidgets();
        for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
            if (!(*it)->isVisible())
                continue;
            if ((*it)->objectName() == key)
                if (W* w = qobject_cast<W*>(*it))
                    return w;
            for (W* w : (*it)->findChildren<W*>(key))
                if (w->isVisible() && w->window() == *it)
                    return w;
        }
        return nullptr;
    }
    template<class W = QWidget>
    W* waitFor(const QString& key, std::chrono::milliseconds limit = std::chrono::seconds(10)) const
    {
        W* found = nullptr;
        waitUntil([&] { return (found = shown<W>(key)) != nullptr; }, limit);
        return found;
    }
    // The modal dialog on top, once it is shown.
    QDialog* waitForDialog(std::chrono::milliseconds limit = std::chrono::seconds(10)) const
    {
        QDialog* dialog = nullptr;
        waitUntil(
            [&] {
                dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                return dialog && dialog->isVisible();
            },
            limit);
        return dialog;
    }
    bool waitUntilNoDialog(std::chrono::milliseconds limit = std::chrono::seconds(10)) const
    {
        return waitUntil([] { return QApplication::activeModalWidget() == nullptr; }, limit);
    }
    // Clicks the control once it is shown and enabled; fails the test naming the key otherwise.
    void click(const QString& key)
    {
        QWidget* w = enabledControl(key);
        ASSERT_TRUE(w) << "no enabled control " << key.toStdString();
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // Clicks as a hand does: on the screen as it has settled, holding the button for the tenth of a
    // second a finger rests on it while the program goes on (a focus handed on, a view rebuilt).
    // Fails the test when the tap gets lost so.
    void clickHeld(const QString& key)
    {
        ASSERT_TRUE(enabledControl(key)) << "no enabled control " << key.toStdString();
        drainEvents();
        QPointer<QWidget> target = enabledControl(key);
        ASSERT_TRUE(target) << "no enabled control " << key.toStdString() << " once settled";
        const QPoint centre = target->rect().center();
        QTest::mousePress(target, Qt::LeftButton, {}, centre);
        QTest::qWait(100);
        ASSERT_TRUE(target) << key.toStdString() << " went while it was held";
        QTest::mouseRelease(target, Qt::LeftButton, {}, centre);
    }
    QWidget* enabledControl(const QString& key) const
    {
        QWidget* w = nullptr;
        waitUntil([&] { return (w = shown(key)) != nullptr && w->isEnabled(); }, std::chrono::seconds(10));
        return w;
    }
    // As typed: to the focused control of the dialog on top (or of the window).
    void pressKey(Qt::Key key)
    {
        QWidget* top = QApplication::activeModalWidget();
        if (!top)
            top = &window();
        QTest::keyClick(top->focusWidget() ? top->focusWidget() : top, key);
    }

    // Signed in, started, and the venue shell's first page (the cash desk) is shown.
    void startSignedIn(QSize size = { 1366, 768 })
    {
        signedIn();
        startProgram(size);
        ASSERT_TRUE(waitFor(QStringLiteral("quarn_nav_contact"))) << "the venue shell did not open";
    }
};
