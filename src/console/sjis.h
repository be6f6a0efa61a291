// Japanese literals are written in UTF-8 in the sources and used as CP932 by the program:
// "《全体集計》\n"_sj is the CP932 text, converted once and kept for the whole run, so it can
// be handed to the printf family as a format.
#pragma once

#include <cstddef>

const char* operator""_sj(const char* utf8, std::size_t length);
