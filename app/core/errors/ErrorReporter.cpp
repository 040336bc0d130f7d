/*
 * Turns an exception into one scrubbed line for the local log and, if installed, the sink. The
 * reporter first drops network failures, then builds a key from the tag, type, detail and place,
 * and drops a key it sent less than 600 s ago. The free reportError functions feed the one
 * application-wide reporter, so they share its memory of sent failures.
 */
#include "core/errors/ErrorReporter.h"

#include "core/errors/AppError.h"
#include "core/errors/NetworkErrors.h"
#include "core/log/LocalLog.h"
#include "core/log/ReportScrubbing.h"

namespace {

using namespace Qt::StringLiterals;

// The text "null" counts as a missing value, as does an exception that is not an AppError.
QString readProperty(const std::exception& error, QLatin1StringView name)
{
    auto app = dynamic_cast<const AppError*>(&error);
    if (!app)
        return {};
    const QString value = app->property(name);
    return value == "null"_L1 ? QString() : value;
}

QString oneLine(QString text, qsizetype limit)
{
    // The pair "\r\n" goes first so that it becomes one blank and not two.
    text.replace("\r\n"_L1, " "_L1).replace(u'\n', u' ').replace(u'\r', u' ');
    return text.size() > limit ? text.left(limit) + u'…' : text;
}

// The text of an error that carries no code, when it says more than the type's name (which the
// line names already: "PreferencesError(…)" gives what is inside the brackets).
QString ownText(const std::exception& error, const QString& type)
{
    QString text = errorText(error);
    if (text == type)
        return {};
    // With a type name of 16 characters and the text "PreferencesError(disk full)", the cut starts
    // at 17 and the last character is dropped, which leaves "disk full".
    if (text.startsWith(type + u'(') && text.endsWith(u')'))
        text = text.mid(type.size() + 1).chopped(1);
    return oneLine(std::move(text), 400);
}

} // namespace

// The status "422" with no code and the message "Bad name" gives "[422/?] Bad name". The code
// "not_found" alone gives "[not_found]": the message is added only when there is a status.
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

void ErrorReporter::report(const QString& tag, const std::exception& error, const QString& where)
{
    if (isNetworkError(error))
        return;
    const QString type = errorTypeName(error);
    const QString summary = summarizeError(error);
    // Without a server's code the error's own text says what failed (the missing scope, the view).
    const QString detail = summary.isEmpty() ? ownText(error, type) : summary;
    const QString place = oneLine(where, 400);
    // The key uses the text before scrubbing and after shortening, so failures that differ only
    // beyond the length limits count as the same one.
    const QString key = tag + u'|' + type + u'|' + detail + u'|' + place;
    const auto now = m_clock();
    const auto last = m_lastSent.constFind(key);
    // A dropped repeat does not renew the stored time, so a failure that goes on without a pause
    // is reported again once 600 s have passed.
    if (last != m_lastSent.cend() && now - *last < throttle)
        return;
    // Only a new key makes the table grow; a known one just gets a new time. makeRoom may remove
    // entries, so `last` must not be used after it.
    if (last == m_lastSent.cend())
        makeRoom(now);
    // Stored before the line goes out, so a sink that reports the same failure again is stopped by
    // the throttle.
    m_lastSent.insert(key, now);
    QString line = tag;
    if (!place.isEmpty())
        line += " at "_L1 + place;
    line += ": "_L1 + type;
    if (!summary.isEmpty())
        line += u' ' + summary;
    else if (!detail.isEmpty())
        line += ": "_L1 + detail;
    // The server's text may carry an address or a token; nothing of that leaves the program.
    line = scrubReportText(line);
    // The local log sees every report, also where no crash-report service is configured.
    qCWarning(lcReport).noquote() << line;
    if (m_sink)
        m_sink(line);
}

// Leaves at most 255 entries, so the insert that follows brings the table to 256 at most. Expired
// entries can go without effect, since they would no longer hold a report back; a younger one that
// is evicted may be reported again before its 600 s are over.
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

// The pointer must hold an exception, because rethrowing is the only way to reach what it holds.
void reportError(const QString& tag, std::exception_ptr error, const QString& where)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        appErrorReporter().report(tag, e, where);
    } catch (...) {
        // Its text equals its type name, so ownText adds nothing and the line ends in
        // "UnknownThrow".
        class UnknownThrow : public AppError {
        public:
            QString typeName() const override { return u"UnknownThrow"_s; }
        };
        appErrorReporter().report(tag, UnknownThrow(), where);
    }
}
