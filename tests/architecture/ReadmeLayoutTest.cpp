// The README's layout table is where a newcomer starts: every folder it names exists, and every
// feature folder under app/ is in it.

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(ReadmeLayout, TheTableListsTheFoldersThatExist)
{
    QFile readme(QStringLiteral(QUARN_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    // Keeps rows of other tables out. A missing heading leaves this empty, and the assertion on
    // listed then fails. A "###" heading does not end the part, because the separator wants a
    // space after two hashes.
    const QString layout
        = text.section(QStringLiteral("## Layout"), 1).section(QStringLiteral("\n## "), 0, 0);
    QStringList listed;
    // Takes the first cell only when it is in backticks, which skips the table's title and rule
    // rows.
    static const QRegularExpression row(
        QStringLiteral(R"(^\| `([^`]+)` \|)"), QRegularExpression::MultilineOption);
    for (auto it = row.globalMatch(layout); it.hasNext();)
        listed << it.next().captured(1);
    ASSERT_FALSE(listed.isEmpty());
    const QDir root(QStringLiteral(QUARN_SOURCE_DIR));
    for (const QString& folder : listed)
        EXPECT_TRUE(root.exists(folder)) << folder.toStdString() << " is in the table but not in the tree";
    // Whole entries are compared, so a row for a folder deeper inside a feature does not stand in
    // for the feature's own row.
    for (const QString& folder :
        QDir(root.filePath(QStringLiteral("app"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        EXPECT_TRUE(listed.contains(QStringLiteral("app/") + folder))
            << "app/" << folder.toStdString() << " is missing";
}
