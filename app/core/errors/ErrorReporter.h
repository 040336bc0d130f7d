#pragma once

#include <QHash>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>

// A short description of an error for a report: "[status/code] message", read by name from the
// error's properties. Empty when the error has neither a code nor a status.
QString summarizeError(const std::exception& error);

// The throttled reporter of unexpected failures: one scrubbed line per failure to the local log
// (category quarn.report) and to the crash-report sink, the same failure at most once in 600 s,
// network failures never. The line names the tag, the type and the summary, or, for an error
// without a server's code, its own text; `where` (an object path) says where it was caught. It
// remembers at most keptFailures of them (a kiosk runs for weeks, and every server message is a
// failure of its own): those past their 600 s go first, then the oldest.
class ErrorReporter {
public:
    using Sink = std::function<void(const QString& line)>;
    using Clock = std::function<std::chrono::microseconds()>;

    // The clock defaults to a monotonic one, so a change of the wall clock neither floods nor
    // silences the reporter.
    explicit ErrorReporter(Clock clock = {});

    // Until a sink is installed the reporter only logs its messages.
    void setSink(Sink sink);
    void report(const QString& tag, const std::exception& error, const QString& where = {});

    static constexpr std::chrono::microseconds throttle = std::chrono::seconds(600);
    static constexpr qsizetype keptFailures = 256;
    // The failures whose last report is remembered.
    qsizetype rememberedFailures() const { return m_lastSent.size(); }

private:
    void makeRoom(std::chrono::microseconds now);

    Clock m_clock;
    Sink m_sink;
    QHash<QString, std::chrono::microseconds> m_lastSent;
};

// The application's reporter.
ErrorReporter& appErrorReporter();
// The tag names the failed operation: an area, ".", and a step ("language_sync.sync").
void reportError(const QString& tag, const std::exception& error);
// The same for a caught exception of any kind; a throw that is not a std::exception is reported
// by its tag alone.
void reportError(const QString& tag, std::exception_ptr error, const QString& where = {});
