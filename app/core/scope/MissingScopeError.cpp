/*
 * Builds the text of a missing-scope error by walking from the given object up through its
 * parents.
 */
#include "core/scope/MissingScopeError.h"

#include <QMetaObject>
#include <QObject>
#include <QStringList>

QString describeObjectPath(const QObject* object)
{
    if (!object)
        return QStringLiteral("no object");
    QStringList names;
    // A QLabel named "a" inside an unnamed QWidget gives "QLabel 'a' < QWidget"; a null object
    // never gets here.
    for (const QObject* o = object; o; o = o->parent()) {
        QString name = QString::fromLatin1(o->metaObject()->className());
        if (!o->objectName().isEmpty())
            name += QStringLiteral(" '") + o->objectName() + u'\'';
        names.append(name);
    }
    return names.join(QStringLiteral(" < "));
}

MissingScopeError::MissingScopeError(const QString& what, const QObject* context)
    : StateError(QStringLiteral("no %1 above %2").arg(what, describeObjectPath(context)))
{
}
