#include "platform/terminal_keyboard.h"

#include <io.h>
#include <windows.h>

#include <string>

#include "platform/keyboard.h"
#include "platform/program_exit.h"
#include "platform/terminal.h"

// The keyboard on the Windows console: its key events, one key each, told apart by the
// character they type or by the key itself (Wine's console gives Esc no character).

namespace {

// UTF-8 of one character below 65536; empty for half of a pair.
std::string utf8Of(wchar_t typed) {
  char utf8[4];
  int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, &typed, 1, utf8, sizeof utf8,
                                   nullptr, nullptr);
  return std::string(utf8, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// False for an event that is no key: a modifier pressed alone, an input method at work, the
// second half of a character beyond the first 65536.
bool keyOf(const KEY_EVENT_RECORD& event, TerminalKey& key) {
  wchar_t typed = event.uChar.UnicodeChar;
  key = TerminalKey{1, terminalKeyOther, 0};
  if (typed >= 0xDC00 && typed <= 0xDFFF) return false;
  WORD pressed = event.wVirtualKeyCode;
  if (typed == L'\r' || typed == L'\n' || pressed == VK_RETURN) {
    key = TerminalKey{1, oldKeyReturn, '\r'};
  } else if (typed == 0x1B || pressed == VK_ESCAPE) {
    key = TerminalKey{1, oldKeyEsc, 0x1B};
  } else if (typed == L' ' || pressed == VK_SPACE) {
    key = TerminalKey{1, oldKeySpace, ' '};
  } else if (typed != 0) {
    // A Japanese character from the input method is one key outside the nine, which types
    // its CP932 character.
    key.character = typed < 0x80 ? typed : cp932KeyCharacter(utf8Of(typed));
  } else {
    switch (pressed) {
      case VK_UP:
        key.oldKey = oldKeyUp;
        break;
      case VK_DOWN:
        key.oldKey = oldKeyDown;
        break;
      case VK_LEFT:
        key.oldKey = oldKeyLeft;
        break;
      case VK_RIGHT:
        key.oldKey = oldKeyRight;
        break;
      case VK_PRIOR:
        key.oldKey = oldKeyRollUp;
        break;
      case VK_NEXT:
        key.oldKey = oldKeyRollDown;
        break;
      case VK_SHIFT:
      case VK_CONTROL:
      case VK_MENU:
      case VK_CAPITAL:
      case VK_NUMLOCK:
      case VK_SCROLL:
      case VK_LWIN:
      case VK_RWIN:
      case VK_PROCESSKEY:
      case VK_KANJI:
      case VK_CONVERT:
      case VK_NONCONVERT:
        return false;
      default:
        break;
    }
  }
  return true;
}

struct ConsoleKeyboard : TypedAheadKeyboard {
  int fd = -1;
  TypedAheadKeys typed;

  HANDLE input() const { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

  // Reads the next key event that came within the wait (-1: as long as it takes) and files
  // its key; false when none came.
  bool fill(int milliseconds) {
    if (!waitForTerminalInput(fd, milliseconds)) return false;
    INPUT_RECORD record;
    DWORD count = 0;
    if (!ReadConsoleInputW(input(), &record, 1, &count)) exitProgram(1);
    TerminalKey next;
    if (count == 1 && record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
        keyOf(record.Event.KeyEvent, next)) {
      // A held key repeats the same event: the key and its character tell the run.
      const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
      std::string identity = std::to_string(event.wVirtualKeyCode) + ":" +
                             std::to_string(static_cast<unsigned>(event.uChar.UnicodeChar));
      typed.arrive(next, identity, TypedAheadKeys::Clock::now());
    }
    return true;
  }

  TerminalKey take() override {
    // What came meanwhile is filed first, so a run of repeats is timed as it came, not as
    // the program got round to it.
    while (fill(0)) {
    }
    while (typed.empty()) fill(-1);
    return typed.take();
  }

  // The console keeps whole events, so what was typed ahead goes whole.
  void initialise() override {
    haveKey = false;
    FlushConsoleInputBuffer(input());
    typed.clear();
  }
};

ConsoleKeyboard consoleKeyboard;

}  // namespace

// The console gives every key as a UTF-16 character, whatever the code page.
void installTerminalKeyboard(int fd, bool) {
  consoleKeyboard.fd = fd;
  setKeyboardDevice(&consoleKeyboard);
}
