// Preloaded into both children of the cold-start benchmark (the program and the bare window), so
// that each is measured the same way and neither carries measuring code of its own. Once the
// application object exists it waits for the first paint inside the widget named by
// QUARN_BENCH_FIRST_SCREEN, notes the time once that paint has gone out (the steady clock, which
// every process of the machine shares), lets the program idle for a second, prints
// "<painted ns> <resident KiB>" on stdout and quits. A first screen that never comes ends the
// program with 3 after 20 seconds.
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

// The resident set in KiB. Files of /proc have no size, so the file is read whole.
long long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

long long steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class FirstScreenWatch : public QObject {
public:
    explicit FirstScreenWatch(QString screenName)
        : m_screenName(std::move(screenName))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_armed) {
            m_armed = true;
            QTimer::singleShot(std::chrono::seconds(20), this, [this] {
                if (!m_seen)
                    QApplication::exit(3);
            });
        }
        if (m_seen || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        for (const QWidget* w = static_cast<const QWidget*>(watched); w; w = w->parentWidget()) {
            if (w->objectName() == m_screenName) {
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
        const long long paintedNs = steadyNs();
        QTimer::singleShot(std::chrono::seconds(1), this, [paintedNs] {
            std::printf("%lld %lld\n", paintedNs, residentKiB());
            std::fflush(stdout);
            QApplication::quit();
        });
    }

    QString m_screenName;
    bool m_armed = false;
    bool m_seen = false;
};

void installWatch()
{
    const QString name = qEnvironmentVariable("QUARN_BENCH_FIRST_SCREEN");
    if (name.isEmpty() || !qApp)
        return;
    auto* watch = new FirstScreenWatch(name);
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installWatch)
