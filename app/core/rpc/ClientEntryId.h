#pragma once

#include <QString>

// A new random UUID of version 4 in its 36-character text form, drawn from the system's
// cryptographic random source. Create-like calls send it so that the server recognises a repeat.
QString newClientEntryId();
