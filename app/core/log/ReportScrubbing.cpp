#include "core/log/ReportScrubbing.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Also URL-encoded, as in a query string.
const QRegularExpression& emailPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"([A-Za-z0-9._%+\-]+(@|%40)[A-Za-z0-9\-]+(\.[A-Za-z0-9\-]+)+)"));
    return pattern;
}

// "token": "…", access_token=…, Bearer …: the value goes, the name stays.
const QRegularExpression& secretFieldPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(
            R"re(\b((?:access_|refresh_|id_)?token|apikey|api_key|password|secret|pin|otp|code_verifier))re"
            R"re((["']?\s*[:=]\s*["']?)[^\s"'&,;}]+)re"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Station, activation and pass codes by the name of their field (p_code, station_code): the value
// goes when it has a digit (the system's own error codes are words). A field named just "code" also
// names the server's error codes ("code=PGRST202"), so there only a sign-in code of digits goes.
const QRegularExpression& codeFieldPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"re(\b(\w+_code)(["']?\s*[:=]\s*["']?)([^\s"'&,;}]*\d[^\s"'&,;}]*))re"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& digitCodeFieldPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"re(\b(code)(["']?\s*[:=]\s*["']?)\d{4,8}(?![\w.:/\-]))re"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// The payload of a station code's QR image.
const QRegularExpression& stationPayloadPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(ZELMOR-STATION:[^\s"'&,;}]+)"));
    return pattern;
}

const QRegularExpression& bearerPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(\b(Bearer|Basic)\s+[A-Za-z0-9._~+/=\-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// At least 20 characters of a token alphabet; slashes and dots are left out so that paths and
// host names stay readable.
const QRegularExpression& tokenPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"([A-Za-z0-9_\-+=]{20,})"));
    return pattern;
}

const QRegularExpression& jwtPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(eyJ[A-Za-z0-9_\-]+\.[A-Za-z0-9_\-]+\.[A-Za-z0-9_\-]*)"));
    return pattern;
}

// Record identifiers, also inside a longer name ("venue-pool-row-<id>").
const QRegularExpression& uuidPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"([0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12})"));
    return pattern;
}

const QRegularExpression& digitRunPattern()
{
    // Not a part of a date, a time, a decimal or a longer number.
    static const QRegularExpression pattern(QStringLiteral(R"((?<![\w.:/\-])\d{4,8}(?![\w.:/\-]))"));
    return pattern;
}

bool looksLikeToken(QStringView run)
{
    if (run.size() < 20)
        return false;
    // Random keys mix both; names of server functions and tags are words.
    int letters = 0;
    int digits = 0;
    for (const QChar c : run) {
        letters += c.isLetter() ? 1 : 0;
        digits += c.isDigit() ? 1 : 0;
    }
    return letters >= 3 && digits >= 3;
}

// A run of the token alphabet: the record identifiers in it stay, each piece between them goes when
// it looks like a key.
QString scrubRun(const QString& run)
{
    QString out;
    qsizetype from = 0;
    const auto piece = [&](qsizetype end) {
        const QStringView part = QStringView(run).mid(from, end - from);
        if (looksLikeToken(part))
            out += QStringLiteral("[token]");
        else
            out += part;
    };
    for (auto it = uuidPattern().globalMatch(run); it.hasNext();) {
        const auto match = it.next();
        piece(match.capturedStart());
        out += match.captured();
        from = match.capturedEnd();
    }
    piece(run.size());
    return out;
}

// The longest run of characters that all pass `inRun`.
template<typename InRun> qsizetype longestRun(const QString& text, InRun inRun)
{
    qsizetype longest = 0;
    qsizetype run = 0;
    for (const QChar c : text) {
        run = inRun(c) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// \d of the patterns: without Unicode properties, ASCII digits only.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The alphabet of tokenPattern.
bool isTokenCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || isDigit(c) || c == u'_' || c == u'-'
        || c == u'+' || c == u'=';
}

} // namespace

// Each pattern runs only where the text holds what every match of it needs (a cheap scan first), so
// the plain lines of a normal run, start-up's among them, never compile the patterns at all.
QString scrubReportText(const QString& text)
{
    QString out = text;
    if (out.contains(u'@') || out.contains(u"%40"))
        out.replace(emailPattern(), QStringLiteral("[email]"));
    if (out.contains(u"eyJ"))
        out.replace(jwtPattern(), QStringLiteral("[token]"));
    if (out.contains(u"bearer", Qt::CaseInsensitive) || out.contains(u"basic", Qt::CaseInsensitive))
        out.replace(bearerPattern(), QStringLiteral("\\1 [token]"));
    // Every field's value follows a ':' or a '='.
    if (out.contains(u':') || out.contains(u'=')) {
        out.replace(secretFieldPattern(), QStringLiteral("\\1\\2[redacted]"));
        out.replace(codeFieldPattern(), QStringLiteral("\\1\\2[redacted]"));
        out.replace(digitCodeFieldPattern(), QStringLiteral("\\1\\2[redacted]"));
        out.replace(stationPayloadPattern(), QStringLiteral("ZELMOR-STATION:[code]"));
    }
    if (longestRun(out, isTokenCharacter) < 20 && longestRun(out, isDigit) < 4)
        return out;
    QString tokensOut;
    qsizetype from = 0;
    for (auto it = tokenPattern().globalMatch(out); it.hasNext();) {
        const auto match = it.next();
        tokensOut += QStringView(out).mid(from, match.capturedStart() - from);
        tokensOut += scrubRun(match.captured());
        from = match.capturedEnd();
    }
    tokensOut += QStringView(out).mid(from);
    tokensOut.replace(digitRunPattern(), QStringLiteral("[digits]"));
    return tokensOut;
}
