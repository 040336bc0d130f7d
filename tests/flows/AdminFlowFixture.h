#pragma once

// The administration in the program's real window: the venue tabs of the rail, the fields and
// selects of its dialogs, and whether a control is in view (inside its window and every scroll
// area around it).

#include "flows/ProgramFlowFixture.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanSelect.h"

#include <QAction>
#include <QJsonArray>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>

struct AdminFlowFixture : ProgramFlowFixture {
    static QJsonObject json(const char* text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

    QList<FakeRequest> calls(const QString& function) const
    {
        return server.requestsTo(FakeBackend::rpcPath(function));
    }
    QJsonObject lastCall(const QString& function) const { return server.lastRpc(function).json(); }

    // Opens a venue tab from the rail ("pass", "prices", "catalog", "staff", "settings").
    void openTab(const QString& tab) { click(QStringLiteral("venue-tab-") + tab); }
    // The text field with the key, shown in the window or a dialog.
    QLineEdit* edit(const QString& key) const
    {
        auto* field = waitFor<kit::KitTextField>(key);
        return field ? field->lineEdit() : nullptr;
    }
    // Types into the field as a user does, after clearing it.
    void type(const QString& key, const QString& text)
    {
        QLineEdit* line = edit(key);
        ASSERT_TRUE(line) << "no field " << key.toStdString();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClicks(line, text);
    }
    // Opens the select's menu and clicks the option with that label.
    void pick(const QString& key, const QString& label)
    {
        auto* select = waitFor<kit::LodanSelectBase>(key);
        ASSERT_TRUE(select) << "no select " << key.toStdString();
        ASSERT_TRUE(waitUntil([&] { return !select->rect().isEmpty(); }));
        QTest::mouseClick(select, Qt::LeftButton, {}, select->rect().center());
        ASSERT_TRUE(waitUntil([&] { return select->menu() && select->menu()->isVisible(); }));
        QPointer<QMenu> menu = select->menu();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == label)
                chosen = action;
        ASSERT_TRUE(chosen) << "no option " << label.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        ASSERT_TRUE(waitUntil([&] { return !menu || !menu->isVisible(); }));
        // The select delivers the choice once the menu is done with its click.
        drainEvents();
    }
    // Two clicks in quick succession, as the system delivers a double click: the second press comes
    // as a double-click event.
    static void doubleClick(QWidget* widget)
    {
        const QPoint centre = widget->rect().center();
        QTest::mousePress(widget, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, centre);
        QTest::mouseDClick(widget, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, centre);
    }
    // Clicks the barrier beside the open dialog's surface, as a tap next to it.
    void tapBeside(QDialog* dialog) { QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4)); }

    // Shown, and not cut off by its window or any scroll area it sits in.
    static bool inView(const QWidget* widget)
    {
        if (!widget || !widget->isVisible())
            return false;
        const QRect own(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        for (const QWidget* above = widget->parentWidget(); above; above = above->parentWidget()) {
            if (const auto* scroll = qobject_cast<const QScrollArea*>(above)) {
                const QWidget* port = scroll->viewport();
                if (!QRect(port->mapToGlobal(QPoint(0, 0)), port->size()).contains(own))
                    return false;
            }
        }
        const QWidget* top = widget->window();
        return QRect(top->mapToGlobal(QPoint(0, 0)), top->size()).contains(own);
    }
    bool waitInView(const QString& key) const
    {
        return waitUntil([&] { return inView(shown(key)); });
    }
};
