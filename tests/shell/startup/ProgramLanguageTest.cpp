/*
 * Checks that one call to useProgramLanguage changes both Qt's own button texts and the default
 * QLocale, which gives the month names. The button box is built after each switch. The language
 * holds for the whole process, so the test ends by setting English.
 */
#include "shell/startup/ProgramLanguage.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(ProgramLanguage, QtsOwnTextsFollowTheProgramsLanguage)
{
    struct Case {
        const char* locale;
        const char* cancel;
        const char* january;
    };
    const Case cases[] = {
        { "pl", "Anuluj", "styczeń" },
        { "de", "Abbrechen", "Januar" },
        { "en", "Cancel", "January" },
    };
    for (const Case& c : cases) {
        useProgramLanguage(QLocale(QString::fromLatin1(c.locale)));
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8(c.cancel)) << c.locale;
        // The standalone form is asked for because Polish has another one inside dates, stycznia.
        EXPECT_EQ(QLocale().standaloneMonthName(1), QString::fromUtf8(c.january)) << c.locale;
    }
    // Lithuanian has no Qt translation here: Qt's texts stay English, the locale is still set.
    useProgramLanguage(QLocale(QStringLiteral("lt")));
    EXPECT_EQ(QLocale().language(), QLocale::Lithuanian);
    useProgramLanguage(QLocale(QLocale::English));
}
