#pragma once

#include <QString>
#include <QStringList>

// Checks the include lines of the application's sources against the layer table of
// docs/ARCHITECTURE.md. One breach per offending line.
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
