// Runs the catalogue generator on small message sets and checks what it refuses.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// SetUp writes three .msg files for each of these codes. A code added here also needs its plural
// forms in pluralForms, or the set that every case starts from would no longer be complete.
const char* const kLanguages[] = { "cs", "de", "en", "es", "fr", "lt", "pl", "sk", "uk" };

// Outcome of one generator process. exitCode keeps -1 when the process never finished, so a run
// that hung or did not start matches neither the 0 nor the 1 the tests expect.
struct GeneratorRun {
    int exitCode = -1;
    QString output;
};

// Holds a complete message set in a temporary folder of its own for each test. A test overwrites
// single files through write() and then runs the real generator on the folder with generate(), so
// what is checked is the exit code, the printed errors and the files produced.
class MessageGeneratorTest : public ::testing::Test {
protected:
    // Rewrites every input file from scratch, so it can also be called again in the middle of a
    // test to undo an earlier write(). It removes nothing: a test that wrote a file under a name
    // not listed here would leave it for the next run.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkdir(QStringLiteral("out"));
        // Each .keys line declares a message and the values it takes. "greet" takes one text,
        // shown as {0}; "count" takes a number and is plural, so its texts are given per form as
        // count.one, count.other and so on.
        write("app.keys", "greet: text\ncount: int plural\n");
        write("app.en.msg", "greet = \"Hi \" {0}\ncount.one = {0} \" item\"\ncount.other = {0} \" items\"\n");
        // The "~" marks a value that the message takes but must not show, which is why the texts
        // of "hidden" have no {0}.
        write("venue.keys", "pair: text, text\nhidden: ~text\n");
        write("venue.en.msg", "pair = {0} \", \" {1}\nhidden = \"Saved\"\n");
        write("account.keys", "# comment\n\nmail:\n");
        write("account.en.msg", "mail = \"Write to \" [address] \".\"\n");
        // Every language complete, so each case below fails only for the fault it writes.
        for (const char* language : kLanguages) {
            // English was written above with texts of its own; going on here would overwrite them.
            if (std::strcmp(language, "en") == 0)
                continue;
            write(std::string("app.") + language + ".msg",
                std::string("greet = \"Hi \" {0}\n") + pluralForms(language));
            write(std::string("venue.") + language + ".msg", "pair = {0} \", \" {1}\nhidden = \"Saved\"\n");
            write(std::string("account.") + language + ".msg", "mail = \"Write to \" [address] \".\"\n");
        }
    }

    // Replaces the whole file, so any key missing from the content is missing for that language.
    // The bytes go out unchanged, without line-end translation, which keeps the UTF-8 escapes and
    // the line numbers in the expected errors exact. A failed ASSERT_TRUE leaves only this
    // function, not the calling test.
    void write(const std::string& name, const std::string& content)
    {
        QFile file(m_dir.filePath(QString::fromStdString(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content.data(), qint64(content.size()));
    }

    // Gives the forms of "count" that a language must have: "de" gets one and other, "cs" gets
    // one, few and other, "pl" gets one, few, many and other. Tests that replace an app file
    // append this, so that the plural message stays complete.
    static std::string pluralForms(const std::string& language)
    {
        std::string forms = "count.one = {0} \" x\"\n";
        if (language == "cs" || language == "sk" || language == "lt" || language == "pl" || language == "uk")
            forms += "count.few = {0} \" x\"\n";
        if (language == "pl" || language == "uk")
            forms += "count.many = {0} \" x\"\n";
        return forms + "count.other = {0} \" x\"\n";
    }

    // Runs the generator to its end and blocks meanwhile. Its output folder lies inside the
    // message folder, so both vanish together with m_dir.
    GeneratorRun generate()
    {
        const QStringList arguments { QStringLiteral("--messages"), m_dir.path(), QStringLiteral("--out"),
            m_dir.filePath(QStringLiteral("out")) };
        QProcess process;
        // The errors are found in the output whether the tool prints them to stdout or stderr.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(QUARN_BINARY_DIR "/tools/msggen/msggen"), arguments);
        GeneratorRun run;
        // False after 20 seconds, and also when the program could not be started; the result then
        // keeps exitCode -1 and an empty output.
        if (!process.waitForFinished(20000))
            return run;
        run.exitCode = process.exitCode();
        run.output = QString::fromUtf8(process.readAll());
        return run;
    }

    QTemporaryDir m_dir;
};

// The names looked for join the catalogue, "Localizations" and the English name of the language:
// venue with uk gives VenueLocalizationsUkrainian.cpp. Only existence is checked, for two files
// out of the set.
TEST_F(MessageGeneratorTest, CompleteSetGeneratesEveryLanguageClass)
{
    const GeneratorRun run = generate();
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("out/VenueLocalizationsUkrainian.cpp"))));
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("out/AppLocalizationsCzech.cpp"))));
}

