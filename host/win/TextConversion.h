#pragma once

// UTF-16 of the system to the UTF-8 the application takes.

#include <string>
#include <vector>

// The UTF-8 form of a UTF-16 text that ends at its terminator, read up to 32 767 units. None,
// an empty text, invalid UTF-16 (a lone surrogate) or a failed conversion give the empty text,
// never a part of the text.
std::string utf8FromUtf16(const wchar_t* text);

// The arguments of a command line by the system's rules, without the program name, each in
// UTF-8; an argument that is not valid UTF-16 is the empty text in its place. A command line
// that cannot be split gives no arguments.
std::vector<std::string> commandLineArguments(const wchar_t* commandLine);
