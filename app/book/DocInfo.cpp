#include "book/DocInfo.h"

#include <QList>
#include <QRegularExpression>

namespace {

// A text string of the information dictionary: UTF-16BE with its byte-order mark, in hex, so that
// any character (and any parenthesis) is safe.
QByteArray pdfText(const QString& text)
{
    QByteArray hex = "<FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

QByteArray number(qreal value)
{
    return QByteArray::number(value, 'f', 4);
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

    const QString text = QString::fromLatin1(pdf);
    const qsizetype trailerAt = text.lastIndexOf(QStringLiteral("trailer"));
    if (trailerAt < 0)
        return pdf;
    const QString trailer = text.mid(trailerAt);
    const auto size = trailerSize.match(trailer);
    const auto root = trailerRoot.match(trailer);
    const auto previous = startXref.match(trailer);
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
    const int infoObject = size.captured(1).toInt();
    entries.append({ infoObject, out.size() });
    out += QByteArray::number(infoObject) + " 0 obj\n<<\n/Author " + pdfText(info.author) + "\n/Creator "
        + pdfText(info.creator) + "\n/Title " + pdfText(info.title) + "\n/Producer " + pdfText(info.producer)
        + "\n/CreationDate (" + info.creationDate.toLatin1() + ")\n>>\nendobj\n";

    // Each page again, with the box in the exact size of the sheet.
    const QString box = QStringLiteral("/MediaBox [0 0 %1 %2]")
                            .arg(QString::fromLatin1(number(pageSize.width())),
                                QString::fromLatin1(number(pageSize.height())));
    auto pages = pageObject.globalMatch(text.left(trailerAt));
    while (pages.hasNext()) {
        const auto page = pages.next();
        QString body = page.captured(2);
        body.replace(mediaBox, box);
        entries.append({ page.captured(1).toInt(), out.size() });
        out += page.captured(1).toLatin1() + " 0 obj\n<<\n/Type /Page\n" + body.toLatin1() + ">>\nendobj\n";
    }

    const qsizetype xrefAt = out.size();
    out += "xref\n";
    for (const Entry& entry : entries) {
        out += QByteArray::number(entry.object) + " 1\n"
            + QByteArray::number(entry.offset).rightJustified(10, '0') + " 00000 n \n";
    }
    out += "trailer\n<<\n/Size " + QByteArray::number(infoObject + 1) + "\n/Root "
        + root.captured(1).toLatin1() + " 0 R\n/Info " + QByteArray::number(infoObject) + " 0 R\n/Prev "
        + previous.captured(1).toLatin1() + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return out;
}
