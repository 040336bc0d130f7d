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

void writeSource(const QDir& root, const QString& path, const QByteArray& text)
{
    ASSERT_TRUE(root.mkpath(QFileInfo(root.filePath(path)).path()));
    QFile file(root.filePath(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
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

TEST(LayerTable, NamesFileAndLineOfEachBreach)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    writeSource(root, u"app/core/rpc/Call.cpp"_s,
        "#include \"core/rpc/Call.h\"\n#include \"station/StationApi.h\"\n#include <QWidget>\n#include "
        "<QJsonObject>\n");
    writeSource(root, u"app/kit/Button.cpp"_s, "#include \"l10n/Texts.h\"\n#include \"kiosk/Pass.h\"\n");
    writeSource(root, u"app/station/Home.cpp"_s,
        "#include \"kiosk/QuarnPass.h\"\n#include \"kit/Button.h\"\n#include \"shell/rootapp/RootApp.h\"\n");
    writeSource(root, u"app/shell/Root.cpp"_s, "#include \"station/Home.h\"\n#include <QWidget>\n");
    writeSource(root, u"host/main.cpp"_s, "#include <QCoreApplication>\n#include <QWidget>\n");

    QStringList breaches = described(findLayerBreaches(dir.path(), qtHeaders()));
    breaches.sort();
    const QStringList expected {
        u"app/core/rpc/Call.cpp:2: station/StationApi.h (core may not include a feature)"_s,
        u"app/core/rpc/Call.cpp:3: QWidget (core may not use QtWidgets)"_s,
        u"app/kit/Button.cpp:2: kiosk/Pass.h (kit may not include a feature)"_s,
        u"app/station/Home.cpp:3: shell/rootapp/RootApp.h (a feature may not include shell)"_s,
        u"host/main.cpp:2: QWidget (host may not use QtWidgets)"_s,
    };
    EXPECT_EQ(breaches, expected);
}
