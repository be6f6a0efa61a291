// The fatal endings of the file readers: a one-line message, exit status 1. (A file that cannot
// be written is not fatal: the menu that asked for it says so and comes back.)
#pragma once

// A file to be read cannot be opened: "Can't open NAME", the cursor and the function-key line
// shown again.
[[noreturn]] void failCannotOpen(const char* name);

// A one-line message of the definition-file and rank-file checks (for example
// "%s の行数が不足です。\n" with the file name), the console restored, exit status 1.
[[noreturn]] void failWithMessage(const char* format, const char* name);
