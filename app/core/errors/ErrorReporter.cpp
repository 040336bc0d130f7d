#include "core/errors/ErrorReporter.h"

#include "core/errors/AppError.h"
#include "core/errors/NetworkErrors.h"
#include "core/log/LocalLog.h"
#include "core/log/ReportScrubbing.h"

namespace {

using namespace Qt::StringLiterals;

QString readProperty(const std::exception& error, QLatin1StringView name)
{
    auto app = dynamic_cast<const AppError*>(&error);
    if (!app)
        return {};
    const QString value = app->property(name);
    return value == "null"_L1 ? QString() : value;
}

} // namespace

QString summarizeError(const std::exception& error)
{
    const QString code = readProperty(error, "code"_L1);
    const QString status = readProperty(error, "status"_L1);
    if (code.isEmpty() && status.isEmpty())
        return {};
    QString summary = u"["_s;
    if (!status.isEmpty())
        summary += status.left(40) + u'/';
    summary += code.isEmpty() ? u"?"_s : code.left(40);
    summary += u']';
    if (!status.isEmpty()) {
        QString message = readProperty(error, "message"_L1);
        if (!message.isEmpty()) {
            message.replace("\r\n"_L1, " "_L1).replace(u'\n', u' ').replace(u'\r', u' ');
            summary += u' ' + message.left(160);
        }
    }
    return summary;
}

ErrorReporter::ErrorReporter(Clock clock)
    : m_clock(std::move(clock))
{
    if (!m_clock) {
        m_clock = [] {
            return std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now().time_since_epoch());
        };
    }
}

void ErrorReporter::setSink(Sink sink)
{
    m_sink = std::move(sink);
}

void ErrorReporter::report(const QString& tag, const std::exception& error)
{
    if (isNetworkError(error))
        return;
    const QString summary = summarizeError(error);
    const QString type = errorTypeName(error);
    const QString key = tag + u'|' + type + u'|' + summary;
    const auto now = m_clock();
    const auto last = m_lastSent.constFind(key);
    if (last != m_lastSent.cend() && now - *last < throttle)
        return;
    if (last == m_lastSent.cend())
        makeRoom(now);
    m_lastSent.insert(key, now);
    // The server's text may carry an address or a token; nothing of that leaves the program.
    const QString line
        = scrubReportText(summary.isEmpty() ? tag + ": "_L1 + type : tag + ": "_L1 + type + u' ' + summary);
    // The local log sees every report, also where no crash-report service is configured.
    qCWarning(lcReport).noquote() << line;
    if (m_sink)
        m_sink(line);
}

void ErrorReporter::makeRoom(std::chrono::microseconds now)
{
    if (m_lastSent.size() < keptFailures)
        return;
    m_lastSent.removeIf([&](const auto& entry) { return now - entry.value() >= throttle; });
    while (m_lastSent.size() >= keptFailures) {
        auto oldest = m_lastSent.begin();
        for (auto it = m_lastSent.begin(); it != m_lastSent.end(); ++it) {
            if (it.value() < oldest.value())
                oldest = it;
        }
        m_lastSent.erase(oldest);
    }
}

ErrorReporter& appErrorReporter()
{
    static ErrorReporter reporter;
    return reporter;
}

void reportError(const QString& tag, const std::exception& error)
{
    appErrorReporter().report(tag, error);
}

void reportError(const QString& tag, std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        reportError(tag, e);
    } catch (...) {
        class UnknownThrow : public AppError {
        public:
            QString typeName() const override { return u"UnknownThrow"_s; }
        };
        reportError(tag, UnknownThrow());
    }
}
