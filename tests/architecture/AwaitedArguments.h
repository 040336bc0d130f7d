#pragma once

#include <QString>

// Finds awaited calls that build, in their own arguments, a temporary that GCC 12 destroys twice:
// a braced aggregate (each member is released twice, so a shared text loses a reference and is
// freed under its other owners), a lambda converted to a `std::function`, or a conditional's
// copy. Such an argument belongs in a named local before the `co_await`. A bare `{}` passes: an
// empty value owns nothing.
struct AwaitedTemporary {
    QString file; // relative to the source root
    int line = 0;
    QString call; // the awaited call, on one line
};

// Looks at the application's sources under sourceRoot/app.
QList<AwaitedTemporary> findAwaitedTemporaries(const QString& sourceRoot);

QString describe(const AwaitedTemporary& found);
