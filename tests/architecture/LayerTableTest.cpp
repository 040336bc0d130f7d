/*
 * Runs the include and module-graph checks of IncludeLayers.h on two kinds of input: the real
 * source tree, where they must find nothing, and small made-up inputs, where the exact findings
 * are spelled out. The made-up half backs the real half, since a checker that had stopped seeing
 * breaches would pass the real tree too. Breaches go through describe() and are compared as lines
 * of text, while graph problems are text already. The real tree is found through QUARN_SOURCE_DIR,
 * which the build must define as a string literal.
 */
#include "architecture/IncludeLayers.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString qtHeaders()
{
    return QLibraryInfo::path(QLibraryInfo::HeadersPath);
}

// ASSERT_TRUE returns from this helper only, so after a failed write the calling test goes on with
// an incomplete tree and fails again at its comparison.
void writeSource(const QDir& root, const QString& path, const QByteArray& text)
{
    // QFile creates a file but not its folders, so the parent path comes first.
    ASSERT_TRUE(root.mkpath(QFileInfo(root.filePath(path)).path()));
    QFile file(root.filePath(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text reaches the disk when file is destroyed at the end of this function, which is
    // before findLayerBreaches() reads the tree.
    file.write(text);
}

QStringList described(const QList<LayerBreach>& breaches)
{
    QStringList lines;
    for (const LayerBreach& breach : breaches)
        lines << describe(breach);
    return lines;
}

} // namespace

TEST(LayerTable, ApplicationSourcesKeepTheTable)
{
    const QStringList breaches = described(findLayerBreaches(QStringLiteral(QUARN_SOURCE_DIR), qtHeaders()));
    EXPECT_TRUE(breaches.isEmpty()) << breaches.join(u'\n').toStdString();
}

TEST(LayerTable, NamesFileAndLineOfWhatTheIncludeRootsLetThrough)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    writeSource(root, u"app/core/rpc/Call.cpp"_s,
        "#include \"core/rpc/Call.h\"\n#include \"../../shell/rootapp/RootApp.h\"\n#include <QWidget>\n"
        "#include <QtWidgets/qwidget.h>\n#include <QJsonObject>\n");
    writeSource(root, u"app/l10n/Texts.cpp"_s, "#include <QtGui/QColor>\n");
    // Only the third line is a breach here: station may use widgets, and an include of another
    // module by its full path is left to the compiler.
    writeSource(root, u"app/station/Home.cpp"_s,
        "#include \"kiosk/QuarnPass.h\"\n#include <QWidget>\n#include \"./Home.h\"\n");
    writeSource(root, u"host/main.cpp"_s, "#include <QCoreApplication>\n#include <QWidget>\n");
    // The camera's, printing's and the PIN crypto's system libraries, outside and inside the modules loaded
    // on first use.
    writeSource(root, u"app/scanner/Page.cpp"_s,
        "#include <QtMultimedia/QCamera>\n#include <QVideoFrame>\n#include <ZXing/ReadBarcode.h>\n");
    writeSource(root, u"app/book/Print.cpp"_s, "#include <QPrinter>\n#include <cups/cups.h>\n");
    // The same kind of includes as in app/scanner, but inside the module that may have them, so
    // this file must not turn up in the expected list.
    writeSource(root, u"app/camera/Source.cpp"_s,
        "#include <QCamera>\n#include <QVideoSink>\n#include <ZXing/ReadBarcode.h>\n");
    writeSource(root, u"app/printing/Dialog.cpp"_s, "#include <QPrintDialog>\n#include <cups/cups.h>\n");
    writeSource(root, u"app/station/Pin.cpp"_s, "#include <openssl/evp.h>\n");
    writeSource(root, u"app/pincrypto/Entry.cpp"_s, "#include <openssl/evp.h>\n");

    QStringList breaches = described(findLayerBreaches(dir.path(), qtHeaders()));
    breaches.sort();
    const QStringList expected {
        u"app/book/Print.cpp:1: QPrinter (only printing, which is loaded on first use, may use it)"_s,
        u"app/book/Print.cpp:2: cups/cups.h (only printing, which is loaded on first use, may use it)"_s,
        u"app/core/rpc/Call.cpp:2: ../../shell/rootapp/RootApp.h (a relative include passes the include roots)"_s,
        u"app/core/rpc/Call.cpp:3: QWidget (core may not use QtWidgets)"_s,
        u"app/core/rpc/Call.cpp:4: QtWidgets/qwidget.h (core may not use QtWidgets)"_s,
        u"app/l10n/Texts.cpp:1: QtGui/QColor (l10n may not use QtGui)"_s,
        u"app/scanner/Page.cpp:1: QtMultimedia/QCamera (only camera, which is loaded on first use, may use it)"_s,
        u"app/scanner/Page.cpp:2: QVideoFrame (only camera, which is loaded on first use, may use it)"_s,
        u"app/scanner/Page.cpp:3: ZXing/ReadBarcode.h (only camera, which is loaded on first use, may use it)"_s,
        u"app/station/Home.cpp:3: ./Home.h (a relative include passes the include roots)"_s,
        u"app/station/Pin.cpp:1: openssl/evp.h (only pincrypto, which is loaded on first use, may use it)"_s,
        u"host/main.cpp:2: QWidget (host may not use QtWidgets)"_s,
    };
    EXPECT_EQ(breaches, expected);
}

