/*
 * Searches the application's sources as text for co_await calls whose arguments hold braces or a
 * conditional. Each file first goes through codeOnly, so that signs inside comments and strings do
 * not count. For every co_await left, awaitedArguments cuts out the argument list and
 * buildsATemporaryTwiceDestroyed judges it. All steps work on offsets into the same blanked text,
 * which is why blanking replaces characters and never removes them.
 */
#include "architecture/AwaitedArguments.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The source with comments and the contents of literals blanked out; line breaks stay, so
// offsets keep their line numbers.
QString codeOnly(const QString& source)
{
    QString code = source;
    const qsizetype n = code.size();
    qsizetype i = 0;
    // Overwrites [from, to) with spaces. The bound on n allows an end past the text, which an
    // escape as the last character can produce.
    const auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k) {
            if (code[k] != u'\n')
                code[k] = u' ';
        }
    };
    while (i < n) {
        const QChar c = code[i];
        const QChar next = i + 1 < n ? code[i + 1] : QChar();
        if (c == u'/' && next == u'/') {
            const qsizetype end = code.indexOf(u'\n', i);
            blank(i, end < 0 ? n : end);
            i = end < 0 ? n : end;
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = code.indexOf(u"*/"_s, i + 2);
            blank(i, end < 0 ? n : end + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'R' && next == u'"' && (i == 0 || !code[i - 1].isLetterOrNumber())) {
            const qsizetype open = code.indexOf(u'(', i + 2);
            const QString delimiter = u')' + code.mid(i + 2, open - i - 2) + u'"';
            const qsizetype end = open < 0 ? -1 : code.indexOf(delimiter, open);
            blank(i + 2, end < 0 ? n : end);
            i = end < 0 ? n : end + delimiter.size();
        } else if (c == u'"' || (c == u'\'' && !(i > 0 && code[i - 1].isDigit()))) {
            // An apostrophe right after a digit, as in 1'000, does not come here, because it
            // separates digits. A backslash skips the character after it, so an escaped quote does
            // not end the literal; a line break does end it.
            qsizetype k = i + 1;
            while (k < n && code[k] != c && code[k] != u'\n')
                k += code[k] == u'\\' ? 2 : 1;
            blank(i + 1, k);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return code;
}

// The argument list of the call a `co_await` at `from` awaits, from its opening parenthesis to
// the matching one; empty when the operand calls nothing.
QString awaitedArguments(const QString& code, qsizetype from)
{
    qsizetype open = from;
    // A semicolon or brace before any parenthesis means that the operand, as in co_await task;,
    // has no argument list.
    while (open < code.size() && code[open] != u'(') {
        if (code[open] == u';' || code[open] == u'{' || code[open] == u'}')
            return {};
        ++open;
    }
    int depth = 0;
    // Counts nested parentheses: in (a(b), c) the depth goes 1, 2, 1, 0, and the list ends at the
    // 0. Text that never gets back to 0 gives an empty result.
    for (qsizetype k = open; k < code.size(); ++k) {
        if (code[k] == u'(')
            ++depth;
        else if (code[k] == u')' && --depth == 0)
            return code.mid(open, k - open + 1);
    }
    return {};
}

// Takes out bare {} arguments, then reports any brace or question mark left. (scope, {}) becomes
// (scope, ) and passes, while (scope, Options {}) keeps its braces and is reported. A lambda is
// caught by the braces of its body.
bool buildsATemporaryTwiceDestroyed(const QString& arguments)
{
    static const QRegularExpression bareEmpty(u"([(,]\\s*)\\{\\s*\\}"_s);
    QString rest = arguments;
    rest.replace(bareEmpty, u"\\1"_s);
    return rest.contains(u'{') || rest.contains(u'?');
}

} // namespace

QList<AwaitedTemporary> findAwaitedTemporaries(const QString& sourceRoot)
{
    QList<AwaitedTemporary> found;
    const QDir root(sourceRoot);
    static const QRegularExpression await(u"\\bco_await\\b"_s);
    QDirIterator files(
        root.filePath(u"app"_s), { u"*.h"_s, u"*.cpp"_s }, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString code = codeOnly(QString::fromUtf8(file.readAll()));
        for (const QRegularExpressionMatch& match : await.globalMatch(code)) {
            const QString arguments = awaitedArguments(code, match.capturedEnd());
            if (arguments.isEmpty() || !buildsATemporaryTwiceDestroyed(arguments))
                continue;
            // The list begins at the first parenthesis after co_await, so searching for its text
            // from there finds this very call. The reported call runs up to the closing
            // parenthesis and is folded onto one line.
            const qsizetype end
                = match.capturedEnd() + code.mid(match.capturedEnd()).indexOf(arguments) + arguments.size();
            const QString call = code.mid(match.capturedEnd(), end - match.capturedEnd()).simplified();
            found.append({ root.relativeFilePath(path),
                int(code.left(match.capturedStart()).count(u'\n')) + 1, call });
        }
    }
    return found;
}

QString describe(const AwaitedTemporary& found)
{
    return u"%1:%2: %3"_s.arg(found.file).arg(found.line).arg(found.call);
}