// The Czech file keeps its plural forms but loses "greet". The error names the file without a line
// number, as there is no line to point at.
TEST_F(MessageGeneratorTest, AMissingTextFails)
{
    write("app.cs.msg", pluralForms("cs"));
    const GeneratorRun run = generate();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.contains(QStringLiteral("app.cs.msg: error: no text for greet")))
        << run.output.toStdString();
}

// The Polish literal is split before "domu" because a hex escape takes in every hex digit that
// follows: unsplit, the "d" would become part of \xa0. The French text in the next test is split
// before "000" for the same reason.
TEST_F(MessageGeneratorTest, OneLetterWordsBoundWithANoBreakSpacePass)
{
    // Bound with U+00A0; a letter after a hyphen or inside a word is no word of its own; German
    // has no such rule.
    write("app.pl.msg",
        std::string("greet = \"Cze\xc5\x9b\xc4\x87 i\xc2\xa0w\xc2\xa0"
                    "domu, PIN-u ma \" {0}\n")
            + pluralForms("pl"));
    write("app.de.msg", std::string("greet = \"Hallo a b \" {0}\n") + pluralForms("de"));
    const GeneratorRun run = generate();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
}

TEST_F(MessageGeneratorTest, TextsThatKeepTheTypographyPass)
{
    // French: U+00A0 before a colon and inside guillemets, U+202F before "?", a colon inside a time;
    // Ukrainian: the typographic apostrophe; a unit bound to its number and grouped thousands; English
    // is given word for word and keeps its plain spaces.
    write("app.fr.msg",
        std::string("greet = \"Poste\xc2\xa0: \" {0} \"\xe2\x80\xaf? \xc2\xab\xc2\xa0l'heure\xc2\xa0\xc2\xbb "
                    "HH:MM, 10\xe2\x80\xaf"
                    "000\"\n")
            + pluralForms("fr"));
    write("app.uk.msg", std::string("greet = \"\xd0\xb7\xe2\x80\x99\" {0}\n") + pluralForms("uk"));
    // German writes its own plural forms here because the unit is what is tested: U+00A0 stands
    // between {0} and "Min.", so a placeholder counts as a number. The plain space in "Min.
    // Minuten" follows no number and passes.
    write("app.de.msg",
        std::string("greet = \"Hallo \" {0} \" 10.000\"\ncount.one = {0} \"\xc2\xa0Min.\"\n"
                    "count.other = {0} \"\xc2\xa0Min. Minuten\"\n"));
    // The ungrouped 10000, the space before the colon, the straight apostrophe and the plain space
    // before "min" are each refused in some other language by the cases further down.
    write("app.en.msg",
        "greet = \"Hi \" {0} \", 10000 : it's\"\ncount.one = {0} \" min\"\ncount.other = {0} \" min\"\n");
    const GeneratorRun run = generate();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
}

