// The command line of haruniwa: --help (-h) and --version answer on standard output and end
// the program before it takes the terminal; any other argument is a mistake, named on
// standard error.
#pragma once

#include <cstdio>

// Without arguments -1: the program runs. Otherwise the answer, or the wrong argument and the
// usage line, is written and the exit status returned: 0 after --help or --version, 2 for
// anything else, 1 when the answer could not be written. The help is Japanese when japanese
// is true, in the locale's encoding.
int answerCommandLine(int argc, const char* const* argv, bool japanese, std::FILE* out,
                      std::FILE* err);
