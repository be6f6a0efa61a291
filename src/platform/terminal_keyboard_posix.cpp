#include "platform/terminal_keyboard.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "platform/keyboard.h"
#include "platform/program_exit.h"
#include "platform/terminal.h"
#include "platform/text_encoding.h"

namespace {

constexpr char escape = 0x1B;
// A terminal sends a key's sequence in one piece; an escape byte with nothing after it
// for this long is the Esc key.
constexpr int sequenceWaitMilliseconds = 50;

bool isDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "" or "1;modifiers": a key with or without Shift, Ctrl or Alt.
bool isPlainOrModified(std::string_view parameters) {
  return parameters.empty() || (parameters.starts_with("1;") && isDigits(parameters.substr(2)));
}

int arrowKey(char final) {
  switch (final) {
    case 'A':
      return oldKeyUp;
    case 'B':
      return oldKeyDown;
    case 'C':
      return oldKeyRight;
    case 'D':
      return oldKeyLeft;
    default:
      return terminalKeyOther;
  }
}

// "number" or "number;modifiers" before "~": the editing-pad keys.
int padKey(std::string_view parameters) {
  std::string_view number = parameters.substr(0, parameters.find(';'));
  if (number == "5") return oldKeyRollUp;
  if (number == "6") return oldKeyRollDown;
  return terminalKeyOther;
}

int controlSequenceKey(std::string_view parameters, char final) {
  if (final == '~') return padKey(parameters);
  if (final == 'R') {
    std::size_t separator = parameters.find(';');
    if (separator != std::string_view::npos && isDigits(parameters.substr(0, separator)) &&
        isDigits(parameters.substr(separator + 1)))
      return terminalKeyNone;
  }
  return isPlainOrModified(parameters) ? arrowKey(final) : terminalKeyOther;
}

TerminalKey escapeKey(std::string_view input, bool complete) {
  const TerminalKey esc{1, oldKeyEsc, 27};
  const TerminalKey waiting{};
  if (input.size() == 1) return complete ? esc : waiting;
  if (input[1] == 'O') {
    if (input.size() == 2) return complete ? TerminalKey{2, terminalKeyOther, 0} : waiting;
    return TerminalKey{3, arrowKey(input[2]), 0};
  }
  if (input[1] != '[') return esc;
  for (std::size_t j = 2; j < input.size(); ++j) {
    auto b = static_cast<unsigned char>(input[j]);
    if (b >= 0x40 && b <= 0x7E)
      return TerminalKey{static_cast<int>(j + 1),
                         controlSequenceKey(input.substr(2, j - 2), static_cast<char>(b)), 0};
    if (b < 0x20 || b > 0x7E) return esc;
  }
  return complete ? TerminalKey{static_cast<int>(input.size()), terminalKeyOther, 0} : waiting;
}

// A character typed in UTF-8 (from an input method, say) is one key outside the nine, which
// types its CP932 character.
TerminalKey utf8Key(std::string_view input, bool complete) {
  auto lead = static_cast<unsigned char>(input[0]);
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  std::size_t j = 1;
  while (j < length && j < input.size() && (static_cast<unsigned char>(input[j]) & 0xC0) == 0x80)
    ++j;
  if (j < length && j == input.size() && !complete) return TerminalKey{};
  int character = j == length ? cp932KeyCharacter(input.substr(0, j)) : 0;
  return TerminalKey{static_cast<int>(j), terminalKeyOther, character};
}

// A double-byte character typed in Shift-JIS, likewise: its second byte (ペ is 83 79) must
// not count as a letter of its own. The pair is the CP932 character as it is.
TerminalKey shiftJisKey(std::string_view input, bool complete) {
  if (input.size() == 1) return complete ? TerminalKey{1, terminalKeyOther, 0} : TerminalKey{};
  auto trail = static_cast<unsigned char>(input[1]);
  bool isTrail = (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC);
  if (!isTrail) return TerminalKey{1, terminalKeyOther, 0};
  return TerminalKey{2, terminalKeyOther, static_cast<unsigned char>(input[0]) << 8 | trail};
}

struct TerminalKeyboard : TypedAheadKeyboard {
  int fd = -1;
  bool shiftJis = false;
  // The bytes of a key whose sequence may still be arriving.
  std::string pending;
  TypedAheadKeys typed;

  // Files the whole keys at the start of pending; complete says no more bytes will come, so
  // a sequence cut short is decided with what is there.
  void fileWholeKeys(bool complete) {
    TypedAheadKeys::Clock::time_point now = TypedAheadKeys::Clock::now();
    while (!pending.empty()) {
      TerminalKey next = splitTerminalKey(pending, complete, shiftJis);
      if (next.length == 0) return;
      auto length = static_cast<std::size_t>(next.length);
      if (next.oldKey != terminalKeyNone)
        typed.arrive(next, std::string_view(pending).substr(0, length), now);
      pending.erase(0, length);
    }
  }

  // Reads what has arrived within the wait (-1: as long as it takes) and files its keys;
  // false when nothing came. A terminal that is gone ends the program: no key can come any
  // more.
  bool fill(int milliseconds) {
    if (!waitForTerminalInput(fd, milliseconds)) return false;
    char buffer[256];
    ssize_t n;
    do n = read(fd, buffer, sizeof buffer);
    while (n < 0 && errno == EINTR);
    if (n <= 0) exitProgram(1);
    pending.append(buffer, static_cast<std::size_t>(n));
    fileWholeKeys(false);
    return true;
  }

  TerminalKey take() override {
    // What came meanwhile is filed first, so a run of repeats is timed as it came, not as
    // the program got round to it.
    while (fill(0)) {
    }
    while (typed.empty()) {
      if (pending.empty())
        fill(-1);
      else if (!fill(sequenceWaitMilliseconds))
        fileWholeKeys(true);
    }
    return typed.take();
  }

  // What was typed ahead goes, and with it the rest of a key sequence that is arriving.
  void initialise() override {
    haveKey = false;
    while (fill(0)) {
    }
    while (!pending.empty() && fill(sequenceWaitMilliseconds)) {
    }
    pending.clear();
    typed.clear();
  }
};

TerminalKeyboard terminalKeyboard;

}  // namespace

TerminalKey splitTerminalKey(std::string_view input, bool complete, bool shiftJis) {
  auto b = static_cast<unsigned char>(input[0]);
  if (b == escape) return escapeKey(input, complete);
  if (b == '\r' || b == '\n') return TerminalKey{1, oldKeyReturn, '\r'};
  if (b == ' ') return TerminalKey{1, oldKeySpace, ' '};
  if (shiftJis) {
    if (isLeadByte(b)) return shiftJisKey(input, complete);
  } else if (b >= 0xC2 && b <= 0xF4) {
    return utf8Key(input, complete);
  }
  return TerminalKey{1, terminalKeyOther, b};
}

void installTerminalKeyboard(int fd, bool shiftJis) {
  terminalKeyboard.fd = fd;
  terminalKeyboard.shiftJis = shiftJis;
  setKeyboardDevice(&terminalKeyboard);
}
