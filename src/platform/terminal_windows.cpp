#include "platform/terminal.h"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console_stream.h"
#include "platform/keyboard.h"
#include "platform/locale_messages.h"
#include "platform/program_exit.h"
#include "platform/replacing_file.h"
#include "platform/screen_grid.h"
#include "platform/screen_sink.h"
#include "platform/terminal_keyboard.h"
#include "platform/text_encoding.h"

// The Windows console, drawn through its own interface (cells, colours and the cursor put in
// place) rather than with escape sequences, which not every console reads: the screen is the
// cell grid the stream builds, and each flush writes the cells that changed.

namespace {

HANDLE input = INVALID_HANDLE_VALUE;
HANDLE output = INVALID_HANDLE_VALUE;

// The console as the program found it, given back at every end and while the command
// interpreter runs.
struct SavedConsole {
  DWORD inputMode = 0;
  DWORD outputMode = 0;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  CONSOLE_CURSOR_INFO cursor{};
  std::vector<CHAR_INFO> cells;  // what the window showed
};
SavedConsole saved;

// The end handler runs on a thread of its own: drawing and giving the console back never
// interleave.
CRITICAL_SECTION consoleLock;
volatile LONG consoleTaken = 0;
// Started by a double click: the window closes when the program ends.
bool aloneInConsole = false;
bool noColour = false;
// What repeatForTheShell keeps for the end, CP932.
std::string messagesForTheShell;

// The old screen's top-left corner in the console's buffer: the window's.
COORD origin{0, 0};

SHORT windowColumns(const CONSOLE_SCREEN_BUFFER_INFO& info) {
  return static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1);
}

SHORT windowRows(const CONSOLE_SCREEN_BUFFER_INFO& info) {
  return static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1);
}

// The old colours on the console's own. White is the console's own text colour, except in
// reverse, where the old screen showed a white block; the console cannot blink, so a blinking
// character is bright instead.
WORD consoleAttribute(const CellAttribute& attribute) {
  WORD own = saved.info.wAttributes;
  WORD ownText = own & 0x0F;
  WORD ownBackground = (own >> 4) & 0x0F;
  int index = attribute.colour - 30;
  if (noColour) {
    if (attribute.colourlessAs != 0) index = attribute.colourlessAs - 30;
    // The highlight and the selected items are magenta, the markers and pointers yellow: they
    // alone stand out, in reverse and bright; the coloured blocks and texts around are plain.
    bool marked = index == 5 || index == 3;
    WORD text = marked ? ownBackground | FOREGROUND_INTENSITY : ownText;
    WORD background = marked ? ownText : ownBackground;
    if (attribute.blink) text |= FOREGROUND_INTENSITY;
    return static_cast<WORD>(text | (background << 4));
  }
  WORD colour =
      static_cast<WORD>(((index & 1) ? FOREGROUND_RED : 0) | ((index & 2) ? FOREGROUND_GREEN : 0) |
                        ((index & 4) ? FOREGROUND_BLUE : 0));
  WORD text = attribute.reverse ? ownBackground : (index == 7 ? ownText : colour);
  WORD background = attribute.reverse ? colour : ownBackground;
  if (attribute.blink) {
    if (attribute.reverse)
      background |= FOREGROUND_INTENSITY;
    else
      text |= FOREGROUND_INTENSITY;
  }
  return static_cast<WORD>(text | (background << 4));
}

wchar_t wideCharacter(const std::string& utf8) {
  wchar_t wide[2] = {L'?', 0};
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide, 2);
  return wide[0];
}

using ConsoleCells = std::vector<CHAR_INFO>;

// Wine's console writes every cell into the terminal it runs in, a trailing cell's character
// too: there the trailing cell holds a zero-width space, so the character shows once and every
// later cell keeps its column; after a character of ambiguous width, which terminals mostly
// draw one column wide, it holds a space, as the screen translation pads on Linux.
wchar_t trailingCharacter(const ScreenCell& cell, wchar_t leading) {
  static const bool everyCellDrawn =
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  if (!everyCellDrawn) return leading;
  return cell.ambiguous ? L' ' : L'\u200B';
}

