// Texts that come from outside (a server's message, a name a user typed) are shown as typed: a
// label that would read them as markup could be made to show anything, even load an image.

#include "kit/format/OutsideText.h"

#include "kit/dialogs/KitAlertDialog.h"
#include "kit/picker/ZelmorPickerSheet.h"
#include "kit/venue/KitTextField.h"
#include "support/KitTestHost.h"

#include <QLabel>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace kit;
using namespace Qt::StringLiterals;

namespace {

const QString kMarkup = QStringLiteral("<b>Nowak</b> <img src=\"x\">");

// Every label inside that holds the outside text.
QList<QLabel*> labelsShowing(const QWidget* root)
{
    QList<QLabel*> found;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->text().contains(kMarkup))
            found << label;
    }
    return found;
}

} // namespace

TEST(OutsideText, LabelsThatCanShowOutsideTextNeverReadItAsMarkup)
{
    KitTestHost host;
    KitTextFieldOptions options;
    auto* field = host.add(new KitTextField(kMarkup, 40, options));
    field->setErrorText(kMarkup);
    auto* picker = host.add(new ZelmorPickerSheet(
        kMarkup, { { QStringLiteral("a"), kMarkup } }, std::nullopt, QStringLiteral("Search")));
    KitAlertDialog alert(&host.root, kMarkup, kMarkup);
    host.show();

    for (const QWidget* shown : std::initializer_list<const QWidget*> { field, picker, &alert }) {
        const QList<QLabel*> labels = labelsShowing(shown);
        EXPECT_FALSE(labels.isEmpty()) << shown->metaObject()->className();
        for (const QLabel* label : labels)
            EXPECT_EQ(label->textFormat(), Qt::PlainText)
                << shown->metaObject()->className() << " " << label->objectName().toStdString();
    }
}

namespace {

const QChar kFsi(0x2068);
const QChar kPdi(0x2069);
const QString kEllipsis(QChar(0x2026));

QString isolate(const QString& text)
{
    return kFsi + text + kPdi;
}

} // namespace

// What reaches a label or a PDF of a text from outside: the controls that would change how it
// reads are gone, right-to-left text keeps to itself, and a huge text is cut at once.
TEST(OutsideText, ControlsAreRemovedAndRightToLeftTextIsIsolated)
{
    const struct {
        QString in;
        QString line;
        QString paragraphs;
    } cases[] = {
        { u"Sekcja Łódź"_s, u"Sekcja Łódź"_s, u"Sekcja Łódź"_s },
        // A right-to-left override would draw "evil" as "live".
        { QChar(0x202E) + u"evil"_s, u"evil"_s, u"evil"_s },
        { u"a"_s + QChar(0x202A) + u"b"_s + QChar(0x202B) + u"c"_s + QChar(0x202C) + u"d"_s + QChar(0x202D),
            u"abcd"_s, u"abcd"_s },
        { QChar(0x2066) + u"x"_s + QChar(0x2067) + u"y"_s + QChar(0x2068) + u"z"_s + QChar(0x2069), u"xyz"_s,
            u"xyz"_s },
        { QChar(0x200E) + u"m"_s + QChar(0x200F) + QChar(0x061C), u"m"_s, u"m"_s },
        { u"bell\u0007 nul"_s + QChar(0) + u" del\u007F c1\u0085end"_s, u"bell nul del c1 end"_s,
            u"bell nul del c1\nend"_s },
        { u"one\ntwo\r\nthree\rfour\tfive\u2028six"_s, u"one two three four five six"_s,
            u"one\ntwo\nthree\nfour five\nsix"_s },
        { u"שלום"_s, isolate(u"שלום"_s), isolate(u"שלום"_s) },
        { u"Klub مرحبا 7"_s, isolate(u"Klub مرحبا 7"_s), isolate(u"Klub مرحبا 7"_s) },
        { u"٣٤"_s, isolate(u"٣٤"_s), isolate(u"٣٤"_s) },
        { QChar(0x202E) + u"שלום"_s + QChar(0x202C), isolate(u"שלום"_s), isolate(u"שלום"_s) },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(outsideLine(c.in), c.line) << c.in.toStdString();
        EXPECT_EQ(outsideParagraphs(c.in), c.paragraphs) << c.in.toStdString();
        EXPECT_FALSE(outsideLineIsCut(c.in)) << c.in.toStdString();
    }
}

