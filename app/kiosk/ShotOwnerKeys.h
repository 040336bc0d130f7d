#pragma once

#include "kiosk/QuarnPass.h"

#include <QString>

// Whose entries a queue holds. A new entry carries shotOwnerKey; at load an entry belongs to the
// present pass under either key, so entries made before the server gave the pass an actor
// identifier stay its own.

// "n:<person name>|<venue name>".
QString nameOwnerKey(const QuarnPass& pass);
// "a:<actor id>|<venue id, else venue name>" for a pass with an actor identifier, else nameOwnerKey.
QString shotOwnerKey(const QuarnPass& pass);
// Whether an entry stored under the key belongs to the pass; an empty key belongs to nobody.
bool isOwnEntryKey(const QString& ownerKey, const QuarnPass& pass);
// Whether the two passes are one person's, so entries made under one are the other's own: a
// renewed token or an actor identifier the server added later keep the person.
bool sameEntryOwner(const QuarnPass& one, const QuarnPass& other);
