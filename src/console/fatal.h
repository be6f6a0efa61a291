// The fatal endings of the file readers and writers: a one-line message, exit status 1.
#pragma once

// A file to be read cannot be opened: "Can't open NAME", the cursor and the function-key line
// shown again.
[[noreturn]] void failCannotOpen(const char* name);

// A file cannot be created (or its write failed): "Can't open"; the writers of the dealing and
// binding steps also show the cursor and the function-key line again.
enum class ConsoleRestore { no, yes };
[[noreturn]] void failCannotCreate(ConsoleRestore restore);

// A one-line message of the definition-file and rank-file checks (for example
// "%s の行数が不足です。\n" with the file name), the console restored, exit status 1.
[[noreturn]] void failWithMessage(const char* format, const char* name);
