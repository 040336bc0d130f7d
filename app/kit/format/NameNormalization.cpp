/*
 * Changes the case and spacing of names on whole code points. The public case functions decode the
 * text, run it through shared mappings and encode it again; the two name functions collapse white
 * space first. One letter can map to several, and the functions differ in how they take that: the
 * Special pair lets the text grow, upperCaseName and titleCaseName give the input back when the
 * result has more code points, and upperCaseSameLength decides for each character.
 */
#include "kit/format/NameNormalization.h"

#include "kit/format/TextClasses.h"

#include <QChar>
#include <QList>

namespace {

using CodePoints = QList<char32_t>;

// toUcs4 joins a surrogate pair into one value, so a letter outside the basic plane is mapped
// whole and not as two halves.
CodePoints codePoints(const QString& text)
{
    CodePoints out;
    out.reserve(text.size());
    for (const uint c : text.toUcs4())
        out << char32_t(c);
    return out;
}

QString fromCodePoints(const CodePoints& points)
{
    return QString::fromUcs4(points.constData(), points.size());
}

void appendUpperSpecial(CodePoints& out, char32_t c)
{
    // These letters become several code points, which QChar::toUpper, one in and one out, cannot
    // express. A combining mark is appended after its base letter, as it applies to what stands
    // before it.
    switch (c) {
    case 0x00DF:
        out << U'S' << U'S';
        return;
    case 0x0149:
        out << 0x02BC << U'N';
        return;
    case 0x01F0:
        out << U'J' << 0x030C;
        return;
    case 0x1E96:
        out << U'H' << 0x0331;
        return;
    case 0x1E97:
        out << U'T' << 0x0308;
        return;
    case 0x1E98:
        out << U'W' << 0x030A;
        return;
    case 0x1E99:
        out << U'Y' << 0x030A;
        return;
    case 0x1E9A:
        out << U'A' << 0x02BE;
        return;
    case 0xFB00:
        out << U'F' << U'F';
        return;
    case 0xFB01:
        out << U'F' << U'I';
        return;
    case 0xFB02:
        out << U'F' << U'L';
        return;
    case 0xFB03:
        out << U'F' << U'F' << U'I';
        return;
    case 0xFB04:
        out << U'F' << U'F' << U'L';
        return;
    case 0xFB05:
    case 0xFB06:
        out << U'S' << U'T';
        return;
    default:
        out << QChar::toUpper(c);
        return;
    }
}

CodePoints upperSpecial(const CodePoints& in)
{
    CodePoints out;
    out.reserve(in.size());
    for (char32_t c : in)
        appendUpperSpecial(out, c);
    return out;
}

// Final sigma: a letter before it and none after it, combining marks skipped on both sides.
bool isFinalSigma(const CodePoints& text, qsizetype at)
{
    // In "ΟΔΟΣ" the sigma has a letter before it and the end after it, so it is final; the first
    // one in "ΣΟΣ" has nothing before it and is not.
    qsizetype before = at - 1;
    while (before >= 0 && isCombiningMark(text[before]))
        --before;
    if (before < 0 || !QChar::isLetter(text[before]))
        return false;
    qsizetype after = at + 1;
    while (after < text.size() && isCombiningMark(text[after]))
        ++after;
    return after == text.size() || !QChar::isLetter(text[after]);
}

CodePoints lowerSpecial(const CodePoints& in)
{
    CodePoints out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char32_t c = in[i];
        // The dotted capital İ becomes two code points, i and a combining dot, so positions in
        // `out` can run ahead of those in `in`. The sigma test therefore looks at `in`.
        if (c == 0x0130)
            out << U'i' << 0x0307;
        else if (c == 0x03A3)
            out << (isFinalSigma(in, i) ? 0x03C2 : 0x03C3);
        else
            out << QChar::toLower(c);
    }
    return out;
}

// Marks count as part of a name, so that a letter written as base and accent does not end the word
// and make the next letter a capital.
bool isNamePart(char32_t c)
{
    return QChar::isLetter(c) || isCombiningMark(c);
}

} // namespace

QString collapseWhitespace(const QString& text)
{
    CodePoints out;
    bool pendingSpace = false;
    for (char32_t c : codePoints(text)) {
        if (isWhiteSpace(c)) {
            // A space is only noted here and written with the next visible character. Trailing
            // blanks thus leave nothing, and leading ones are dropped while `out` is empty: "
            // Anna   Maria " gives "Anna Maria".
            pendingSpace = !out.isEmpty();
            continue;
        }
        if (pendingSpace)
            out << U' ';
        pendingSpace = false;
        out << c;
    }
    return fromCodePoints(out);
}

QString upperCaseSpecial(const QString& text)
{
    return fromCodePoints(upperSpecial(codePoints(text)));
}

QString lowerCaseSpecial(const QString& text)
{
    return fromCodePoints(lowerSpecial(codePoints(text)));
}

QString upperCaseName(const QString& text)
{
    const CodePoints result = upperSpecial(codePoints(collapseWhitespace(text)));
    // "Strauß" has 6 code points and "STRAUSS" 7, so the input comes back as it was, its spacing
    // included. The count is taken before collapsing: a blank that collapsing removes makes room
    // for one extra letter.
    if (codePoints(text).size() < result.size())
        return text;
    return fromCodePoints(result);
}

QString titleCaseName(const QString& text)
{
    const CodePoints s = codePoints(collapseWhitespace(text));
    CodePoints result;
    result.reserve(s.size());
    qsizetype start = 0;
    while (start < s.size()) {
        // The text is cut into runs that alternate between name parts and everything else:
        // "o'neil" gives "o", "'" and "neil", and so "O'Neil".
        const bool namePart = isNamePart(s[start]);
        qsizetype end = start + 1;
        while (end < s.size() && isNamePart(s[end]) == namePart)
            ++end;
        // Tests for a letter, not a name part: a run that opens with a stray combining mark is
        // copied unchanged, like separators.
        if (QChar::isLetter(s[start])) {
            appendUpperSpecial(result, s[start]);
            result << lowerSpecial(s.mid(start + 1, end - start - 1));
        } else {
            result << s.mid(start, end - start);
        }
        start = end;
    }
    // An initial such as ß or a later İ can lengthen the result; the limit is the one
    // upperCaseName keeps.
    if (codePoints(text).size() < result.size())
        return text;
    return fromCodePoints(result);
}

QString upperCaseSameLength(const QString& text)
{
    CodePoints out;
    for (char32_t c : codePoints(text)) {
        CodePoints upper;
        appendUpperSpecial(upper, c);
        // Lengths are compared in UTF-16 units, the ones QString positions count, so an offset
        // into the text fits the result as well: "straße" gives "STRAßE".
        const bool sameLength = fromCodePoints(upper).size() == QString::fromUcs4(&c, 1).size();
        if (sameLength)
            out << upper;
        else
            out << c;
    }
    return fromCodePoints(out);
}

QString lastFirstName(const QString& firstName, const QString& lastName)
{
    // An empty part is left out, so a single name gets no stray space and two empty ones give the
    // empty text.
    QStringList parts;
    if (!lastName.isEmpty())
        parts << lastName;
    if (!firstName.isEmpty())
        parts << firstName;
    return parts.join(u' ');
}
