/*
 * Keeps a table of functions by name for main to look up.
 */
#include "support/ChildProgram.h"

#include <QByteArray>
#include <QHash>
#include <QtGlobal>

namespace {

QHash<QByteArray, ChildProgram>& programs()
{
    // Built on first call, so static initialisers in other files can register in any order.
    static QHash<QByteArray, ChildProgram> registered;
    return registered;
}

} // namespace

bool registerChildProgram(const char* name, ChildProgram program)
{
    programs().insert(QByteArray(name), program);
    return true;
}

ChildProgram childProgramToRun()
{
    const QByteArray name = qgetenv("QUARN_TEST_CHILD");
    return name.isEmpty() ? nullptr : programs().value(name, nullptr);
}
