/*
 * Builds the text keys that tie queued entries to a pass; the pass's token is not part of them, so
 * a renewed token leaves them unchanged.
 */
#include "kiosk/ShotOwnerKeys.h"

using namespace Qt::StringLiterals;

QString nameOwnerKey(const QuarnPass& pass)
{
    return u"n:"_s + pass.personName.value_or(QString()) + u'|' + pass.venueName;
}

QString shotOwnerKey(const QuarnPass& pass)
{
    if (!pass.actorId || pass.actorId->isEmpty())
        return nameOwnerKey(pass);
    const QString venueKey = pass.venueId && !pass.venueId->isEmpty() ? *pass.venueId : pass.venueName;
    return u"a:"_s + *pass.actorId + u'|' + venueKey;
}

bool isOwnEntryKey(const QString& ownerKey, const QuarnPass& pass)
{
    return !ownerKey.isEmpty() && (ownerKey == shotOwnerKey(pass) || ownerKey == nameOwnerKey(pass));
}

bool sameEntryOwner(const QuarnPass& one, const QuarnPass& other)
{
    // Both directions are needed: an "a:" key never matches a pass without an actor id, but that
    // pass's "n:" key can match the one that has it.
    return isOwnEntryKey(shotOwnerKey(one), other) || isOwnEntryKey(shotOwnerKey(other), one);
}
