#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>

// The list searches of the venue and firing-line screens ignore case and the diacritics of the
// Central European languages the system serves.

// Lower case (as lowerCaseSpecial) with the diacritics of the search folded: Żółć → zolc,
// ß → ss. Letters outside the folding table (ė, į, Cyrillic) stay as they are.
QString foldDiacritics(const QString& text);

// Every white-space separated token of the query occurs in the fields joined by one space; a
// token of digits, "+" and "-" also matches by its digits alone, so 600-100 finds 600 100 200.
// An empty query matches everything; a field that is none counts as empty.
bool matchesSearch(const QString& query, const QList<std::optional<QString>>& fields);

// A row's searchable text folded once, when the rows arrive, so that a keystroke folds only the query.
struct FoldedSearchText {
    QString text; // the fields joined by one space, folded
    QString digits; // the digits of text, for number tokens
};
FoldedSearchText foldSearchText(const QList<std::optional<QString>>& fields);

// A query folded and split into tokens once per keystroke.
struct FoldedSearchQuery {
    QStringList tokens;
    bool matchesEverything() const { return tokens.isEmpty(); }
};
FoldedSearchQuery foldSearchQuery(const QString& query);

// matchesSearch over the folded forms.
bool matchesSearch(const FoldedSearchQuery& query, const FoldedSearchText& row);

// The predicate of the list searches that find a row by its identifier.
inline auto matchesCapturedId(QString id)
{
    return [id = std::move(id)](QStringView itemId) { return itemId == id; };
}
