#pragma once

// Character classes shared by name normalisation and the search.

// The white space of ECMAScript's \s: the ASCII controls tab to carriage return, the Unicode space
// separators, the line and paragraph separators and U+FEFF.
constexpr bool isWhiteSpace(char32_t c)
{
    switch (c) {
    case 0x0009:
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0020:
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

constexpr bool isCombiningMark(char32_t c)
{
    return c >= 0x0300 && c <= 0x036F;
}
