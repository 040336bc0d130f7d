#pragma once

#include "docs/DocFrame.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <variant>

// The blocks of a document body, laid out from the top of the first page over as many pages as they
// need. Sizes in points.

// The inks of the documents.
namespace docink {
inline const QColor dark { 0x0A, 0x1A, 0x3A };
inline const QColor grey { 0x5B, 0x64, 0x75 };
inline const QColor rule { 0xC9, 0xCE, 0xD8 };
inline const QColor zebra { 0xF3, 0xF5, 0xF8 };
inline const QColor white { 0xFF, 0xFF, 0xFF };
} // namespace docink

struct DocTextStyle {
    QFont font;
    QColor color = docink::dark;
};
// The bold or the regular document font at a size; the dark ink unless a colour is given.
DocTextStyle docTextStyle(
    const DocFonts& fonts, std::optional<QColor> color = {}, bool bold = false, qreal size = 10);

struct DocTextBlock {
    QString text;
    DocTextStyle style;
};

struct DocGap {
    qreal height = 0;
};

// Columns share the content width by flex; the dark header row is repeated on every page the table
// runs over; every second row is zebra-filled.
struct DocTable {
    QList<int> flexes;
    QStringList headers;
    QList<QStringList> rows;
    QSet<int> centred;
    DocTextStyle headerStyle;
    DocTextStyle cellStyle;
};

using DocBlock = std::variant<DocTextBlock, DocGap, DocTable>;

// The table, or "Brak danych." in grey when there are no rows.
DocBlock buildDocTable(const DocFonts& fonts, QList<int> flexes, QStringList headers, QList<QStringList> rows,
    QSet<int> centred = {});
