#include "docs/DocBlocks.h"

DocTextStyle docTextStyle(const DocFonts& fonts, std::optional<QColor> color, bool bold, qreal size)
{
    // A copy is resized, so the caller's fonts keep their own size.
    QFont font = bold ? fonts.bold : fonts.regular;
    font.setPointSizeF(size);
    return DocTextStyle { font, color.value_or(docink::dark) };
}

DocBlock buildDocTable(
    const DocFonts& fonts, QList<int> flexes, QStringList headers, QList<QStringList> rows, QSet<int> centred)
{
    // The same text in every language, as the printouts have always had it.
    if (rows.isEmpty())
        return DocTextBlock { QStringLiteral("Brak danych."), docTextStyle(fonts, docink::grey, false, 9) };
    // White header text is for the dark header fill.
    return DocTable { std::move(flexes), std::move(headers), std::move(rows), std::move(centred),
        docTextStyle(fonts, docink::white, true, 8), docTextStyle(fonts, std::nullopt, false, 8.5) };
}
