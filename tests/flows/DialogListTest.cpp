// Every dialog class of the program is opened by a flow: tests/flows/dialogs.list names each with
// its flow test (the list's header says how), and this check holds the list to app/ and tests/flows.
#include "flows/DialogClassScan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace Qt::StringLiterals;

// Gives an empty string when the file can't be opened, which the check of dialogs.list below turns
// into a failure.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The tests compiled from tests/flows, as "Suite.Name".
QSet<QString> flowTests()
{
    // Asks GoogleTest for the tests registered in the running binary, so a flow counts only when
    // it is linked into the same program as this check. The total counts also take in tests that a
    // filter leaves out of this run.
    QSet<QString> out;
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const ::testing::TestInfo& test = *suite.GetTestInfo(j);
            if (QString::fromUtf8(test.file()).contains(u"tests/flows/"_s))
                out.insert(QString::fromUtf8(suite.name()) + u'.' + QString::fromUtf8(test.name()));
        }
    }
    return out;
}

TEST(DialogList, TheScanFollowsBasesThroughOtherClasses)
{
    // Each line tries one rule of the scan: a commented class vanishes, a head may break before
    // its colon, a second base counts as much as the first, and an enum, a plain widget and a
    // forward declaration stay out.
    QHash<QString, DeclaredClass> declared = declaredClasses(uR"(
        class Barrier : public QDialog {};
        // class Commented : public QDialog {};
        class Alert final
            : public kit::Barrier {};
        template<class T> class Picker : public QObject, private Alert {};
        enum class Kind : int { a };
        struct Row : QWidget {};
        class Plain;
    )"_s,
        u"a.h"_s);
    // Editor's base is declared in the other source, so it is found only because the two results
    // are merged before dialogClasses runs. The text can stop at the brace, as the scan reads no
    // further.
    declared.insert(declaredClasses(u"class Editor : public Alert {"_s, u"b.cpp"_s));
    EXPECT_EQ(
        dialogClasses(declared), (QSet<QString> { u"Barrier"_s, u"Alert"_s, u"Picker"_s, u"Editor"_s }));
    EXPECT_EQ(declared.value(u"Editor"_s).file, u"b.cpp"_s);
}

TEST(DialogList, EveryDialogClassIsOpenedByAFlow)
{
    const QString root = QStringLiteral(QUARN_SOURCE_DIR);
    QHash<QString, DeclaredClass> declared;
    for (QDirIterator it(
             root + u"/app"_s, { u"*.h"_s, u"*.cpp"_s }, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        // The path is kept relative to the root because the app/kit/ test below compares its
        // beginning.
        declared.insert(declaredClasses(readText(path), QDir(root).relativeFilePath(path)));
    }
    const QSet<QString> dialogs = dialogClasses(declared);
    QSet<QString> bases;
    for (const QString& dialog : dialogs)
        for (const QString& base : declared.value(dialog).bases)
            bases.insert(base);
    std::map<QString, QString> wanted; // sorted, so the failures read in order
    for (const QString& dialog : dialogs) {
        const QString file = declared.value(dialog).file;
        // Left out are the kit's own dialogs and those that another dialog derives from. If Editor
        // derives from Alert and both lie outside app/kit/, only Editor has to be listed.
        if (!file.startsWith(u"app/kit/"_s) && !bases.contains(dialog))
            wanted.emplace(dialog, file);
    }
    // With no class found, the last loop would have nothing to miss and the test could pass
    // without checking anything.
    ASSERT_FALSE(wanted.empty()) << "no dialog class found under " << root.toStdString() << "/app";

    const QString listPath = root + u"/tests/flows/dialogs.list"_s;
    const QString list = readText(listPath);
    ASSERT_FALSE(list.isEmpty()) << listPath.toStdString();
    const QSet<QString> tests = flowTests();
    QSet<QString> listed;
    int number = 0;
    for (const QString& raw : list.split(u'\n')) {
        // Counted before blank lines and # lines are skipped, so the failures give the line's real
        // place in the list.
        ++number;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(QRegularExpression(u"\\s+"_s));
        if (fields.size() != 2 || !fields[1].contains(u'.')) {
            ADD_FAILURE() << "dialogs.list:" << number
                          << ": not \"ClassName  Suite.TestName\": " << line.toStdString();
            // The second field may not exist here, so the line is left; the failure is not fatal
            // and the remaining lines are still checked.
            continue;
        }
        // Noted before the two checks, so a line with a wrong test name is reported for that alone
        // and not also as a missing class.
        listed.insert(fields[0]);
        // Compared with all the dialogs, not just the wanted ones: a listed kit or base dialog is
        // accepted, though none is asked for.
        if (!dialogs.contains(fields[0]))
            ADD_FAILURE() << "dialogs.list:" << number << ": " << fields[0].toStdString()
                          << " is no dialog class of app/ (renamed or removed?)";
        if (!tests.contains(fields[1]))
            ADD_FAILURE() << "dialogs.list:" << number << ": " << fields[1].toStdString()
                          << " is no test in tests/flows";
    }
    // The other direction: what the sources declare must be in the list, so a new dialog fails
    // here until it gets a line.
    for (const auto& [dialog, file] : wanted) {
        if (!listed.contains(dialog))
            ADD_FAILURE() << dialog.toStdString() << " (" << file.toStdString()
                          << ") is a dialog class that tests/flows/dialogs.list does not name";
    }
}

} // namespace
