#pragma once

#include <QFlags>
#include <QStringView>
#include <QtGlobal>

// The forms a plural message can give; "other" is always among them.
enum class PluralForm { One = 0x1, Few = 0x2, Many = 0x4, Other = 0x8 };
Q_DECLARE_FLAGS(PluralForms, PluralForm)
Q_DECLARE_OPERATORS_FOR_FLAGS(PluralForms)

// CLDR cardinal categories.
enum class PluralCategory { Zero, One, Two, Few, Many, Other };

// The CLDR cardinal category of a whole number in one of the nine languages; other for any other language.
PluralCategory pluralCategoryOf(qint64 n, QStringView language);

// Which of the given forms a count takes in the language of the catalogue: 1 always takes "one", then
// the language's category decides, falling back to "other" when the message has no such form.
PluralForm choosePluralForm(qint64 count, QStringView localeName, PluralForms given);
