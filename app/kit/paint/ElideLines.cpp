/*
 * Wraps a text with QTextLayout and elides whatever is left over into the last permitted line.
 */
#include "kit/paint/ElideLines.h"

#include <QFontMetrics>
#include <QTextLayout>

namespace kit {

QStringList wrapToLines(const QString& text, const QFont& font, int width, int lines)
{
    if (width <= 0 || lines <= 0)
        return {};
    QTextLayout layout(text, font);
    QTextOption option;
    // Breaks at words where possible, but splits a word that is wider than the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList out;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With a limit of 2 this holds at the second line. All the remaining text goes to
        // elidedText(), not just what the layout put on this line, so the ellipsis appears
        // whenever something is left over.
        if (out.size() == lines - 1) {
            // The last line holds the rest, cut when it is longer than the width.
            const QString rest = text.mid(line.textStart()).trimmed();
            out << QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
            break;
        }
        out << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return out;
}

QString elideToLines(const QString& text, const QFont& font, int width, int lines)
{
    const QStringList fitted = wrapToLines(text, font, width, lines);
    // A width or line count of 0 or less yields no lines; the text then comes back uncut instead
    // of vanishing.
    return fitted.isEmpty() ? text : fitted.join(u' ');
}

} // namespace kit
