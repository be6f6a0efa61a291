// The language and encoding of messages, as the locale of the environment gives them: the
// help and the refusals are Japanese under a Japanese locale and English otherwise, and go
// out in the locale's encoding.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// LC_ALL, else LC_MESSAGES, else LANG names a Japanese locale (the order the C library
// looks in; an empty one does not count).
bool messagesInJapanese();

// UTF-8 text in the encoding of the locale of the environment: Shift-JIS under a Shift-JIS
// locale, else unchanged.
std::string inLocaleEncoding(std::string_view utf8);

// The program's arguments after its name, as UTF-8: read in the locale's encoding (an argument
// that is no text of it stays as it came), or on Windows from the command line as typed.
std::vector<std::string> utf8Arguments(int argc, char** argv);