TEST_F(MessageGeneratorTest, FaultyFilesFailWithFileAndLine)
{
    const struct {
        const char* file;
        const char* content;
        // Searched for as a part of the output, so it may stop early, as "placeholders {0} {1}
        // {1}" does, and other errors printed beside it do no harm.
        const char* error;
    } cases[] = {
        { "venue.pl.msg", "pair = {1} \", \" {0}\n",
            "venue.pl.msg:1: error: pair: placeholders {1} {0}, want {0} {1}" },
        { "venue.de.msg", "\npair = {0} \", \"\n",
            "venue.de.msg:2: error: pair: placeholders {0}, want {0} {1}" },
        { "venue.es.msg", "pair = {0} \", \" {1} {1}\n",
            "venue.es.msg:1: error: pair: placeholders {0} {1} {1}" },
        { "venue.lt.msg", "pair = {0} {2} {1}\n", "venue.lt.msg:1: error: pair: {2} is not a value of pair" },
        { "venue.fr.msg", "hidden = \"Saved \" {0}\n",
            "venue.fr.msg:1: error: hidden: {0} is taken but shown" },
        { "app.cs.msg", "greet = \"Ahoj \" {0}\nhello = \"x\"\n", "app.cs.msg:2: error: unknown key hello" },
        { "app.uk.msg", "greet \"Hi\"\n", "app.uk.msg:1: error: expected \"key = expression\"" },
        { "app.es.msg", "greet = \"Hola {0}\n", "app.es.msg:1: error: unterminated text" },
        { "app.fr.msg", "greet = \"Salut \" {0} x\n",
            "app.fr.msg:1: error: expected \"text\", {N}, [dq] or [address]" },
        { "app.de.msg", "greet = \"Hallo \" {0}\ngreet = \"Hi \" {0}\n",
            "app.de.msg:2: error: greet is given twice" },
        { "app.en.msg", "greet = \"Hi \" {0}\n", "app.keys:2: error: count has no English text" },
        { "app.pl.msg", "count.one = {0} \" rzecz\"\ncount.other = {0} \" rzeczy\"\n",
            "app.pl.msg:1: error: count lacks the form few" },
        { "app.sk.msg", "count.one = {0} \" vec\"\ncount.few = \" veci\"\ncount.other = {0} \" veci\"\n",
            "app.sk.msg:2: error: count.few: placeholders none, want {0}" },
        { "app.lt.msg", "greet.one = \"Labas \" {0}\n",
            "app.lt.msg:1: error: greet is not a plural message" },
        { "account.sk.msg", "mail = \"Nap\xc3\xad\xc5\xa1te n\xc3\xa1m.\"\n",
            "account.sk.msg:1: error: mail must keep [address]" },
        { "account.cs.msg", "mail = \"\xc3\x28\" [address]\n",
            "account.cs.msg:1: error: the text is not valid UTF-8" },
        { "venue.keys", "pair: text, text\nhidden: ~text\nodd: number\n",
            "venue.keys:3: error: unknown value kind" },
        { "app.pl.msg", "greet = \"Cze\xc5\x9b\xc4\x87 i \" {0}\n",
            "app.pl.msg:1: error: greet: the one-letter word \"i\" is followed by a plain space" },
        { "venue.cs.msg", "pair = {0} \" (v \" {1} \")\"\n",
            "venue.cs.msg:1: error: pair: the one-letter word \"v\" is followed by a plain space" },
        { "venue.sk.msg", "pair = \"Z \" {0} \", \" {1}\nhidden = \"Saved\"\n",
            "venue.sk.msg:1: error: pair: the one-letter word \"Z\" is followed by a plain space" },
        { "app.fr.msg", "greet = \"Poste : \" {0}\n",
            "app.fr.msg:1: error: greet: a plain space before \":\"" },
        { "app.fr.msg", "greet = \"Poste: \" {0}\n",
            "app.fr.msg:1: error: greet: no no-break space before \":\"" },
        { "app.fr.msg", "greet = \"Terminer \" {0} \" ?\"\n",
            "app.fr.msg:1: error: greet: a plain space before \"?\"" },
        { "app.fr.msg", "greet = \"Terminer \" {0} \"\xc2\xa0?\"\n",
            "app.fr.msg:1: error: greet: no narrow no-break space before \"?\"" },
        { "app.fr.msg", "greet = \"Fin de \" {0} \"!\"\n",
            "app.fr.msg:1: error: greet: no narrow no-break space before \"!\"" },
        { "venue.fr.msg", "pair = \"\xc2\xab \" {0} \"\xc2\xa0\xc2\xbb\" {1}\n",
            "venue.fr.msg:1: error: pair: no no-break space after \"\xc2\xab\"" },
        { "venue.fr.msg", "pair = \"\xc2\xab\xc2\xa0\" {0} \" \xc2\xbb\" {1}\n",
            "venue.fr.msg:1: error: pair: no no-break space before \"\xc2\xbb\"" },
        { "app.fr.msg", "greet = \"L\xe2\x80\x99heure \" {0}\n",
            "app.fr.msg:1: error: greet: the typographic apostrophe" },
        { "app.uk.msg", "greet = \"\xd0\xb7'\" {0}\n",
            "app.uk.msg:1: error: greet: the straight apostrophe" },
        { "app.cs.msg", "count.one = {0} \" min\"\ncount.few = {0} \" min\"\ncount.other = {0} \" min\"\n",
            "app.cs.msg:1: error: count: a plain space between a number and its unit \"min\"" },
        { "venue.de.msg", "pair = {0} \", 30 Min.\" {1}\n",
            "venue.de.msg:1: error: pair: a plain space between a number and its unit \"Min.\"" },
        { "venue.uk.msg", "pair = {0} \" \xd1\x85\xd0\xb2, \" {1}\n",
            "venue.uk.msg:1: error: pair: a plain space between a number and its unit \"\xd1\x85\xd0\xb2\"" },
        { "app.es.msg", "greet = \"De 1 a 10000: \" {0}\n",
            "app.es.msg:1: error: greet: the number 10000 is not grouped" },
        { "app.lt.msg", "greet = \"Iki 10 000: \" {0}\n",
            "app.lt.msg:1: error: greet: a plain space inside the number 10 000" },
    };
    for (const auto& c : cases) {
        // Restores the file the previous case broke. Without this the old fault would stay in the
        // folder, and exit code 1 would prove nothing about the new one.
        SetUp();
        write(c.file, c.content);
        const GeneratorRun run = generate();
        EXPECT_EQ(run.exitCode, 1) << c.file;
        // The expected text is read as UTF-8, like the output, because some errors quote
        // guillemets or Cyrillic letters.
        EXPECT_TRUE(run.output.contains(QString::fromUtf8(c.error)))
            << c.file << ": " << run.output.toStdString();
    }
}

} // namespace
