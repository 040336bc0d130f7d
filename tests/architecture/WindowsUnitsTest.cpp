// The Windows host's Win32 units are cross-built and tested under Wine, but only the program's own
// use makes them matter: a function that only its self-test calls is dead weight that looks
// covered. Each function a unit's header declares is called outside that header, the self-test
// and its own definition.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Function names declared at the start of a line: "Type name(args);" (members are indented).
QStringList declaredFunctions(const QString& header)
{
    static const QRegularExpression declaration(
        QStringLiteral(R"(^[A-Za-z_][\w:<>, ]*[\s*&]([A-Za-z_]\w*)\([^;{]*\);)"),
        QRegularExpression::MultilineOption);
    QStringList names;
    for (auto it = declaration.globalMatch(header); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

int callsIn(const QString& text, const QString& name)
{
    const QRegularExpression call(QStringLiteral(R"(\b%1\s*\()").arg(name));
    int count = 0;
    for (auto it = call.globalMatch(text); it.hasNext(); it.next())
        ++count;
    return count;
}

} // namespace

TEST(WindowsUnits, EveryDeclaredFunctionIsCalledByTheProgram)
{
    const QDir root(QStringLiteral(QUARN_SOURCE_DIR));
    const QDir units(root.filePath(QStringLiteral("host/win")));
    const auto allSources = [&] {
        QStringList found;
        for (const QString& folder : { QStringLiteral("app"), QStringLiteral("host") }) {
            QDir dir(root.filePath(folder));
            const QStringList names = { QStringLiteral("*.cpp"), QStringLiteral("*.h") };
            QStringList stack { dir.path() };
            while (!stack.isEmpty()) {
                const QDir here(stack.takeLast());
                for (const QFileInfo& f : here.entryInfoList(names, QDir::Files))
                    found << f.filePath();
                for (const QFileInfo& d : here.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
                    stack << d.filePath();
            }
        }
        return found;
    }();
    const QStringList headers = units.entryList({ QStringLiteral("*.h") }, QDir::Files);
    ASSERT_FALSE(headers.isEmpty());
    int checked = 0;
    for (const QString& header : headers) {
        const QString unit = QFileInfo(header).completeBaseName();
        for (const QString& name : declaredFunctions(readText(units.filePath(header)))) {
            ++checked;
            int calls = 0;
            for (const QString& path : allSources) {
                const QFileInfo file(path);
                if (file.fileName() == header || file.fileName() == QStringLiteral("SelfTest.cpp"))
                    continue;
                const int found = callsIn(readText(path), name);
                // Its own source holds its definition besides any call.
                calls += file.fileName() == unit + QStringLiteral(".cpp") ? std::max(0, found - 1) : found;
            }
            EXPECT_GT(calls, 0) << name.toStdString() << " (host/win/" << header.toStdString()
                                << ") is called by nothing but its self-test";
        }
    }
    EXPECT_GT(checked, 3) << "no declarations found: the pattern no longer matches the headers";
}
