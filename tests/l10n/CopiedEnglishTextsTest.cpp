// Catches English copied into another language: every text equal to its English one must be listed
// here as language-neutral (joiners, names) or as the same word in that language.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using Texts = QMap<QString, QString>;

// Reads one catalogue of one language into a map from "catalogue:key" to text. A line "menu =
// Menu" in the app catalogue becomes "app:menu" with the text "Menu". A file that cannot be opened
// gives an empty map and no error, so the caller has to check for missing entries.
Texts readMessages(const QString& catalogue, const QString& language)
{
    Texts texts;
    QFile file(QStringLiteral(QUARN_SOURCE_DIR "/app/l10n/messages/%1.%2.msg").arg(catalogue, language));
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString& raw : lines) {
        // Trimming also removes a carriage return at the line end. It strips the last space of a
        // line "key = " as well, so a key without a text has no separator left and is skipped; no
        // stored text is empty.
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // The first separator splits the line, so a text may itself contain " = ". Lines without
        // one give -1 and are passed over. If a key occurs twice, the later text replaces the
        // earlier one.
        const qsizetype eq = line.indexOf(QStringLiteral(" = "));
        if (eq > 0)
            texts.insert(catalogue + u':' + line.left(eq), line.mid(eq + 3));
    }
    return texts;
}

// Punctuation-only joiners and names, the same in every language.
const QSet<QString> kNeutral {
    QStringLiteral("venue:commaPair"),
    QStringLiteral("venue:commaTriple"),
    QStringLiteral("venue:dashJoined"),
    QStringLiteral("venue:billCountWithTotal.then"),
    QStringLiteral("venue:lodanAppNameText"),
    QStringLiteral("venue:min"),
    QStringLiteral("app:stationTitle"),
};

// Words that the language writes as English does.
const QMap<QString, QSet<QString>> kSameWord {
    { QStringLiteral("cs"), { QStringLiteral("app:menu") } },
    { QStringLiteral("sk"), { QStringLiteral("app:menu") } },
    { QStringLiteral("lt"), {} },
    { QStringLiteral("uk"), {} },
    { QStringLiteral("pl"),
        { QStringLiteral("app:menu"), QStringLiteral("app:problema"), QStringLiteral("venue:vat"),
            QStringLiteral("venue:medaille"), QStringLiteral("venue:status"), QStringLiteral("venue:tag"),
            QStringLiteral("venue:plan") } },
    { QStringLiteral("de"),
        { QStringLiteral("app:tillStationNamePart"), QStringLiteral("app:problema"),
            QStringLiteral("venue:auksinis"), QStringLiteral("venue:bronze"),
            QStringLiteral("venue:bronzinis"), QStringLiteral("venue:or"), QStringLiteral("venue:pto"),
            QStringLiteral("venue:startsCountPart"), QStringLiteral("venue:startsPart"),
            QStringLiteral("venue:station2"), QStringLiteral("venue:status"),
            QStringLiteral("venue:training"), QStringLiteral("venue:computer"), QStringLiteral("venue:name"),
            QStringLiteral("venue:personNameColumn"), QStringLiteral("venue:person"),
            QStringLiteral("venue:plan"), QStringLiteral("venue:station") } },
    { QStringLiteral("es"),
        { QStringLiteral("app:nein"), QStringLiteral("app:stationRoleInstructor"),
            QStringLiteral("venue:instructorMin"), QStringLiteral("venue:total"),
            QStringLiteral("venue:club"), QStringLiteral("venue:club2"), QStringLiteral("venue:instructor"),
            QStringLiteral("venue:instructor2"), QStringLiteral("venue:total2"),
            QStringLiteral("venue:roles"), QStringLiteral("venue:plan") } },
    { QStringLiteral("fr"),
        { QStringLiteral("venue:entrySignature"), QStringLiteral("app:signature"),
            QStringLiteral("app:section"), QStringLiteral("app:contact"), QStringLiteral("app:description"),
            QStringLiteral("app:menu"), QStringLiteral("venue:type"), QStringLiteral("venue:pcs"),
            QStringLiteral("venue:total"), QStringLiteral("venue:bronze"), QStringLiteral("venue:bronzinis"),
            QStringLiteral("venue:client"), QStringLiteral("venue:club"), QStringLiteral("venue:club2"),
            QStringLiteral("venue:clubsPart"), QStringLiteral("venue:date"), QStringLiteral("venue:fuente"),
            QStringLiteral("venue:page"), QStringLiteral("venue:punkte"), QStringLiteral("venue:station2"),
            QStringLiteral("venue:total2"), QStringLiteral("venue:vereine"), QStringLiteral("venue:section"),
            QStringLiteral("venue:violet"), QStringLiteral("venue:aktywna"), QStringLiteral("venue:inactiva"),
            QStringLiteral("venue:minutes"), QStringLiteral("venue:station"),
            QStringLiteral("venue:violeta") } },
};

} // namespace

// Goes through the languages listed in kSameWord, which is why lt and uk stand there with empty
// sets: a language without an entry would not be checked. A new language needs an entry even if it
// shares no word with English.
TEST(CopiedEnglishTexts, OnlyListedTextsEqualTheirEnglish)
{
    const QStringList catalogues { QStringLiteral("app"), QStringLiteral("venue"),
        QStringLiteral("account") };
    Texts english;
    for (const QString& catalogue : catalogues)
        english.insert(readMessages(catalogue, QStringLiteral("en")));
    // With few or no English texts there would be nothing to compare with and the test would pass
    // without checking anything.
    ASSERT_GT(english.size(), 1000);

    for (auto language = kSameWord.cbegin(); language != kSameWord.cend(); ++language) {
        Texts texts;
        for (const QString& catalogue : catalogues)
            texts.insert(readMessages(catalogue, language.key()));
        ASSERT_FALSE(texts.isEmpty()) << language.key().toStdString();
        QStringList copied;
        for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
            // The comparison is exact, including case. For a key that English lacks, value() gives
            // a null string, which equals no stored text, so such a key is not reported. app:menu
            // may equal the English in pl, where it is listed, but would be reported in de.
            if (english.value(text.key()) == text.value() && !kNeutral.contains(text.key())
                && !language.value().contains(text.key()))
                copied << text.key() + QStringLiteral(" = ") + text.value();
        }
        // All copies of a language are gathered into one message, and EXPECT lets the loop go on,
        // so a single run reports the remaining languages too.
        EXPECT_TRUE(copied.isEmpty()) << language.key().toStdString() << " copies English:\n"
                                      << copied.join(u'\n').toStdString();
    }
}
