#pragma once

// Finds the dialog classes of the program in its sources: the classes that derive from QDialog,
// directly or through other classes declared there.

#include <QHash>
#include <QSet>
#include <QString>

struct DeclaredClass {
    QString file;
    QStringList bases; // by their own names, without namespaces or template arguments
};

// The classes declared in one source text with a base list, by name.
QHash<QString, DeclaredClass> declaredClasses(const QString& source, const QString& file);

// The classes of `declared` that derive from QDialog, directly or through others of `declared`.
QSet<QString> dialogClasses(const QHash<QString, DeclaredClass>& declared);
