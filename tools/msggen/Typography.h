#pragma once

#include "MessageFiles.h"

#include <string>

namespace msggen {

// Checks one text of a translation against the typography of its language and throws InputError at
// the line when a rule is broken:
// - pl, cs, sk: a one-letter word is bound to the next word with U+00A0;
// - fr: U+00A0 before ":" and inside « », U+202F before "?", "!" and ";", the straight apostrophe;
// - uk: the typographic apostrophe (U+2019);
// - every translation: U+00A0 between a number and its unit ("5 min"), five or more digits grouped
//   with a separator that does not break ("10 000", "10.000").
// English texts are given word for word and are not checked; nor are the texts given byte-exact.
void checkTypography(const Expression& expression, const std::string& language, const std::string& key,
    const std::string& file, int line);

} // namespace msggen
