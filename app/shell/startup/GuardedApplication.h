#pragma once

#include <QApplication>
#include <QElapsedTimer>

#include <functional>

// The program's application object. A failure thrown by an event handler, a slot or a lambda run
// from the event loop never leaves through Qt: it goes to the error reporter, the window it came
// from shows that the action failed, and the program goes on.
class GuardedApplication : public QApplication {
    Q_OBJECT

public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Called with the report line of every failure caught here (the test program fails the test).
    using FailureHook = std::function<void(const QString& line)>;
    static void setFailureHook(FailureHook hook);

private:
    void failed(QObject* receiver, const QEvent* event, std::exception_ptr error);

    QElapsedTimer m_lastNotice;
};
