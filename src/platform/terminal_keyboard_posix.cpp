#include "platform/terminal_keyboard.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/keyboard.h"
#include "platform/program_exit.h"
#include "platform/terminal.h"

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

// A character typed in UTF-8 (from an input method, say) is one key outside the nine.
TerminalKey multiByteKey(std::string_view input, bool complete) {
  auto lead = static_cast<unsigned char>(input[0]);
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  std::size_t j = 1;
  while (j < length && j < input.size() && (static_cast<unsigned char>(input[j]) & 0xC0) == 0x80)
    ++j;
  if (j < length && j == input.size() && !complete) return TerminalKey{};
  return TerminalKey{static_cast<int>(j), terminalKeyOther, 0};
}

struct TerminalKeyboard : KeyboardDevice {
  int fd = -1;
  std::string pending;
  bool haveKey = false;
  TerminalKey key;

  // Reads what has arrived within the wait (-1: as long as it takes); false when nothing
  // came. A terminal that is gone ends the program: no key can come any more.
  bool fill(int milliseconds) {
    if (!waitForTerminalInput(fd, milliseconds)) return false;
    char buffer[256];
    ssize_t n;
    do n = read(fd, buffer, sizeof buffer);
    while (n < 0 && errno == EINTR);
    if (n <= 0) exitProgram(1);
    pending.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  TerminalKey take() {
    for (;;) {
      if (pending.empty()) {
        fill(-1);
        continue;
      }
      TerminalKey next = splitTerminalKey(pending, false);
      if (next.length == 0) {
        if (fill(sequenceWaitMilliseconds)) continue;
        next = splitTerminalKey(pending, true);
      }
      pending.erase(0, static_cast<std::size_t>(next.length));
      if (next.oldKey != terminalKeyNone) return next;
    }
  }

  // What was typed ahead goes, and with it the rest of a key sequence that is arriving.
  void initialise() override {
    haveKey = false;
    for (;;) {
      while (fill(0)) {
      }
      TerminalKey next;
      while (!pending.empty() && (next = splitTerminalKey(pending, false)).length > 0)
        pending.erase(0, static_cast<std::size_t>(next.length));
      if (pending.empty() || !fill(sequenceWaitMilliseconds)) {
        pending.clear();
        return;
      }
    }
  }

  void waitForKey() override {
    if (!haveKey) key = take();
    haveKey = true;
  }

  void readKeyStates(std::uint8_t groups[16]) override {
    waitForKey();
    haveKey = false;
    for (int g = 0; g < 16; ++g) groups[g] = 0;
    if (key.oldKey >= 0) groups[key.oldKey / 8] = static_cast<std::uint8_t>(1 << (key.oldKey % 8));
  }

  int readCharacter() override {
    waitForKey();
    haveKey = false;
    return key.character;
  }
};

TerminalKeyboard terminalKeyboard;

}  // namespace

TerminalKey splitTerminalKey(std::string_view input, bool complete) {
  auto b = static_cast<unsigned char>(input[0]);
  if (b == escape) return escapeKey(input, complete);
  if (b == '\r' || b == '\n') return TerminalKey{1, oldKeyReturn, '\r'};
  if (b == ' ') return TerminalKey{1, oldKeySpace, ' '};
  if (b >= 0xC2 && b <= 0xF4) return multiByteKey(input, complete);
  return TerminalKey{1, terminalKeyOther, b};
}

void installTerminalKeyboard(int fd) {
  terminalKeyboard.fd = fd;
  setKeyboardDevice(&terminalKeyboard);
}
