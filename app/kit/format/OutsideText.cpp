#include "kit/format/OutsideText.h"

#include <QLabel>
#include <QTextBoundaryFinder>
#include <QTextDocument>

namespace kit {

namespace {

constexpr char32_t kFirstStrongIsolate = 0x2068;
constexpr char32_t kPopIsolate = 0x2069;
constexpr QChar kEllipsis(0x2026);
// Deeper nesting than this is no text of ours.
constexpr int kMaxIsolates = 8;

enum class Breaks { toSpace, kept };
enum class Isolates { removed, balanced };

// Unicode's Bidi_Control characters: the marks, the embeddings and overrides, the isolates.
bool isDirectionControl(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E)
        || (c >= 0x2066 && c <= 0x2069);
}

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool isLineBreak(char32_t c)
{
    return c == u'\n' || c == u'\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isRightToLeft(char32_t c)
{
    const QChar::Direction d = QChar::direction(c);
    return d == QChar::DirR || d == QChar::DirAL || d == QChar::DirAN;
}

void append(QString& out, char32_t c)
{
    if (QChar::requiresSurrogates(c)) {
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
    } else {
        out += QChar(char16_t(c));
    }
}

struct Cleaned {
    QString text;
    bool rightToLeft = false;
    // More was there than the room asked for.
    bool cut = false;
};

// The text without what must not be laid out, read only as far as `room` characters of it: a
// text of a megabyte costs no more than one that fits.
Cleaned clean(const QString& text, Breaks breaks, Isolates isolates, qsizetype room)
{
    Cleaned out;
    out.text.reserve(qMin(text.size(), room + 2));
    int open = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (out.text.size() > room) {
            out.cut = true;
            break;
        }
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(c))
            c = QChar::ReplacementCharacter;
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            continue;
        if (isLineBreak(c) || c == u'\t') {
            append(out.text, breaks == Breaks::kept && c != u'\t' ? char32_t(u'\n') : char32_t(u' '));
            continue;
        }
        if (isControl(c))
            continue;
        if (isDirectionControl(c)) {
            if (isolates == Isolates::removed)
                continue;
            if (c == kFirstStrongIsolate && open < kMaxIsolates) {
                ++open;
                append(out.text, c);
            } else if (c == kPopIsolate && open > 0) {
                --open;
                append(out.text, c);
            }
            continue;
        }
        out.rightToLeft = out.rightToLeft || isRightToLeft(c);
        append(out.text, c);
    }
    if (out.text.size() > room)
        out.cut = true;
    return out;
}

// At most `limit` characters: a longer text loses its end at a character boundary and ends with
// an ellipsis. Isolates left open (by the text or by the cut) are closed.
QString bounded(QString text, qsizetype limit)
{
    limit = qMax<qsizetype>(1, limit);
    if (text.size() > limit) {
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text.left(limit + 16));
        graphemes.setPosition(limit - 1);
        const qsizetype at = graphemes.isAtBoundary() ? limit - 1 : graphemes.toPreviousBoundary();
        text.truncate(qMax<qsizetype>(0, at));
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        text += kEllipsis;
    }
    int open = 0;
    for (const QChar c : std::as_const(text)) {
        if (c.unicode() == kFirstStrongIsolate)
            ++open;
        else if (c.unicode() == kPopIsolate)
            --open;
    }
    for (; open > 0; --open)
        text += QChar(char16_t(kPopIsolate));
    return text;
}

QString isolated(const Cleaned& cleaned, qsizetype limit)
{
    const QString text = bounded(cleaned.text, limit);
    if (!cleaned.rightToLeft)
        return text;
    return QChar(char16_t(kFirstStrongIsolate)) + text + QChar(char16_t(kPopIsolate));
}

} // namespace

QString outsideWhole(const QString& text)
{
    return isolated(clean(text, Breaks::kept, Isolates::removed, kOutsideWholeLimit), kOutsideWholeLimit);
}

QString outsideLine(const QString& text, qsizetype limit)
{
    return isolated(clean(text, Breaks::toSpace, Isolates::removed, limit), limit);
}

QString outsideParagraphs(const QString& text, qsizetype limit)
{
    return isolated(clean(text, Breaks::kept, Isolates::removed, limit), limit);
}

bool outsideLineIsCut(const QString& text, qsizetype limit)
{
    return clean(text, Breaks::toSpace, Isolates::removed, limit).cut;
}

QString shownText(const QString& text, qsizetype limit)
{
    return bounded(clean(text, Breaks::kept, Isolates::balanced, limit).text, limit);
}

QString documentInfoText(const QString& text)
{
    return bounded(
        clean(text, Breaks::toSpace, Isolates::removed, kOutsideWholeLimit).text, kOutsideWholeLimit);
}

QString plainToolTip(const QString& text)
{
    const QString shown = shownText(text, kOutsideWholeLimit);
    // A tooltip reads its text as markup when it looks like markup; then it gets it escaped and
    // marked as markup, so it shows the characters themselves.
    if (!Qt::mightBeRichText(shown))
        return shown;
    return Qt::convertFromPlainText(shown, Qt::WhiteSpaceNormal);
}

void setPlainToolTip(QWidget* widget, const QString& text)
{
    widget->setToolTip(plainToolTip(text));
}

void describeCutText(QWidget* widget, const QString& text, qsizetype limit)
{
    if (!outsideLineIsCut(text, limit))
        return;
    const QString whole = outsideWhole(text);
    widget->setToolTip(plainToolTip(whole));
    widget->setAccessibleName(whole);
}

void setOutsideLine(QLabel* label, const QString& text, qsizetype limit)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(outsideLine(text, limit));
    if (outsideLineIsCut(text, limit)) {
        describeCutText(label, text, limit);
    } else {
        // A text shown whole is its own description.
        label->setToolTip(QString());
        label->setAccessibleName(QString());
    }
}

} // namespace kit
