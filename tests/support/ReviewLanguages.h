#pragma once

// The languages the screens for review are rendered in: Polish, and German for its long words.

#include <QLocale>

struct ReviewLanguage {
    QLocale::Language language;
    const char* code;
};

inline constexpr ReviewLanguage kReviewLanguages[] = { { QLocale::Polish, "pl" }, { QLocale::German, "de" } };
