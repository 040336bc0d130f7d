/*
 * Implements the ticker on a QTimer that repeats at the given period until it is stopped.
 */
#include "core/async/Ticker.h"

#include <QTimer>

namespace {

class QtTicker final : public Ticker {
public:
    QtTicker(std::chrono::milliseconds period, std::function<void()> onTick)
    {
        m_timer.setInterval(period);
        // The timer is a member, so destroying the ticker ends the ticks.
        QObject::connect(&m_timer, &QTimer::timeout, [onTick = std::move(onTick)] { onTick(); });
    }
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

} // namespace

std::unique_ptr<Ticker> makeQtTicker(std::chrono::milliseconds period, std::function<void()> onTick)
{
    return std::make_unique<QtTicker>(period, std::move(onTick));
}
