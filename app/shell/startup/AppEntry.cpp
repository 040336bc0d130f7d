/*
 * Runs the application from creating the application object to its exit code.
 */
#include "shell/startup/AppEntry.h"

#include "shell/startup/GuardedApplication.h"
#include "shell/startup/Program.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

extern "C" int quarn_app_main(int argc, char** argv)
{
    // Declared before program, so the application object is destroyed after it on every return.
    std::unique_ptr<QApplication> ownApp;
    if (!QApplication::instance())
        ownApp = std::make_unique<GuardedApplication>(argc, argv);

    // Without a screen there is nowhere to show the window.
    if (!QGuiApplication::primaryScreen())
        return kAppEntryNoView;
    std::unique_ptr<Program> program = Program::start();
    const int result = QApplication::exec();
    // The event loop has ended, but the program must still exist to finish its writes.
    program->finishPendingWrites();
    program.reset();
    return result;
}
