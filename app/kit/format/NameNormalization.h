#pragma once

#include <QString>

// Names typed by visitors and staff are normalised before they are sent or compared: first
// names in title case, last names in capitals. Case mapping is per code point (simple Unicode
// mappings) plus the one-to-many special cases below, never the locale-dependent full mapping.

// Runs of white space become one space; spaces at both ends are removed.
QString collapseWhitespace(const QString& text);

// Simple upper case per character, with the unconditional one-to-many mappings (ß → SS,
// ligatures, ŉ, ǰ, ẖ ... ẚ).
QString upperCaseSpecial(const QString& text);

// Simple lower case per character; İ becomes i + U+0307 and Σ becomes ς at the end of a word.
QString lowerCaseSpecial(const QString& text);

// The normalised last name. A name whose capitals would be longer than the typed text (Groß)
// comes back as typed.
QString upperCaseName(const QString& text);

// The normalised first name: each run of letters starts with a capital, the rest in lower case
// (jan-MARIA o'neil → Jan-Maria O'Neil). A result longer than the typed text gives the text.
QString titleCaseName(const QString& text);

// Capitals that keep the text's length in UTF-16 units, so the cursor of a name field being
// typed in stays in place; characters whose capitals are longer stay as typed.
QString upperCaseSameLength(const QString& text);

// Surname first: the non-empty of last and first name, joined by one space.
QString lastFirstName(const QString& firstName, const QString& lastName);
