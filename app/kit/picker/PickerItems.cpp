/*
 * Finds labels by a query after bringing both to the same folded form. filterPickerItems folds
 * every label on each call, then hands over to filterFoldedLabels, which folds only the query and
 * relies on its labels being folded already. The results are indexes into the input list, in
 * ascending order.
 */
#include "kit/picker/PickerItems.h"

namespace kit {

QString foldForPicker(const QString& text)
{
    // Lower-casing first means the switch needs only the small letters: "Łódź" becomes "łódź",
    // then "lodz".
    const QString lower = text.toLower();
    QString out;
    // Only a starting capacity, as each ß adds a character: "Straße" ends as the seven letters of
    // "strasse".
    out.reserve(lower.size());
    for (const QChar ch : lower) {
        switch (ch.unicode()) {
        case 0x00DF: // ß
            out += QStringLiteral("ss");
            break;
        case 0x0105: // ą
        case 0x00E4: // ä
            out += QLatin1Char('a');
            break;
        case 0x0107: // ć
            out += QLatin1Char('c');
            break;
        case 0x0119: // ę
            out += QLatin1Char('e');
            break;
        case 0x0142: // ł
            out += QLatin1Char('l');
            break;
        case 0x0144: // ń
            out += QLatin1Char('n');
            break;
        case 0x00F3: // ó
        case 0x00F6: // ö
            out += QLatin1Char('o');
            break;
        case 0x015B: // ś
            out += QLatin1Char('s');
            break;
        case 0x017A: // ź
        case 0x017C: // ż
            out += QLatin1Char('z');
            break;
        case 0x00FC: // ü
            out += QLatin1Char('u');
            break;
        default:
            out += ch;
        }
    }
    return out;
}

QList<int> filterFoldedLabels(const QStringList& foldedLabels, const QString& query)
{
    const QString folded = foldForPicker(query.trimmed());
    QList<int> shown;
    shown.reserve(foldedLabels.size());
    for (int i = 0; i < foldedLabels.size(); ++i) {
        // Matches anywhere in the label, not just at its start: "odz" finds "lodz". Spaces inside
        // the query count, since only its ends are trimmed.
        if (folded.isEmpty() || foldedLabels[i].contains(folded))
            shown << i;
    }
    return shown;
}

QList<int> filterPickerItems(const QList<PickerItem>& items, const QString& query)
{
    QStringList folded;
    folded.reserve(items.size());
    for (const PickerItem& item : items)
        folded << foldForPicker(item.label);
    return filterFoldedLabels(folded, query);
}

} // namespace kit
