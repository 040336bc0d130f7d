#include "core/log/ReportScrubbing.h"

#include <QRegularExpression>

namespace {

const QRegularExpression& emailPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"([A-Za-z0-9._%+\-]+@[A-Za-z0-9\-]+(\.[A-Za-z0-9\-]+)+)"));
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

const QRegularExpression& uuidPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$)"));
    return pattern;
}

const QRegularExpression& digitRunPattern()
{
    // Not a part of a date, a time, a decimal or a longer number.
    static const QRegularExpression pattern(QStringLiteral(R"((?<![\w.:/\-])\d{4,8}(?![\w.:/\-]))"));
    return pattern;
}

bool looksLikeToken(const QString& run)
{
    if (uuidPattern().match(run).hasMatch())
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

} // namespace

QString scrubReportText(const QString& text)
{
    QString out = text;
    out.replace(emailPattern(), QStringLiteral("[email]"));
    out.replace(jwtPattern(), QStringLiteral("[token]"));
    out.replace(bearerPattern(), QStringLiteral("\\1 [token]"));
    out.replace(secretFieldPattern(), QStringLiteral("\\1\\2[redacted]"));
    QString tokensOut;
    qsizetype from = 0;
    for (auto it = tokenPattern().globalMatch(out); it.hasNext();) {
        const auto match = it.next();
        tokensOut += QStringView(out).mid(from, match.capturedStart() - from);
        tokensOut += looksLikeToken(match.captured()) ? QStringLiteral("[token]") : match.captured();
        from = match.capturedEnd();
    }
    tokensOut += QStringView(out).mid(from);
    tokensOut.replace(digitRunPattern(), QStringLiteral("[digits]"));
    return tokensOut;
}
