#pragma once

#include "core/errors/AppError.h"

class QObject;

// A view looked for a scope (the provider scope, a text catalogue) that is not above it: it was
// shown outside the program's window or after it left the tree. The text names the view and its
// ancestors, so a report says what failed.
class MissingScopeError : public StateError {
public:
    MissingScopeError(const QString& what, const QObject* context);
    QString typeName() const override { return QStringLiteral("MissingScopeError"); }
};

// "ClassName 'objectName'" of the object and each of its ancestors, innermost first.
QString describeObjectPath(const QObject* object);
