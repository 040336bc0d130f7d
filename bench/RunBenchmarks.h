#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QTimer>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <algorithm>

// The main of a benchmark program that needs a Qt application object (headless unless the caller
// chose a platform).
template<class Application> int runBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Measures how long the event loop of the calling thread is kept from running: a 1 ms timer
// records the longest time between two of its ticks while it lives.
class LoopGapMeter {
public:
    explicit LoopGapMeter(qint64& maxGapNs)
        : m_maxGapNs(maxGapNs)
    {
        m_ticker.setInterval(1);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] {
            m_maxGapNs = std::max(m_maxGapNs, m_sinceTick.nsecsElapsed());
            m_sinceTick.restart();
        });
        m_sinceTick.start();
        m_ticker.start();
    }

private:
    qint64& m_maxGapNs;
    QElapsedTimer m_sinceTick;
    QTimer m_ticker;
};