TEST(OutsideText, LongTextsAreCutAtACharacterBoundaryWithAnEllipsis)
{
    const QString megabyte = u"Sekcja "_s + QString(1 << 20, u'x');
    const QString line = outsideLine(megabyte);
    EXPECT_EQ(line.size(), kOutsideLineLimit);
    EXPECT_TRUE(line.startsWith(u"Sekcja xxx"_s));
    EXPECT_TRUE(line.endsWith(kEllipsis));
    EXPECT_TRUE(outsideLineIsCut(megabyte));
    EXPECT_EQ(outsideParagraphs(megabyte).size(), kOutsideParagraphsLimit);
    EXPECT_EQ(outsideWhole(megabyte).size(), kOutsideWholeLimit);
    EXPECT_EQ(shownText(megabyte).size(), kOutsideParagraphsLimit);

    // Exactly at the limit nothing is cut.
    const QString full(kOutsideLineLimit, u'y');
    EXPECT_EQ(outsideLine(full), full);
    EXPECT_FALSE(outsideLineIsCut(full));
    EXPECT_TRUE(outsideLineIsCut(full + u'y'));

    // Neither a surrogate pair nor a letter with its accent is split, and no space is left
    // before the ellipsis.
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString beforeSmile = QString(kOutsideLineLimit - 2, u'a') + smile + u"bbb"_s;
    EXPECT_EQ(outsideLine(beforeSmile), QString(kOutsideLineLimit - 2, u'a') + kEllipsis);
    const QString accent = QString(kOutsideLineLimit - 2, u'a') + u"e\u0301e"_s;
    EXPECT_EQ(outsideLine(accent), QString(kOutsideLineLimit - 2, u'a') + kEllipsis);
    const QString spaced = QString(kOutsideLineLimit - 3, u'a') + u"   tail"_s;
    EXPECT_EQ(outsideLine(spaced), QString(kOutsideLineLimit - 3, u'a') + kEllipsis);

    // A cut right-to-left text is isolated whole, its ellipsis inside.
    const QString hebrew = outsideLine(QString(300, QChar(0x05D0)));
    EXPECT_EQ(hebrew, isolate(QString(kOutsideLineLimit - 1, QChar(0x05D0)) + kEllipsis));
}

// The last guard keeps the isolates composed texts carry (balanced) and nothing else of the kind.
TEST(OutsideText, TheLastGuardKeepsBalancedIsolatesOnly)
{
    const struct {
        QString in;
        QString out;
    } cases[] = {
        { u"Sekcja "_s + isolate(u"שלום"_s) + u" – 7"_s, u"Sekcja "_s + isolate(u"שלום"_s) + u" – 7"_s },
        { u"a"_s + QChar(0x202E) + u"evil"_s + QChar(0x202C), u"aevil"_s },
        { QChar(0x2067) + u"good evil"_s + QChar(0x2069), u"good evil"_s },
        { kPdi + u"x"_s + kFsi + u"y"_s, u"x"_s + isolate(u"y"_s) },
        { u"line\none\u0007"_s, u"line\none"_s },
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownText(c.in), c.out) << c.in.toStdString();
    // Cut inside an isolate, the isolate is still closed.
    const QString cut = shownText(u"ab"_s + kFsi + QString(100, QChar(0x05D0)) + kPdi, 10);
    EXPECT_EQ(cut, u"ab"_s + kFsi + QString(6, QChar(0x05D0)) + kEllipsis + kPdi);
}

TEST(OutsideText, DocumentInformationHasNoDirectionControlsAtAll)
{
    EXPECT_EQ(
        documentInfoText(QChar(0x202E) + u"evil\n"_s + isolate(u"שלום"_s) + QChar(0x200F)), u"evil שלום"_s);
}

TEST(OutsideText, TooltipsShowMarkupAsTyped)
{
    for (const QString& text :
        { kMarkup, u"<p>Nowak</p>\nKowalski"_s, u"a < b && c > d"_s, u"Nowak"_s, u"Nowak\nKowalski"_s }) {
        const QString tip = plainToolTip(text);
        // What a tooltip shows: it reads its text as markup when it looks like markup.
        QTextDocument shown;
        if (Qt::mightBeRichText(tip))
            shown.setHtml(tip);
        else
            shown.setPlainText(tip);
        EXPECT_EQ(shown.toPlainText(), text) << tip.toStdString();
    }
    EXPECT_EQ(plainToolTip(QString()), QString());
    QLabel label;
    setPlainToolTip(&label, kMarkup);
    EXPECT_EQ(label.toolTip(), plainToolTip(kMarkup));
}

TEST(OutsideText, ALabelOfACutNameCarriesTheWholeNameInItsTooltipAndAccessibleName)
{
    QLabel label;
    const QString name = u"Klub "_s + QString(500, u'k');
    setOutsideLine(&label, name);
    EXPECT_EQ(label.text(), outsideLine(name));
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.accessibleName(), name);
    EXPECT_EQ(label.toolTip(), plainToolTip(name));

    setOutsideLine(&label, u"Klub"_s);
    EXPECT_EQ(label.text(), u"Klub"_s);
    EXPECT_EQ(label.toolTip(), QString());
    EXPECT_EQ(label.accessibleName(), QString());
}
