#pragma once

// The schedule page of the program's real window: the signed-in staff member (rank 3 at the
// scenario's venue) opens it from the rail. Each test scripts the day it needs; the dialogs are the
// program's own top-level windows, found by key among everything it shows.

#include "flows/ProgramFlowFixture.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanSelect.h"
#include "kit/venue/LodanText.h"
#include "schedule/ScheduleDates.h"
#include "schedule/ScheduleTab.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <memory>

struct ScheduleFlowFixture : ProgramFlowFixture {
    const QString today = scheduleDayText(todayDate());

    // Every failure the program reports while the page runs (a step that met no scope, a throw):
    // none may happen in these flows, which show each refusal on screen.
    static inline QStringList* s_reports = nullptr;
    static inline QtMessageHandler s_previousHandler = nullptr;
    QStringList reports;
    static void watchReports(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (s_reports && context.category && qstrcmp(context.category, "quarn.report") == 0)
            s_reports->append(message);
        if (s_previousHandler)
            s_previousHandler(type, context, message);
    }
    void TearDown() override
    {
        if (s_reports) {
            qInstallMessageHandler(s_previousHandler);
            s_reports = nullptr;
        }
        EXPECT_EQ(reports, QStringList()) << "the program reported failures";
        ProgramFlowFixture::TearDown();
    }

    // A JSON text with "@DAY@" standing for today.
    QJsonObject onToday(QByteArray json) const
    {
        json.replace("@DAY@", today.toUtf8());
        QJsonParseError error;
        const QJsonObject object = QJsonDocument::fromJson(json, &error).object();
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        return object;
    }

