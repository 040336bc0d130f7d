#pragma once

// A themed window with the catalogues for kit controls under test, and helpers that drive
// modal dialogs the way a user would.
#include "kit/theme/ThemeContext.h"
#include "l10n/LocalizationScope.h"
#include "support/TaskRunner.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

struct KitTestHost {
    QWidget root;
    QVBoxLayout* layout;
    LocalizationScope* scope;

    explicit KitTestHost(kit::ThemePtr theme = kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false),
        QSize size = { 900, 600 })
        : layout(new QVBoxLayout(&root))
        , scope(new LocalizationScope(QLocale(QLocale::English), LocalizationScope::allCatalogues(), &root))
    {
        root.setAutoFillBackground(true);
        kit::setWidgetTheme(&root, std::move(theme));
        root.resize(size);
    }

    template<class W> W* add(W* w)
    {
        layout->addWidget(w);
        return w;
    }

    void show()
    {
        root.show();
        root.activateWindow();
        QApplication::setActiveWindow(&root);
        QApplication::processEvents();
    }
};

// The modal dialog now open, once the event loop has shown it (none when none opens in time).
inline QDialog* openDialog()
{
    waitUntil([] { return QApplication::activeModalWidget() != nullptr; });
    return qobject_cast<QDialog*>(QApplication::activeModalWidget());
}

// Completes a task that is waiting for user input: `act` runs on the open dialog first.
template<class T> T answer(QCoro::Task<T> task, const std::function<void(QDialog*)>& act)
{
    QDialog* dialog = openDialog();
    if (dialog)
        act(dialog);
    return runTask(std::move(task));
}

inline void clickChild(QWidget* parent, const char* name)
{
    auto* w = parent->findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(w, nullptr) << name;
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}
