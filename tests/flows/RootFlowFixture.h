#pragma once

// The program's root view over the shell's FakeBackend scope, as a user sees it: the real first
// screens, found by key among the visible widgets.

#include "shell/ShellFixture.h"
#include "shell/rootapp/AppScreens.h"
#include "shell/rootapp/RootApp.h"
#include "support/WaitUntil.h"

#include <chrono>
#include <memory>

struct RootFlowFixture : ShellFixture {
    std::unique_ptr<RootApp> root;

    void TearDown() override { root.reset(); }

    void startRoot(std::vector<ProviderOverride> overrides = {})
    {
        start(std::move(overrides));
        root = std::make_unique<RootApp>(*scope, appRootScreenWiring(*scope), appScreenFactory(*scope));
        root->resize(1280, 800);
        root->show();
    }
    template<class W = QWidget> W* shown(const QString& key) const
    {
        for (W* widget : root->findChildren<W*>(key))
            if (widget->isVisible())
                return widget;
        return nullptr;
    }
    bool waitFor(const QString& key, std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        return waitUntil([&] { return shown(key) != nullptr; }, limit);
    }
};