    // Today from 09:00 to 18:00 on two lanes and an inactive one, with a lane block, a helper's shift and one
    // booking.
    QJsonObject plainDay() const
    {
        return onToday(R"({"day": "@DAY@", "today": true, "now": "07:00", "slot_min": 30,
          "hours": {"opens": "09:00", "closes": "18:00"},
          "lanes": [{"id": "l1", "name": "Lane 1"}, {"id": "l2", "name": "Lane 2"},
                    {"id": "l3", "name": "Lane 3", "inactive": true}],
          "kinds": [{"id": "k1", "builtin_key": "own_gun"}],
          "blocks": [{"id": "bl1", "starts": "12:00", "ends": "13:00", "lane_id": "l2", "reason": "Repair"}],
          "staff": [{"helper_id": "h3", "first_name": "Ola", "last_name": "Nowak",
                     "shifts": [{"id": "s1", "starts": "09:00", "ends": "12:00", "roles": ["lodan"]}]}],
          "bookings": [{"id": "b1", "day": "@DAY@", "starts": "10:00", "ends": "11:00", "kind_id": "k1",
                        "lane_ids": ["l1"], "version": 6, "guest_name": "Ola"}]})");
    }

    QJsonObject staff() const
    {
        return QJsonDocument::fromJson(R"({
          "people": [{"person_id": "p1", "first_name": "Ewa", "last_name": "Lis", "is_instructor": true,
                      "can_lead": true}],
          "helpers": [{"helper_id": "h3", "first_name": "Ola", "last_name": "Nowak"}]})")
            .object();
    }

    // Started with that day, on the schedule page, once the day's grid shows.
    void openSchedule(const QJsonObject& day, QSize size = { 1366, 768 })
    {
        server.onRpc(QStringLiteral("lodan_venue_schedule_day"), day);
        server.onRpc(QStringLiteral("lodan_venue_schedule_staff"), staff());
        startSignedIn(size);
        if (!s_reports) {
            s_reports = &reports;
            s_previousHandler = qInstallMessageHandler(watchReports);
        }
        click(QStringLiteral("venue-tab-schedule"));
        ASSERT_TRUE(waitUntil([&] { return tab() && tab()->dayGrid() && tab()->dayGrid()->isVisible(); }))
            << "the schedule page did not show its day";
    }

    ScheduleTab* tab() const
    {
        for (ScheduleTab* found : window().findChildren<ScheduleTab*>())
            if (found->isVisible())
                return found;
        return nullptr;
    }
    ScheduleTabController& controller() const { return *tab()->controller(); }

    // The point of a minute on a lane of the day grid's canvas.
    QPoint gridAt(int lane, int minute) const
    {
        const DayGridGeometry& g = *tab()->dayGrid()->geometry();
        return QPointF(g.laneLeft(lane) + 20, g.minuteToY(minute) + 2).toPoint();
    }
    void tapGrid(const QString& itemKey)
    {
        const DayGridItem* item = tab()->dayGrid()->item(itemKey);
        ASSERT_NE(item, nullptr) << "no grid item " << itemKey.toStdString();
        QTest::mouseClick(tab()->dayGrid()->canvas(), Qt::LeftButton, {}, item->box.center().toPoint());
    }

    // The entry of a drop-down menu button, chosen as a user does: the button opens its menu (which
    // runs until it closes), and the entry is chosen in it.
    void chooseFromMenu(const QString& buttonKey, const QString& entryKey)
    {
        // The button where it is drawn: a rebuilt toolbar takes its place in the next layout pass.
        QToolButton* button = nullptr;
        const bool placed = waitUntil([&] {
            button = shown<QToolButton>(buttonKey);
            return button
                && button->window()->childAt(button->mapTo(button->window(), button->rect().center()))
                == button;
        });
        ASSERT_TRUE(placed) << "no menu button " << buttonKey.toStdString();
        auto chosen = std::make_shared<bool>(false);
        auto* poll = new QTimer(&window());
        QObject::connect(poll, &QTimer::timeout, poll, [chosen, entryKey, poll] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            for (QAction* action : menu->actions()) {
                if (action->objectName() == entryKey) {
                    *chosen = true;
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                }
            }
            if (!*chosen)
                menu->close();
            poll->deleteLater();
        });
        poll->start(5);
        // As the window manager does when a dialog over the window has closed: a menu opens only
        // from the active window.
        if (!QApplication::activeWindow())
            QApplication::setActiveWindow(button->window());
        // The press runs the menu until it closes; the page may have rebuilt its toolbar meanwhile.
        const QPointer<QToolButton> pressed(button);
        QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
        if (pressed)
            QTest::mouseRelease(pressed, Qt::LeftButton, {}, pressed->rect().center());
        ASSERT_TRUE(waitUntil([&] { return *chosen; })) << "no entry " << entryKey.toStdString();
    }

    // Picks the option with that label in a drop-down of the window or dialog on top.
    void pick(const QString& selectKey, const QString& label)
    {
        auto* select = waitFor<kit::LodanSelectBase>(selectKey);
        ASSERT_NE(select, nullptr) << selectKey.toStdString();
        QTest::mouseClick(select, Qt::LeftButton, {}, select->rect().center());
        ASSERT_NE(select->menu(), nullptr) << selectKey.toStdString();
        QMenu* menu = select->menu();
        for (QAction* action : menu->actions()) {
            if (action->text() == label) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                // The select delivers the choice once the menu is done with its click.
                drainEvents();
                return;
            }
        }
        FAIL() << "no option " << label.toStdString() << " in " << selectKey.toStdString();
    }

    QLineEdit* field(const QString& key) const
    {
        auto* found = waitFor<kit::KitTextField>(key);
        EXPECT_NE(found, nullptr) << "no field " << key.toStdString();
        return found ? found->lineEdit() : nullptr;
    }
    void type(const QString& key, const QString& text)
    {
        QLineEdit* edit = field(key);
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, text);
    }

    // What the function received the count-th time (1 the first), once it was called so often.
    QJsonObject sentTo(const QString& function, qsizetype count = 1)
    {
        EXPECT_TRUE(
            waitUntil([&] { return server.requestsTo(FakeBackend::rpcPath(function)).size() >= count; },
                std::chrono::seconds(10)))
            << function.toStdString() << " was not called " << count << " times";
        const QList<FakeRequest> sent = server.requestsTo(FakeBackend::rpcPath(function));
        return sent.size() >= count ? sent.at(count - 1).json() : QJsonObject();
    }

    // The message of the alert box or the text of the label shown under the key, once it shows.
    QString alertText(const QString& key)
    {
        QWidget* shownWidget = waitFor(key);
        if (auto* alert = qobject_cast<kit::LodanAlertBox*>(shownWidget))
            return alert->messageText()->text();
        if (auto* label = qobject_cast<QLabel*>(shownWidget))
            return label->text();
        return QStringLiteral("<no %1>").arg(key);
    }

    // The tab's note once one shows.
    QString note()
    {
        if (!waitUntil([&] { return tab() && controller().state().note.has_value(); }))
            return {};
        return controller().state().note->text;
    }
};