// The grid as console cells, 80 x 25: a double-byte character is its leading and trailing
// cell; bytes that are no CP932 character show as "?" in each of their columns.
void fillCells(const ScreenGrid& grid, ConsoleCells& cells) {
  cells.assign(consoleColumns * consoleRows, CHAR_INFO{});
  for (int row = 1; row <= consoleRows; ++row)
    for (int column = 1; column <= consoleColumns; ++column) {
      const ScreenCell& cell = grid.cell(column, row);
      if (cell.bytes.empty()) continue;
      CHAR_INFO* at = &cells[(row - 1) * consoleColumns + column - 1];
      WORD attribute = consoleAttribute(cell.attribute);
      if (cell.utf8.empty()) {
        for (int half = 0; half < cell.width; ++half) {
          at[half].Char.UnicodeChar = L'?';
          at[half].Attributes = attribute;
        }
        continue;
      }
      at[0].Char.UnicodeChar = wideCharacter(cell.utf8);
      at[0].Attributes = attribute;
      if (cell.width == 2) {
        at[0].Attributes |= COMMON_LVB_LEADING_BYTE;
        at[1].Char.UnicodeChar = trailingCharacter(cell, at[0].Char.UnicodeChar);
        at[1].Attributes = attribute | COMMON_LVB_TRAILING_BYTE;
      }
    }
}

bool sameCell(const CHAR_INFO& a, const CHAR_INFO& b) {
  return a.Char.UnicodeChar == b.Char.UnicodeChar && a.Attributes == b.Attributes;
}

// Writes the cells of each row from its first change to its last, never half a double-byte
// character; shown is what the console holds afterwards. An empty shown writes everything.
void writeChangedCells(const ConsoleCells& cells, ConsoleCells& shown, SHORT columns, SHORT rows) {
  bool whole = shown.size() != cells.size();
  for (SHORT row = 0; row < consoleRows && row < rows; ++row) {
    const CHAR_INFO* line = &cells[row * consoleColumns];
    SHORT first = 0;
    SHORT last = static_cast<SHORT>(std::min<int>(consoleColumns, columns) - 1);
    if (!whole) {
      const CHAR_INFO* before = &shown[row * consoleColumns];
      while (first <= last && sameCell(line[first], before[first])) ++first;
      while (last >= first && sameCell(line[last], before[last])) --last;
      if (first > last) continue;
      if (first > 0 && (line[first].Attributes & COMMON_LVB_TRAILING_BYTE)) --first;
      if (last + 1 < columns && last + 1 < consoleColumns &&
          (line[last].Attributes & COMMON_LVB_LEADING_BYTE))
        ++last;
    }
    SMALL_RECT region{static_cast<SHORT>(origin.X + first), static_cast<SHORT>(origin.Y + row),
                      static_cast<SHORT>(origin.X + last), static_cast<SHORT>(origin.Y + row)};
    WriteConsoleOutputW(output, cells.data(), COORD{consoleColumns, consoleRows}, COORD{first, row},
                        &region);
  }
  shown = cells;
}

void placeCursor(const ConsoleState& state) {
  // One past the last column is where the next character wraps from; the console gets there
  // from the last column too.
  SHORT column = static_cast<SHORT>(std::min(state.column, consoleColumns) - 1);
  SetConsoleCursorPosition(output, COORD{static_cast<SHORT>(origin.X + column),
                                         static_cast<SHORT>(origin.Y + state.row - 1)});
  CONSOLE_CURSOR_INFO cursor = saved.cursor;
  // A size the console did not tell is refused: the usual one instead.
  if (cursor.dwSize == 0) cursor.dwSize = 25;
  cursor.bVisible = state.cursorHidden ? FALSE : TRUE;
  SetConsoleCursorInfo(output, &cursor);
}

struct ConsoleScreen : ScreenSink {
  ScreenGrid grid;
  std::vector<ConsoleEvent> events;
  ConsoleCells cells;
  ConsoleCells shown;  // empty: the console's cells are not known, all are written

  void consume(std::string_view stream) override {
    events.clear();
    grid.read(stream, events);
    draw();
  }

  void draw() {
    EnterCriticalSection(&consoleLock);
    if (consoleTaken) {
      CONSOLE_SCREEN_BUFFER_INFO info;
      GetConsoleScreenBufferInfo(output, &info);
      fillCells(grid, cells);
      writeChangedCells(cells, shown, windowColumns(info), windowRows(info));
      placeCursor(grid.state());
    }
    LeaveCriticalSection(&consoleLock);
  }

  void repaint() {
    shown.clear();
    draw();
  }
};

ConsoleScreen consoleScreen;

