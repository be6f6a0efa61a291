// What the readers of KUMIWAKE.DEF and BINDING.DEF share: the count of lines that decides
// whether a file is used, numbers read as the old formatted input read them, and the endings
// of a file too short or no longer readable.
#pragma once

#include <cstdint>

// The number of reads of a 250-byte line reader until the end of the file (a line longer than
// 249 characters counts more than once); 0 when the file cannot be opened.
std::int16_t countLines(const char* name);

// Reads an integer as scanf's "%d" (width 0) or "%Nd" does: white space skipped, an optional
// sign, then digits, at most width characters counting the sign. Advances text past what was
// read; false when no digit follows. Very long numbers stay very large, never wrap.
bool scanInteger(const char*& text, int width, long& value);

// A definition file counted a moment ago cannot be opened now: the console restored, exit
// status 1, no message.
[[noreturn]] void failUnreadableDefinition();

// The file has fewer lines than the year group needs: "%s の行数が不足です。" with its name,
// the console restored, exit status 1.
[[noreturn]] void failTooFewLines(const char* name);
