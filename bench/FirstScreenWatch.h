#pragma once

// What a child of the cold-start benchmark reports: when the first screen it waits for was painted
// and how much memory the process holds once it has been idle for a while. Qt alone, so that the bare
// window's program links nothing else.

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <functional>

// How long a child idles after its first screen before its memory is read.
inline constexpr std::chrono::milliseconds kIdleBeforeMemoryRead { 1000 };

// The resident set of this process in KiB, from /proc; 0 where there is none.
inline long long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // Files of /proc have no size, so they are read whole rather than up to atEnd().
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Waits for the first paint of a widget inside the one `isFirstScreen` picks, notes the time once
// that paint has gone out (the steady clock, which every process of the machine shares), lets the
// program idle for `idle`, then prints "<painted ns> <resident KiB>" and quits.
class FirstScreenWatch : public QObject {
public:
    FirstScreenWatch(std::function<bool(const QWidget*)> isFirstScreen, std::chrono::milliseconds idle)
        : m_isFirstScreen(std::move(isFirstScreen))
        , m_idle(idle)
    {
        qApp->installEventFilter(this);
        // A first screen that never comes ends the child with 3, so the benchmark does not hang.
        QTimer::singleShot(std::chrono::seconds(20), this, [this] {
            if (!m_seen)
                QApplication::exit(3);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_seen || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        for (const QWidget* w = static_cast<const QWidget*>(watched); w; w = w->parentWidget()) {
            if (m_isFirstScreen(w)) {
                m_seen = true;
                // Queued: runs once this paint and the flush of its window are done.
                QTimer::singleShot(0, this, [this] { painted(); });
                break;
            }
        }
        return false;
    }

private:
    void painted()
    {
        qApp->removeEventFilter(this);
        const long long paintedNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now().time_since_epoch())
                                        .count();
        QTimer::singleShot(m_idle, this, [paintedNs] {
            std::printf("%lld %lld\n", paintedNs, residentKiB());
            std::fflush(stdout);
            QApplication::quit();
        });
    }

    std::function<bool(const QWidget*)> m_isFirstScreen;
    std::chrono::milliseconds m_idle;
    bool m_seen = false;
};