void saveConsole() {
  GetConsoleMode(input, &saved.inputMode);
  GetConsoleMode(output, &saved.outputMode);
  GetConsoleScreenBufferInfo(output, &saved.info);
  GetConsoleCursorInfo(output, &saved.cursor);
  SMALL_RECT region = saved.info.srWindow;
  COORD size{windowColumns(saved.info), windowRows(saved.info)};
  saved.cells.assign(static_cast<std::size_t>(size.X) * size.Y, CHAR_INFO{});
  if (!ReadConsoleOutputW(output, saved.cells.data(), size, COORD{0, 0}, &region))
    saved.cells.clear();
  origin = COORD{saved.info.srWindow.Left, saved.info.srWindow.Top};
}

// Safe on the end handler's thread.
void restoreConsole() {
  EnterCriticalSection(&consoleLock);
  if (consoleTaken) {
    consoleTaken = 0;
    SetConsoleMode(input, saved.inputMode);
    SetConsoleMode(output, saved.outputMode);
    if (!saved.cells.empty()) {
      SMALL_RECT region = saved.info.srWindow;
      WriteConsoleOutputW(output, saved.cells.data(),
                          COORD{windowColumns(saved.info), windowRows(saved.info)}, COORD{0, 0},
                          &region);
    }
    SetConsoleTextAttribute(output, saved.info.wAttributes);
    SetConsoleCursorInfo(output, &saved.cursor);
    SetConsoleCursorPosition(output, saved.info.dwCursorPosition);
  }
  LeaveCriticalSection(&consoleLock);
}

// Keys arrive as key events, whole; Ctrl+C still ends the program through the end handler.
void takeConsole() {
  saveConsole();
  DWORD mode = saved.inputMode;
  mode &= ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT |
                              ENABLE_VIRTUAL_TERMINAL_INPUT);
  mode |= ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT;
  SetConsoleMode(input, mode);
  consoleTaken = 1;
}

// Ctrl+C, Ctrl+Break and closing the window end the program as the signals do on Linux: the
// console given back and no temporary file left. While the command interpreter has the
// console, Ctrl+C and Ctrl+Break are its own.
BOOL WINAPI endOnConsoleEvent(DWORD event) {
  if ((event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) && !consoleTaken) return TRUE;
  restoreConsole();
  removePendingReplacements();
  ExitProcess(STATUS_CONTROL_C_EXIT);
}

LONG WINAPI restoreOnCrash(EXCEPTION_POINTERS*) {
  restoreConsole();
  removePendingReplacements();
  return EXCEPTION_CONTINUE_SEARCH;
}

void restoreOnTerminate() {
  restoreConsole();
  removePendingReplacements();
  std::abort();
}

bool screenIsLargeEnough(CONSOLE_SCREEN_BUFFER_INFO& info) {
  if (!GetConsoleScreenBufferInfo(output, &info)) return true;
  return windowColumns(info) >= consoleColumns && windowRows(info) >= consoleRows;
}

void askForLargerScreen(const CONSOLE_SCREEN_BUFFER_INFO& info) {
  char now[64];
  std::snprintf(now, sizeof now, "(%d x %d)\n", windowColumns(info), windowRows(info));
  std::string stream = "\033[2J" + utf8ToCp932("画面を 80 桁 × 25 行以上に広げて下さい。\n") +
                       "Please make the window at least 80 columns by 25 rows. " + now;
  ScreenGrid request;
  std::vector<ConsoleEvent> events;
  request.read(stream, events);
  ConsoleCells cells;
  ConsoleCells unknown;
  fillCells(request, cells);
  origin = COORD{info.srWindow.Left, info.srWindow.Top};
  writeChangedCells(cells, unknown, windowColumns(info), windowRows(info));
}

// Waits for the window to be large enough; what is typed meanwhile is no answer to anything
// (the screen it would answer is not on view).
void askUntilLargeEnough() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (screenIsLargeEnough(info)) return;
  askForLargerScreen(info);
  COORD shown{windowColumns(info), windowRows(info)};
  while (!screenIsLargeEnough(info)) {
    if (windowColumns(info) != shown.X || windowRows(info) != shown.Y) {
      shown = COORD{windowColumns(info), windowRows(info)};
      askForLargerScreen(info);
    }
    // A window made taller within its buffer tells no one: the size is looked at again after
    // a while even when nothing came.
    if (WaitForSingleObject(input, 250) != WAIT_OBJECT_0) continue;
    INPUT_RECORD record;
    DWORD count = 0;
    if (!ReadConsoleInputW(input, &record, 1, &count)) exitProgram(1);
  }
}

