/*
 * Shows one plain main window and runs the Qt event loop until it ends, returning its exit code.
 */
#include "core/startup/AppEntry.h"

#include <QApplication>
#include <QWidget>

#include <memory>

namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 800;

} // namespace

extern "C" int quarn_app_main(int argc, char** argv)
{
    // Stays empty when an application object already exists; declared before the window, so it
    // outlives it.
    std::unique_ptr<QApplication> ownApp;
    if (!QApplication::instance())
        ownApp = std::make_unique<QApplication>(argc, argv);

    QWidget window;
    window.setObjectName(QStringLiteral("quarnMainWindow"));
    window.setWindowTitle(QStringLiteral("Zelmor Quarn"));
    window.resize(kWindowWidth, kWindowHeight);
    window.show();
    return QApplication::exec();
}
