#include "platform/terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/console_stream.h"
#include "platform/program_exit.h"
#include "platform/replacing_file.h"
#include "platform/screen_translation.h"
#include "platform/terminal_keyboard.h"
#include "platform/text_encoding.h"
#include "platform/write_all.h"

namespace {

termios savedModes;
bool haveSavedModes = false;
bool outputIsTerminal = false;
TerminalTraits traits;
// The program has the terminal (not the shell of the command interpreter, not the end).
volatile sig_atomic_t terminalTaken = 0;

// A resize is let through only while the program waits (the mask of the waits), so one that
// comes between a look at the size and the wait still wakes the wait.
bool watchingResize = false;
sigset_t waitMask;
volatile sig_atomic_t resizeNoticed = 0;
// The request to enlarge the terminal is on the screen in place of the program's.
volatile sig_atomic_t requestShown = 0;
constexpr int requestRows = 2;

// The old screen has 25 rows: a line feed on row 25 scrolls rows 1 to 25 even on a taller
// terminal. Giving the margins back moves the cursor, hence the save and restore around it.
constexpr char takeSequence[] = "\033[1;25r";
constexpr char restoreSequence[] = "\0337\033[r\0338\033[?25h\033[m";

// Safe inside a signal handler.
void writeOut(const char* bytes, std::size_t length) { writeAll(STDOUT_FILENO, bytes, length); }

void writeOut(std::string_view text) { writeOut(text.data(), text.size()); }

// Safe inside a signal handler.
void restoreTerminal() {
  if (!terminalTaken) return;
  terminalTaken = 0;
  if (haveSavedModes) tcsetattr(STDIN_FILENO, TCSADRAIN, &savedModes);
  if (outputIsTerminal) writeOut(restoreSequence, sizeof restoreSequence - 1);
}

void takeTerminal() {
  if (haveSavedModes) {
    termios raw = savedModes;
    // Ctrl-C still interrupts; Ctrl-S, Ctrl-Q and Ctrl-Z are keys like any other, because
    // a stopped or suspended screen would not come back as it was.
    raw.c_lflag &= ~(ICANON | ECHO);
    raw.c_iflag &= ~IXON;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;
    tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
  }
  if (outputIsTerminal) writeOut(takeSequence, sizeof takeSequence - 1);
  terminalTaken = 1;
}

// The shell's prompt goes on a line of its own under what the screen shows, not into the
// middle of a menu. Safe inside a signal handler.
void leaveBelowTheScreen() {
  int rows = requestShown ? requestRows : translatedRowsInUse();
  if (rows == 0) {
    writeOut("\033[H");
    return;
  }
  char move[16] = "\033[";
  std::size_t length = 2;
  if (rows >= 10) move[length++] = static_cast<char>('0' + rows / 10);
  move[length++] = static_cast<char>('0' + rows % 10);
  for (char c : {';', '1', 'H', '\r', '\n'}) move[length++] = c;
  writeOut(move, length);
}

void endOnSignal(int signalNumber) {
  int savedErrno = errno;
  bool hadTerminal = terminalTaken;
  restoreTerminal();
  if (hadTerminal && outputIsTerminal) leaveBelowTheScreen();
  removePendingReplacements();
  signal(signalNumber, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signalNumber);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signalNumber);
  errno = savedErrno;
}

void noteResize(int) { resizeNoticed = 1; }

void installSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = endOnSignal;
  sigemptyset(&action.sa_mask);
  // The crash signals too: a crash must not leave the terminal raw with the cursor hidden.
  for (int signalNumber :
       {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
    sigaction(signalNumber, &action, nullptr);
  action.sa_handler = noteResize;
  sigaction(SIGWINCH, &action, nullptr);
}

void watchForResize() {
  sigset_t resize;
  sigemptyset(&resize);
  sigaddset(&resize, SIGWINCH);
  sigprocmask(SIG_BLOCK, &resize, &waitMask);
  sigdelset(&waitMask, SIGWINCH);
  watchingResize = true;
}

// A resize while the shell ran is answered by the size check that follows it.
void forgetResize() {
  sigset_t resize;
  sigemptyset(&resize);
  sigaddset(&resize, SIGWINCH);
  timespec none{0, 0};
  while (sigtimedwait(&resize, nullptr, &none) == SIGWINCH) {
  }
  resizeNoticed = 0;
}

// As poll, but a resize wakes it (-1 with EINTR).
int waitForInput(int fd, int milliseconds) {
  pollfd request{fd, POLLIN, 0};
  timespec limit{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  return ppoll(&request, 1, milliseconds < 0 ? nullptr : &limit,
               watchingResize ? &waitMask : nullptr);
}

// The column the terminal reports for the cursor, 0 when it does not answer in time.
int reportedColumn() {
  writeOut("\033[6n");
  std::string reply;
  while (reply.find('R') == std::string::npos) {
    pollfd request{STDIN_FILENO, POLLIN, 0};
    if (poll(&request, 1, 200) <= 0) return 0;
    char buffer[32];
    ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) return 0;
    reply.append(buffer, static_cast<std::size_t>(n));
  }
  int row = 0;
  int column = 0;
  std::size_t start = reply.rfind("\033[", reply.find('R'));
  if (start == std::string::npos ||
      std::sscanf(reply.c_str() + start, "\033[%d;%dR", &row, &column) != 2)
    return 0;
  return column;
}

// As careful editors do: draw an arrow at the left edge and ask where the cursor went.
bool drawsAmbiguousWide() {
  writeOut("\r\xE2\x86\x92");  // → in UTF-8
  bool wide = reportedColumn() == 3;
  writeOut("\r\033[2K");
  return wide;
}

bool screenIsLargeEnough(winsize& size) {
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
    return true;
  return size.ws_col >= consoleColumns && size.ws_row >= consoleRows;
}

void askForLargerScreen(const winsize& size) {
  char now[64];
  std::snprintf(now, sizeof now, "(%d x %d)\n", size.ws_col, size.ws_row);
  std::string stream = "\033[2J" + utf8ToCp932("画面を 80 桁 × 25 行以上に広げて下さい。\n") +
                       "Please make the terminal at least 80 columns by 25 rows. " + now;
  ConsoleState state;
  std::string out;
  translateConsoleStream(stream, state, traits, out);
  requestShown = 1;
  writeOut(out);
}

// Waits for the screen to be large enough; what is typed meanwhile is no answer to anything
// (the screen it would answer is not on view). True when the request had to be shown: the
// screen then shows it.
bool askUntilLargeEnough() {
  winsize size{};
  resizeNoticed = 0;
  if (screenIsLargeEnough(size)) return false;
  winsize shown = size;
  askForLargerScreen(shown);
  while (!screenIsLargeEnough(size)) {
    if (size.ws_col != shown.ws_col || size.ws_row != shown.ws_row) {
      shown = size;
      askForLargerScreen(shown);
    }
    resizeNoticed = 0;
    if (waitForInput(STDIN_FILENO, -1) > 0) {
      char discarded[64];
      if (read(STDIN_FILENO, discarded, sizeof discarded) <= 0) exitProgram(1);
    }
  }
  return true;
}

// A resize may clip the screen, scroll it or give the margins back: whatever it did, the
// screen is drawn again once it is large enough.
void fitScreenAfterResize() {
  askUntilLargeEnough();
  writeOut(takeSequence, sizeof takeSequence - 1);
  repaintTranslatedScreen();
  requestShown = 0;
}

void clearAfterRequest() {
  if (!askUntilLargeEnough()) return;
  writeOut("\033[H\033[2J");
  requestShown = 0;
}

}  // namespace

void startTerminalSession() {
  std::setlocale(LC_CTYPE, "");
  traits.shiftJis = isShiftJisCodeset(nl_langinfo(CODESET));
  outputIsTerminal = isatty(STDOUT_FILENO) == 1;
  haveSavedModes = isatty(STDIN_FILENO) == 1 && tcgetattr(STDIN_FILENO, &savedModes) == 0;
  if (haveSavedModes && outputIsTerminal) watchForResize();
  installSignalHandlers();
  setExitCleanup([](int) { endTerminalSession(); });
  takeTerminal();
  if (haveSavedModes && outputIsTerminal) {
    if (!traits.shiftJis) traits.ambiguousWide = drawsAmbiguousWide();
    clearAfterRequest();
  }
  installScreenTranslation(STDOUT_FILENO, traits);
  installTerminalKeyboard(STDIN_FILENO);
}

void endTerminalSession() { restoreTerminal(); }

void resumeTerminalSession() {
  takeTerminal();
  if (!watchingResize) return;
  forgetResize();
  clearAfterRequest();
}

bool waitForTerminalInput(int fd, int milliseconds) {
  for (;;) {
    if (resizeNoticed) fitScreenAfterResize();
    int ready = waitForInput(fd, milliseconds);
    if (ready < 0 && errno == EINTR) continue;
    return ready > 0;
  }
}