// A resize may move the window in the buffer or clip it: whatever it did, the screen is drawn
// again where the window now is.
void fitScreenAfterResize() {
  askUntilLargeEnough();
  CONSOLE_SCREEN_BUFFER_INFO info;
  GetConsoleScreenBufferInfo(output, &info);
  origin = COORD{info.srWindow.Left, info.srWindow.Top};
  consoleScreen.repaint();
}

// Started by a double click, the window closes as soon as the program ends: a fatal message
// waits for a key so it can be read.
void endOnExit(int status) {
  if (status != 0 && aloneInConsole && consoleTaken) {
    screenWrite("\n");
    screenWrite(utf8ToCp932("（何かキーを押すとウィンドウを閉じます）").c_str());
    screenFlush();
    keyboardDevice().initialise();
    keyboardDevice().waitForKey();
  }
  endTerminalSession();
  // In UTF-16 to a console, whatever its code page; as they are to a file.
  HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode;
  if (GetConsoleMode(errors, &mode)) {
    std::string utf8 = cp932ToUtf8(messagesForTheShell);
    std::wstring wide(utf8.size(), L'\0');
    int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                     wide.data(), static_cast<int>(wide.size()));
    DWORD written;
    WriteConsoleW(errors, wide.data(), static_cast<DWORD>(length > 0 ? length : 0), &written,
                  nullptr);
  } else {
    std::fputs(messagesForTheShell.c_str(), stderr);
  }
  messagesForTheShell.clear();
}

}  // namespace

void startTerminalSession() {
  input = GetStdHandle(STD_INPUT_HANDLE);
  output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode;
  if (!GetConsoleMode(input, &mode) || !GetConsoleMode(output, &mode)) {
    // Where no full screen can be drawn, nothing is: a word on standard error and status 1.
    std::fputs(messagesInJapanese()
                   ? inLocaleEncoding("haruniwa: コンソールから起動してください\n").c_str()
                   : "haruniwa: please start it in a console window\n",
               stderr);
    std::exit(1);
  }
  const char* noColourSetting = std::getenv("NO_COLOR");
  noColour = noColourSetting != nullptr && *noColourSetting != '\0';
  InitializeCriticalSection(&consoleLock);
  installTerminalKeyboard(_fileno(stdin), false);
  DWORD processes[2];
  aloneInConsole = GetConsoleProcessList(processes, 2) == 1;
  SetConsoleCtrlHandler(endOnConsoleEvent, TRUE);
  SetUnhandledExceptionFilter(restoreOnCrash);
  std::set_terminate(restoreOnTerminate);
  setExitCleanup(endOnExit);
  takeConsole();
  askUntilLargeEnough();
  CONSOLE_SCREEN_BUFFER_INFO info;
  GetConsoleScreenBufferInfo(output, &info);
  origin = COORD{info.srWindow.Left, info.srWindow.Top};
  setScreenSink(&consoleScreen);
}

void endTerminalSession() { restoreConsole(); }

void resumeTerminalSession() {
  takeConsole();
  fitScreenAfterResize();
}

void repeatForTheShell(const char* file, std::string_view cp932Reason) {
  messagesForTheShell.append("haruniwa: ").append(file).append(": ").append(cp932Reason);
  messagesForTheShell.push_back('\n');
}

void repeatScreenForTheShell(const char* file) {
  for (const std::string& row : consoleScreen.grid.textRows()) repeatForTheShell(file, row);
}

bool waitForTerminalInput(int fd, int milliseconds) {
  HANDLE from = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  ULONGLONG deadline =
      GetTickCount64() + static_cast<ULONGLONG>(milliseconds < 0 ? 0 : milliseconds);
  for (;;) {
    INPUT_RECORD record;
    DWORD count = 0;
    while (PeekConsoleInputW(from, &record, 1, &count) && count == 1) {
      if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return true;
      ReadConsoleInputW(from, &record, 1, &count);
      if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) fitScreenAfterResize();
    }
    DWORD wait = INFINITE;
    if (milliseconds >= 0) {
      ULONGLONG now = GetTickCount64();
      if (now >= deadline) return false;
      wait = static_cast<DWORD>(deadline - now);
    }
    DWORD woken = WaitForSingleObject(from, wait);
    if (woken == WAIT_TIMEOUT) return false;
    if (woken != WAIT_OBJECT_0) exitProgram(1);
  }
}
