#pragma once

// The program on a station computer, in its real window: a registered station's first replies,
// and what station flows type and read.

#include "flows/ProgramFlowFixture.h"
#include "kit/venue/KitTextField.h"
#include "shell/startup/AppStartup.h"
#include "station/StationFixtures.h"
#include "station/StationProviders.h"
#include "station/StationSessionController.h"

#include <QLabel>
#include <QLineEdit>

struct StationProgramFixture : ProgramFlowFixture {
    // A registered station whose server answers with the people and nobody on shift.
    void registeredStation(const QJsonArray& people)
    {
        stationRegistered();
        server.onRpc(QStringLiteral("quarn_station_context"), stationfx::context());
        server.onRpc(QStringLiteral("quarn_station_people"), stationfx::people(people));
    }

    std::shared_ptr<StationSessionController> station() const
    {
        return program->startup().scope()->read(stationSessionProvider);
    }
    template<class S> bool stationIs() const { return std::holds_alternative<S>(station()->state()); }

    // The text field with the key, in the window or a dialog, emptied and typed into.
    void type(const QString& key, const QString& text)
    {
        auto* field = waitFor<kit::KitTextField>(key);
        ASSERT_TRUE(field) << "no field " << key.toStdString();
        field->lineEdit()->clear();
        QTest::keyClicks(field->lineEdit(), text);
    }
    void enter(const QString& key)
    {
        auto* field = waitFor<kit::KitTextField>(key);
        ASSERT_TRUE(field) << "no field " << key.toStdString();
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    }
    // The modal dialog on top once it is the one with the key.
    QDialog* waitForDialog(
        const QString& key, std::chrono::milliseconds limit = std::chrono::seconds(10)) const
    {
        QDialog* dialog = nullptr;
        waitUntil(
            [&] {
                dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                return dialog && dialog->isVisible() && dialog->objectName() == key;
            },
            limit);
        return dialog && dialog->objectName() == key ? dialog : nullptr;
    }
    using ProgramFlowFixture::waitForDialog;
    // The notice with the key shows this text.
    bool noticeShows(const QString& key, const QString& text) const
    {
        return waitUntil([&] {
            QWidget* notice = shown(key);
            if (!notice)
                return false;
            if (notice->accessibleName() == text)
                return true;
            for (QLabel* label : notice->findChildren<QLabel*>())
                if (label->isVisible() && label->text() == text)
                    return true;
            auto* self = qobject_cast<QLabel*>(notice);
            return self && self->text() == text;
        });
    }
    int calls(const QString& function) const
    {
        return int(server.requestsTo(FakeBackend::rpcPath(function)).size());
    }
};
