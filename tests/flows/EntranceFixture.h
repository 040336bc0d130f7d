#pragma once

// The entrance kiosk as a visitor meets it, in the program's window: a device whose stored pass is
// an entrance pass, a camera fed by the test and the idle delays the test chooses.

#include "flows/ProgramFlowFixture.h"
#include "kiosk/QuarnPassController.h"
#include "kiosk/entrance/EntranceFlow.h"
#include "kiosk/entrance/QuarnEntranceView.h"
#include "scanner/CameraScannerPage.h"
#include "scanner/ScanFrameSource.h"
#include "shell/startup/AppStartup.h"
#include "station/StationProviders.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>

struct EntranceFixture : ProgramFlowFixture {
    QPointer<FedFrameSource> camera;
    // False: the program's own camera, from its library (this computer has no camera).
    bool fedCamera = true;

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

    // The program on a device with the pass, showing the entrance's welcome view.
    void start(QuarnPass pass = entrancePass(), std::chrono::milliseconds idle = std::chrono::seconds(90),
        std::chrono::milliseconds done = std::chrono::seconds(8), QSize size = { 1080, 1400 })
    {
        kioskPassStored(pass);
        QJsonObject session { { QStringLiteral("ok"), true },
            { QStringLiteral("kind"), QStringLiteral("kiosk") }, { QStringLiteral("pass"), pass.token },
            { QStringLiteral("venue_name"), pass.venueName },
            { QStringLiteral("expires_at"), pass.validUntil.toString(Qt::ISODate) },
            { QStringLiteral("form"), entranceConfigToJson(pass.entranceConfig) } };
        server.onRpc(QStringLiteral("quarn_session"), session);
        server.onRpc(QStringLiteral("quarn_sections"),
            QJsonObject { { QStringLiteral("ok"), true }, { QStringLiteral("sections"), QJsonArray {} } });
        standIns = {
            entranceIdleDelayProvider.overrideWithValue(idle),
            entranceDoneDelayProvider.overrideWithValue(done),
        };
        if (fedCamera)
            standIns.push_back(scanFrameSourceProvider.overrideWithValue(ScanFrameSourceFactory([this] {
                camera = new FedFrameSource;
                return camera.data();
            })));
        startProgram(size);
        ASSERT_TRUE(waitFor(QStringLiteral("quarn_mode_entrance"))) << "the entrance did not open";
    }

    std::shared_ptr<QuarnPassController> passes() const
    {
        return program->startup().scope()->read(quarnPassProvider);
    }
    // The entrance shown now; none once the pass has ended.
    QuarnEntranceView* view() const
    {
        for (QuarnEntranceView* entrance : window().findChildren<QuarnEntranceView*>())
            if (entrance->isVisible())
                return entrance;
        return nullptr;
    }
    QuarnEntranceStage stage() const { return view()->flow()->state().stage; }

    template<class W = QWidget> W* find(const QString& key) const { return shown<W>(key); }
    bool shows(const QString& key) const { return waitFor(key) != nullptr; }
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
