/*
 * Compares the count-dependent texts of the venue and app catalogues with a hand-written table,
 * one entry per language. For each count a letter in the entry picks the expected form, and the
 * whole sentence is built from it and compared with what the catalogue returns. A second test
 * checks that numbers appear as plain digits in every language. Both tests are parametrised over
 * the table, so a new entry is covered by both without further code.
 */
#include "l10n/CatalogueLookup.h"

#include <gtest/gtest.h>

namespace {

// The counts and, per language, the form each takes: O one, F few, M many, X other.
const qint64 kCounts[] = { 0, 1, 2, 4, 5, 11, 12, 14, 21, 22 };

// Expected texts of one language. A form the language does not use may be nullptr, as long as no
// letter of choice asks for it.
struct PluralCase {
    const char* language;
    // One letter per entry of kCounts, in the same order, so both must change together. For "pl",
    // MOFFMMMMMF reads: 0 many, 1 one, 2 and 4 few, 5 to 21 many, 22 few.
    const char* choice;
    // billCount forms, the count before each
    const char16_t* one;
    const char16_t* few;
    const char16_t* many;
    const char16_t* other;
    // unsentEntriesWarning: the text around the count per form, then the closing sentence
    const char16_t* warnOne[2];
    const char16_t* warnFew[2];
    const char16_t* warnMany[2];
    const char16_t* warnOther[2];
    const char16_t* warnThen;
};

// Neighbouring languages differ where it is easy to slip: French takes "one" for 0 as well; 21 is
// "one" in Lithuanian and Ukrainian but "many" in Polish; 22 is "few" in Polish but "other" in
// Czech and Slovak.
const PluralCase kCases[] = {
    { "cs", "XOFFXXXXXX", u" účet", u" účty", u" účtu", u" účtů", { u"Máš ", u" neodeslaný zápis" },
        { u"Máš ", u" neodeslané zápisy" }, { nullptr, nullptr }, { u"Máš ", u" neodeslaných zápisů" },
        u". Odešli je, než skončíš." },
    { "de", "XOXXXXXXXX", u" Rechnung", nullptr, nullptr, u" Rechnungen",
        { u"Du hast ", u" ungesendeten Eintrag" }, { nullptr, nullptr }, { nullptr, nullptr },
        { u"Du hast ", u" ungesendete Einträge" }, u". Sende, bevor du aufhörst." },
    { "en", "XOXXXXXXXX", u" bill", nullptr, nullptr, u" bills", { u"You have ", u" unsent entry" },
        { nullptr, nullptr }, { nullptr, nullptr }, { u"You have ", u" unsent entries" },
        u". Send before you finish." },
    { "es", "XOXXXXXXXX", u" cuenta", nullptr, nullptr, u" cuentas", { u"Tienes ", u" registro sin enviar" },
        { nullptr, nullptr }, { nullptr, nullptr }, { u"Tienes ", u" registros sin enviar" },
        u". Envía antes de terminar." },
    { "fr", "OOXXXXXXXX", u" note", nullptr, nullptr, u" notes", { u"Vous avez ", u" saisie non envoyée" },
        { nullptr, nullptr }, { nullptr, nullptr }, { u"Vous avez ", u" saisies non envoyées" },
        u". Envoyez avant de terminer." },
    { "lt", "XOFFFXXXOF", u" sąskaita", u" sąskaitos", u" sąskaitos", u" sąskaitų",
        { u"Turite ", u" neišsiųstą įrašą" }, { u"Turite ", u" neišsiųstus įrašus" }, { nullptr, nullptr },
        { u"Turite ", u" neišsiųstų įrašų" }, u". Išsiųskite prieš baigdami." },
    { "pl", "MOFFMMMMMF", u" rachunek", u" rachunki", u" rachunków", u" rachunku",
        { u"Masz ", u" niewysłany wpis" }, { u"Masz ", u" niewysłane wpisy" },
        { u"Masz ", u" niewysłanych wpisów" }, { u"Masz ", u" niewysłanego wpisu" },
        u". Wyślij, zanim skończysz." },
    { "sk", "XOFFXXXXXX", u" účet", u" účty", u" účtu", u" účtov", { u"Máš ", u" neodoslaný zápis" },
        { u"Máš ", u" neodoslané zápisy" }, { nullptr, nullptr }, { u"Máš ", u" neodoslaných zápisov" },
        u". Odošli ich, kým skončíš." },
    { "uk", "MOFFMMMMOF", u" рахунок", u" рахунки", u" рахунків", u" рахунку",
        { u"Маєте ", u" невідправлений запис" }, { u"Маєте ", u" невідправлені записи" },
        { u"Маєте ", u" невідправлених записів" }, { u"Маєте ", u" невідправленого запису" },
        u". Надішліть, перш ніж завершити." },
};

QString text(const char16_t* s)
{
    return QString::fromUtf16(s);
}

class PluralFormsTest : public ::testing::TestWithParam<PluralCase> { };

TEST_P(PluralFormsTest, CountsTakeTheFormsOfTheLanguage)
{
    const PluralCase& c = GetParam();
    const QLocale locale(QString::fromLatin1(c.language));
    const auto venue = lookupVenueLocalizations(locale);
    const auto app = lookupAppLocalizations(locale);

    for (size_t i = 0; i < std::size(kCounts); ++i) {
        const qint64 n = kCounts[i];
        const QString digits = QString::number(n);
        const char choice = c.choice[i];
        // Any letter besides O, F and M falls through to the "other" form.
        const char16_t* billForm = choice == 'O' ? c.one
            : choice == 'F'                      ? c.few
            : choice == 'M'                      ? c.many
                                                 : c.other;
        const auto* warn = choice == 'O' ? c.warnOne
            : choice == 'F'              ? c.warnFew
            : choice == 'M'              ? c.warnMany
                                         : c.warnOther;
        // Stops this language when choice names a form that has no text, before text() is given a
        // null pointer.
        ASSERT_NE(billForm, nullptr);
        ASSERT_NE(warn[0], nullptr);

        SCOPED_TRACE(testing::Message() << c.language << " n=" << n);
        EXPECT_EQ(venue->billCount(n), digits + text(billForm));
        // The total is handed over as finished text and must come back untouched, no-break space
        // included, after a comma and a space.
        EXPECT_EQ(venue->billCountWithTotal(n, QStringLiteral(u"1 234,00\u00A0zł")),
            digits + text(billForm) + QStringLiteral(u", 1 234,00\u00A0zł"));
        // For "en" and 2 this expects "You have " + "2" + " unsent entries" + ". Send before you
        // finish."
        EXPECT_EQ(app->unsentEntriesWarning(n), text(warn[0]) + digits + text(warn[1]) + text(c.warnThen));
    }
}

// Formatting by locale could group 1234 or use another minus sign, so the start of the text is
// compared character by character. The space after the digits belongs to the noun, whose form does
// not matter here.
TEST_P(PluralFormsTest, WholeNumbersArePlainDigits)
{
    const auto venue = lookupVenueLocalizations(QLocale(QString::fromLatin1(GetParam().language)));
    EXPECT_TRUE(venue->billCount(1234).startsWith(QStringLiteral("1234 ")));
    EXPECT_TRUE(venue->billCount(-5).startsWith(QStringLiteral("-5 ")));
    // An empty total does not drop the separator.
    EXPECT_TRUE(venue->billCountWithTotal(3, QString()).endsWith(QStringLiteral(", ")));
}

// A case is named by its language in test names and failure messages.
void PrintTo(const PluralCase& c, std::ostream* out)
{
    *out << c.language;
}

// The language code becomes the last part of the test name, so the codes in kCases must stay
// distinct.
INSTANTIATE_TEST_SUITE_P(AllLanguages, PluralFormsTest, ::testing::ValuesIn(kCases),
    [](const auto& info) { return std::string(info.param.language); });

} // namespace
