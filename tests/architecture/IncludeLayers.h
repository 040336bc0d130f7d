#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// What the build does not hold apart by itself. Each module of app/ compiles with the include
// roots of the modules it links and no others, so an include of an undeclared module fails to
// compile. Left to check here: Qt's modules share one header root, so a module that links QtCore
// alone still finds <QtWidgets/QWidget>; and a relative include ("../shell/…") is looked up beside
// the including file, past every include root; and Qt Multimedia, Qt Print Support, libcups and
// OpenSSL, which only the modules loaded on first use (camera, printing, pincrypto) may include,
// since the application library links none of them.
struct LayerBreach {
    QString file; // relative to the source root
    int line = 0;
    QString include;
    QString why;
};

// sourceRoot holds app/ and host/; qtHeaders is Qt's header folder (one sub-folder per module),
// used to tell which module a <QClass> header comes from.
QList<LayerBreach> findLayerBreaches(const QString& sourceRoot, const QString& qtHeaders);

QString describe(const LayerBreach& breach);

// The modules that app/CMakeLists.txt declares with quarn_module(<folder> …), each with the
// modules it links (PUBLIC and PRIVATE), by folder name.
QMap<QString, QStringList> declaredModules(const QString& cmakeLists);

// The module table of docs/ARCHITECTURE.md: rows "| `name` | `app/name` | a, b, c |".
QMap<QString, QStringList> documentedModules(const QString& architecture);

// What is wrong with a module graph: a cycle, or a layer below the features (core, l10n, kit) that
// links a module above it, or a module that links the shell.
QStringList moduleGraphProblems(const QMap<QString, QStringList>& modules);
