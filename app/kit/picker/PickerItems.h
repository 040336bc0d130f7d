#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kit {

// A choice of the kiosk picker: what the sheet returns and what the user sees. An empty value
// can stand for no choice.
struct PickerItem {
    QString value;
    QString label;
    bool operator==(const PickerItem&) const = default;
};

// Lower case, with the Polish and German letters ą ć ę ł ń ó ś ź ż ä ö ü folded to their base
// letter and ß to "ss"; every other character as it is.
QString foldForPicker(const QString& text);

// The items whose folded label contains the folded, trimmed query, in their order; all of them
// for a blank query.
QList<int> filterPickerItems(const QList<PickerItem>& items, const QString& query);
// The same over labels folded once beforehand: one pass, whatever the length of the list.
QList<int> filterFoldedLabels(const QStringList& foldedLabels, const QString& query);

// Lists longer than this get a search field.
inline constexpr int kPickerSearchThreshold = 8;
inline constexpr int kPickerSearchMaxLength = 100;

} // namespace kit
