/*
 * Folds query and row to the same lower-case form, then compares them by plain substring search. A
 * query is cut into tokens at white space; a row becomes one joined text plus a string of its
 * digits. The two meet in matchesSearch, where the first token found in neither form rejects the
 * row. Both sides must go through foldDiacritics, as the search itself is exact.
 */
#include "kit/format/SearchMatch.h"

#include "kit/format/NameNormalization.h"
#include "kit/format/TextClasses.h"

#include <QStringList>

#include <utility>

namespace {

// Applied to lower-case text, so only lower-case letters need entries.
QStringView foldedLetter(char32_t c)
{
    switch (c) {
    case U'ą':
    case U'á':
    case U'à':
    case U'â':
    case U'ä':
    case U'ã':
    case U'å':
        return u"a";
    case U'ć':
    case U'č':
    case U'ç':
        return u"c";
    case U'ď':
        return u"d";
    case U'ę':
    case U'é':
    case U'è':
    case U'ê':
    case U'ë':
    case U'ě':
        return u"e";
    case U'í':
    case U'ì':
    case U'î':
    case U'ï':
        return u"i";
    case U'ł':
    case U'ľ':
        return u"l";
    case U'ń':
    case U'ň':
    case U'ñ':
        return u"n";
    case U'ó':
    case U'ô':
    case U'ö':
    case U'õ':
    case U'ø':
        return u"o";
    case U'ř':
        return u"r";
    case U'ś':
    case U'š':
        return u"s";
    case U'ť':
        return u"t";
    case U'ú':
    case U'ù':
    case U'û':
    case U'ü':
    case U'ů':
        return u"u";
    case U'ý':
    case U'ÿ':
        return u"y";
    case U'ź':
    case U'ż':
    case U'ž':
        return u"z";
    case U'ß':
        return u"ss";
    default:
        return {};
    }
}

QStringList tokens(const QString& text)
{
    QStringList out;
    QString current;
    for (char32_t c : text.toUcs4()) {
        if (isWhiteSpace(c)) {
            if (!current.isEmpty())
                out << std::exchange(current, QString());
            continue;
        }
        current += QString::fromUcs4(&c, 1);
    }
    // The last token has no white space after it, so it is added here. Empty runs are skipped, so
    // a query of blanks gives no tokens and matches everything.
    if (!current.isEmpty())
        out << current;
    return out;
}

QString digitsOf(QStringView text)
{
    QString out;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            out += c;
    }
    return out;
}

bool isNumberToken(QStringView token)
{
    for (QChar c : token) {
        if (!((c >= u'0' && c <= u'9') || c == u'+' || c == u'-'))
            return false;
    }
    return true;
}

} // namespace

QString foldDiacritics(const QString& text)
{
    QString out;
    const QString lower = lowerCaseSpecial(text);
    out.reserve(lower.size());
    for (char32_t c : lower.toUcs4()) {
        const QStringView folded = foldedLetter(c);
        // A null view means the table has no entry, and the character is kept as it is.
        if (folded.isNull())
            out += QString::fromUcs4(&c, 1);
        else
            out += folded;
    }
    return out;
}

FoldedSearchText foldSearchText(const QList<std::optional<QString>>& fields)
{
    QStringList texts;
    texts.reserve(fields.size());
    for (const auto& field : fields)
        texts << field.value_or(QString());
    FoldedSearchText folded;
    folded.text = foldDiacritics(texts.join(u' '));
    folded.digits = digitsOf(folded.text);
    return folded;
}

FoldedSearchQuery foldSearchQuery(const QString& query)
{
    return FoldedSearchQuery { tokens(foldDiacritics(query)) };
}

bool matchesSearch(const FoldedSearchQuery& query, const FoldedSearchText& row)
{
    for (const QString& token : query.tokens) {
        if (row.text.contains(token))
            continue;
        // For the token 48-600 the text "48 600 100" has no such substring, but its digits 48600
        // occur in 48600100. A token of signs alone leaves no digits and has to fail here, since
        // any string contains the empty one.
        const QString digits = digitsOf(token);
        if (isNumberToken(token) && !digits.isEmpty() && row.digits.contains(digits))
            continue;
        return false;
    }
    return true;
}

bool matchesSearch(const QString& query, const QList<std::optional<QString>>& fields)
{
    const FoldedSearchQuery folded = foldSearchQuery(query);
    // An empty query is answered before the row is folded.
    return folded.matchesEverything() || matchesSearch(folded, foldSearchText(fields));
}