TEST(ModuleGraph, TheBuildDeclaresAGraphWithoutCyclesAsTheArchitectureDrawsIt)
{
    QFile cmake(QStringLiteral(QUARN_SOURCE_DIR "/app/CMakeLists.txt"));
    QFile doc(QStringLiteral(QUARN_SOURCE_DIR "/docs/ARCHITECTURE.md"));
    ASSERT_TRUE(cmake.open(QIODevice::ReadOnly));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    const QMap<QString, QStringList> declared = declaredModules(QString::fromUtf8(cmake.readAll()));
    // A parser that matched nothing would give an empty map, which has no graph problems and
    // equals an equally empty document table. This stops such a pass.
    ASSERT_TRUE(declared.contains(u"core"_s));
    EXPECT_EQ(moduleGraphProblems(declared), QStringList());
    // QMap compares its lists element by element, so both parsers have to give a module's links in
    // the same order.
    EXPECT_EQ(documentedModules(QString::fromUtf8(doc.readAll())), declared);
    // Every folder of app/ is a module: a folder that is none is compiled by nothing.
    for (const QString& folder :
        QDir(QStringLiteral(QUARN_SOURCE_DIR "/app")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        EXPECT_TRUE(declared.contains(folder)) << folder.toStdString();
}

TEST(ModuleGraph, FindsCyclesAndLayersThatLinkUpwards)
{
    const QMap<QString, QStringList> declared
        = declaredModules(QStringLiteral("quarn_module(core PUBLIC Qt6::Core)\n"
                                         "quarn_module(kit PUBLIC app_core\n    PRIVATE app_book)\n"
                                         "quarn_module(book PUBLIC app_core app_kit PRIVATE app_cashier)\n"
                                         "quarn_module(cashier PUBLIC app_book app_shell)\n"
                                         "quarn_module(shell PRIVATE app_cashier)\n"));
    // The app_ prefix is dropped, PUBLIC and PRIVATE links are merged across the line break, and
    // the names come out alphabetically although core was written first.
    EXPECT_EQ(declared.value(u"kit"_s), QStringList({ u"book"_s, u"core"_s }));
    QStringList problems = moduleGraphProblems(declared);
    problems.sort();
    // One link can give two findings: kit linking book is an upward link and also closes a cycle
    // with book. Each cycle is listed once, starting here from its alphabetically first module.
    const QStringList expected {
        u"cashier links shell"_s,
        u"cycle: book -> cashier -> book"_s,
        u"cycle: book -> kit -> book"_s,
        u"cycle: cashier -> shell -> cashier"_s,
        u"kit links book"_s,
    };
    EXPECT_EQ(problems, expected);
}
