#pragma once

#include "shell/rootapp/RootScreenChoice.h"

#include <QCoroTask>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QTimer;

// The home of a kiosk pass: the entrance view, or the firing line under its pass bar. While shown it
// refreshes the pass on a timer, and the program's window cannot be closed: the kiosk is left by
// its own exits (end work, the staff's code).
class QuarnPassHome : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds passRefreshInterval { 60 };

    using Action = std::function<QCoro::Task<void>()>;
    // The views of the kiosk side, asked for by name; none for a name it does not know.
    using ViewFactory = std::function<QWidget*(const QString& name, QWidget* parent)>;

    QuarnPassHome(PassKind kind, Action refreshPass, Action leavePass, ViewFactory views = {},
        std::optional<std::chrono::milliseconds> refreshInterval = passRefreshInterval,
        QWidget* parent = nullptr);

    bool busy() const { return m_busy; }
    // The exit action the pass bar gets: none while busy.
    std::function<void()> exitAction();

Q_SIGNALS:
    void busyChanged(bool busy);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> leave();

    PassKind m_kind;
    Action m_refreshPass;
    Action m_leavePass;
    bool m_busy = false;
    QTimer* m_timer = nullptr;
};
