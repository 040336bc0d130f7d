#pragma once

#include "admin/VenuePinMenus.h"
#include "support/KitTestHost.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

// Opens a PIN menu with a click and returns it once shown; null when it did not open.
inline QMenu* openPinMenu(QWidget* button)
{
    auto* menuButton = qobject_cast<VenuePinMenuButton*>(button);
    if (!menuButton)
        return nullptr;
    QTest::mouseClick(menuButton, Qt::LeftButton);
    waitUntil([&] { return menuButton->openMenu() && menuButton->openMenu()->isVisible(); });
    return menuButton->openMenu();
}

// Clicks the entry `key` of the open menu, as the user picks it.
inline void clickMenuEntry(QMenu* menu, const QString& key)
{
    ASSERT_NE(menu, nullptr);
    auto* action = menu->findChild<QAction*>(key);
    ASSERT_NE(action, nullptr) << key.toStdString();
    ASSERT_TRUE(action->isEnabled()) << key.toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

// The keys of the menu's entries in order, a disabled one marked with "(off)".
inline QStringList menuEntryKeys(QMenu* menu)
{
    QStringList keys;
    if (!menu)
        return keys;
    for (QAction* action : menu->actions())
        keys.append(action->objectName() + (action->isEnabled() ? QString() : QStringLiteral(" (off)")));
    return keys;
}
