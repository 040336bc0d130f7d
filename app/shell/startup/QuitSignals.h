#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// SIGTERM and SIGINT end the program the way closing its window does: through the event loop, so
// that the step running at that moment finishes and the program exits with 0. The signal handler
// only writes a byte into a pipe that the event loop watches.
class QuitOnSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitOnSignals(std::function<void()> quit, QObject* parent = nullptr);
    // Puts the handlers back that were there before.
    ~QuitOnSignals() override;

private:
    std::function<void()> m_quit;
    QSocketNotifier* m_notifier = nullptr;
};
