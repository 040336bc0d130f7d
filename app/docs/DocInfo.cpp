/*
 * Completes a PDF by appending to it. finishPdf reads the last trailer, writes new and replacement
 * objects behind the old bytes while noting where each begins, and closes with a cross-reference
 * section and a trailer that lead back to the former ones. Objects are found by text patterns, so
 * the result depends on the exact layout in which the writer puts out its pages, fonts and
 * trailer.
 */
#include "docs/DocInfo.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// A text string of the information dictionary: UTF-16BE with its byte-order mark, in hex, so that
// any character (and any parenthesis) is safe.
QByteArray pdfText(const QString& text)
{
    QByteArray hex = "<FEFF";
    // Four hex digits for each UTF-16 unit: "Aż" becomes <FEFF0041017C>. A character outside the
    // basic plane takes two units, a surrogate pair.
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

QByteArray number(qreal value)
{
    // Fixed notation, because PDF numbers have no exponent form.
    return QByteArray::number(value, 'f', 4);
}

// A PDF literal string of ASCII text.
QByteArray pdfLiteral(const QString& text)
{
    QByteArray escaped;
    for (const char c : text.toLatin1()) {
        // An unescaped closing parenthesis could end the string early.
        if (c == '(' || c == ')' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return '(' + escaped + ')';
}

} // namespace

QByteArray finishPdf(const QByteArray& pdf, const DocInfo& info, QSizeF pageSize)
{
    static const QRegularExpression trailerSize(QStringLiteral("/Size (\\d+)"));
    static const QRegularExpression trailerRoot(QStringLiteral("/Root (\\d+) 0 R"));
    static const QRegularExpression startXref(QStringLiteral("startxref\\s+(\\d+)"));
    static const QRegularExpression pageObject(
        QStringLiteral("(\\d+) 0 obj\\n<<\\n/Type /Page\\n(.*?)>>\\nendobj"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[[^\\]]*\\]"));
    static const QRegularExpression annotations(QStringLiteral("/Annots [^\\n]*\\n"));
    static const QRegularExpression fontName(QStringLiteral("/FontName /([A-Z]{6})\\+([^\\s/]+)"));
    static const QRegularExpression fontObject(
        QStringLiteral("(\\d+) 0 obj\\n<< /Type /Font\\n(.*?)>>\\nendobj"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression baseFont(QStringLiteral("/BaseFont /([^\\s/]+)"));

    // Latin-1 maps each byte to one character, so binary streams do no harm, positions in the text
    // are byte positions, and toLatin1 gives the same bytes back.
    const QString text = QString::fromLatin1(pdf);
    const qsizetype trailerAt = text.lastIndexOf(QStringLiteral("trailer"));
    if (trailerAt < 0)
        return pdf;
    const QString trailer = text.mid(trailerAt);
    const auto size = trailerSize.match(trailer);
    const auto root = trailerRoot.match(trailer);
    const auto previous = startXref.match(trailer);
    // The update needs all three: the size for free object numbers, the root to name again, and
    // the old table's offset to link to.
    if (!size.hasMatch() || !root.hasMatch() || !previous.hasMatch())
        return pdf;

    QByteArray out = pdf;
    if (!out.endsWith('\n'))
        out += '\n';
    struct Entry {
        int object;
        qsizetype offset;
    };
    QList<Entry> entries;
    // The trailer's size is one above the highest object number, hence the first free one. With
    // size 42 and two linked pages, the information takes 42, the links 43 and 44, and the new
    // size is 45.
    const int infoObject = size.captured(1).toInt();
    // Each offset is taken just before its object is appended; anything written between the two
    // would make the table point to the wrong place.
    entries.append({ infoObject, out.size() });
    out += QByteArray::number(infoObject) + " 0 obj\n<<\n/Author " + pdfText(info.author) + "\n/Creator "
        + pdfText(info.creator) + "\n/Title " + pdfText(info.title) + "\n/Producer " + pdfText(info.producer)
        + "\n/CreationDate (" + info.creationDate.toLatin1() + ")\n>>\nendobj\n";

    // Each page again, with the box in the exact size of the sheet.
    const QString box = QStringLiteral("/MediaBox [0 0 %1 %2]")
                            .arg(QString::fromLatin1(number(pageSize.width())),
                                QString::fromLatin1(number(pageSize.height())));
    const QString objects = text.left(trailerAt);
    int nextObject = infoObject + 1;
    auto pages = pageObject.globalMatch(objects);
    while (pages.hasNext()) {
        const auto page = pages.next();
        QString body = page.captured(2);
        body.replace(mediaBox, box);
        QByteArray annotation;
        if (!info.linkUri.isEmpty()) {
            // PDF space counts from the bottom of the page.
            const QRectF r = info.linkRect;
            const int link = nextObject++;
            entries.append({ link, out.size() });
            // On a sheet 841.8898 high, a link from 790 to 800 below the top gets the vertical
            // bounds 41.8898 and 51.8898.
            out += QByteArray::number(link) + " 0 obj\n<<\n/Type /Annot\n/Subtype /Link\n/Rect ["
                + number(r.left()) + ' ' + number(pageSize.height() - r.bottom()) + ' ' + number(r.right())
                + ' ' + number(pageSize.height() - r.top())
                + "]\n/Border [0 0 0]\n/A <<\n/Type /Action\n/S /URI\n/URI " + pdfLiteral(info.linkUri)
                + "\n>>\n>>\nendobj\n";
            annotation = "/Annots [" + QByteArray::number(link) + " 0 R]\n";
            body.remove(annotations); // the writer's own list has nothing in it
        }
        // The page keeps its object number, so references to it still hold and the newer table
        // entry takes the place of the old one.
        entries.append({ page.captured(1).toInt(), out.size() });
        out += page.captured(1).toLatin1() + " 0 obj\n<<\n/Type /Page\n" + body.toLatin1() + annotation
            + ">>\nendobj\n";
    }

    // The fonts under the tagged names of their descriptors, so that readers see them as subsets.
    QHash<QString, QString> tagged;
    // Maps each plain font name to its tagged form, taken from the descriptors.
    auto names = fontName.globalMatch(objects);
    while (names.hasNext()) {
        const auto name = names.next();
        tagged.insert(name.captured(2), name.captured(1) + u'+' + name.captured(2));
    }
    auto fonts = fontObject.globalMatch(objects);
    while (fonts.hasNext()) {
        const auto font = fonts.next();
        QString body = font.captured(2);
        const auto base = baseFont.match(body);
        // A font without a tagged descriptor of the same name needs no new object.
        if (!base.hasMatch() || !tagged.contains(base.captured(1)))
            continue;
        body.replace(
            base.capturedStart(), base.capturedLength(), u"/BaseFont /"_s + tagged.value(base.captured(1)));
        entries.append({ font.captured(1).toInt(), out.size() });
        out += font.captured(1).toLatin1() + " 0 obj\n<< /Type /Font\n" + body.toLatin1() + ">>\nendobj\n";
    }

    const qsizetype xrefAt = out.size();
    out += "xref\n";
    // Each object gets a subsection of its own, since the numbers are neither sorted nor
    // consecutive. An entry must be exactly 20 bytes, which is why a space stands before the line
    // break.
    for (const Entry& entry : entries) {
        out += QByteArray::number(entry.object) + " 1\n"
            + QByteArray::number(entry.offset).rightJustified(10, '0') + " 00000 n \n";
    }
    // Readers start at the last startxref and follow the previous offset for objects not replaced
    // here.
    out += "trailer\n<<\n/Size " + QByteArray::number(nextObject) + "\n/Root " + root.captured(1).toLatin1()
        + " 0 R\n/Info " + QByteArray::number(infoObject) + " 0 R\n/Prev " + previous.captured(1).toLatin1()
        + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return out;
}
