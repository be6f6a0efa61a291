// The keyboard stand-in on a terminal: the bytes a terminal sends for a key, told apart, and
// the key-state device built on them.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/keyboard.h"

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
// is the Esc key and a sequence cut short is one key outside the nine. shiftJis says the
// terminal types Shift-JIS, else UTF-8: either way a double-byte character is one key.
TerminalKey splitTerminalKey(std::string_view input, bool complete, bool shiftJis);

// The character of a key that types one UTF-8 character beyond ASCII: its CP932 code, a
// double-byte character as lead × 256 + trail and a half-width kana as its byte. 0 when CP932
// cannot hold it, or holds it only as an ASCII byte: such a key is never a letter or a
// control of the screens.
int cp932KeyCharacter(std::string_view utf8);

// The keys typed ahead, in the order they came, until the program takes them. A key held down
// comes as the terminal's repeats, faster than a screen that pauses after each step follows:
// once a run of one key has come at that rate for a while, only one of its repeats waits at a
// time, so the screen moves at its own steady pace and stops when the key is let go. Keys
// typed by a person, however quickly, are all kept.
class TypedAheadKeys {
 public:
  using Clock = std::chrono::steady_clock;

  // A whole key and its bytes, read from the terminal at the time given.
  void arrive(const TerminalKey& key, std::string_view bytes, Clock::time_point when);
  bool empty() const { return waiting_.empty(); }
  // The oldest key waiting; only when one waits.
  TerminalKey take();
  void clear() { waiting_.clear(); }

 private:
  bool runIsHeld(Clock::time_point when) const;

  struct Waiting {
    TerminalKey key;
    std::string bytes;
  };
  std::deque<Waiting> waiting_;
  // The run of one key that came with no other key between, its repeats close together.
  std::string runBytes_;
  Clock::time_point runStart_;
  Clock::time_point lastArrival_;
  int runLength_ = 0;
};

// The key-state device over keys that come whole: the terminal's bytes told apart on POSIX,
// the console's key events on Windows. take hands over the oldest key typed ahead.
struct TypedAheadKeyboard : KeyboardDevice {
  void waitForKey() override;
  void readKeyStates(std::uint8_t groups[16]) override;
  int readCharacter() override;
  int lastKeyCharacter() override;

 protected:
  ~TypedAheadKeyboard() = default;
  // Waits for a key when none is typed ahead.
  virtual TerminalKey take() = 0;

  bool haveKey = false;
  TerminalKey key;
};

// Makes the keyboard device read keys from the file descriptor, typed in Shift-JIS or UTF-8.
void installTerminalKeyboard(int fd, bool shiftJis);
