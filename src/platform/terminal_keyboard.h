// The keyboard stand-in on a terminal: the bytes a terminal sends for a key, told apart, and
// the key-state device built on them.
#pragma once

#include <string_view>

// A key outside the nine the program reads, and bytes that are no key at all (the answer to
// a cursor-position request arriving late).
constexpr int terminalKeyOther = -1;
constexpr int terminalKeyNone = -2;

struct TerminalKey {
  int length = 0;  // bytes the key takes; 0 while the rest of its sequence may still come
  int oldKey = terminalKeyOther;  // the old keyboard's key code, or one of the two above
  int character = 0;              // the character it types; 0 for a key sequence
};

// The first key of input. complete says no more bytes will come for it, so an escape byte
// is the Esc key and a sequence cut short is one key outside the nine.
TerminalKey splitTerminalKey(std::string_view input, bool complete);

// Makes the keyboard device read keys from the file descriptor.
void installTerminalKeyboard(int fd);
