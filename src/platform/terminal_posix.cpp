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
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/console_stream.h"
#include "platform/locale_messages.h"
#include "platform/program_exit.h"
#include "platform/replacing_file.h"
#include "platform/screen_translation.h"
#include "platform/terminal_keyboard.h"
#include "platform/text_encoding.h"
#include "platform/write_all.h"

namespace {

termios savedModes;
bool haveSavedModes = false;
TerminalTraits traits;
// Lines for standard error once the shell's screen is back, so that they stay readable.
std::string messagesForTheShell;
// The program has the terminal (not the shell of the command interpreter, not the end).
volatile sig_atomic_t terminalTaken = 0;

// A resize is let through only while the program waits (the mask of the waits), so one that
// comes between a look at the size and the wait still wakes the wait.
sigset_t waitMask;
volatile sig_atomic_t resizeNoticed = 0;
// The program draws on the terminal's alternate screen, so the shell's screen comes back as
// it was at every end. The old screen has 25 rows: a line feed on row 25 scrolls rows 1 to 25
// even on a taller terminal.
constexpr char alternateScreen[] = "\033[?1049h";
constexpr char margins[] = "\033[1;25r";
constexpr char restoreSequence[] = "\033[r\033[?25h\033[m\033[?1049l";

// Safe inside a signal handler.
void writeOut(const char* bytes, std::size_t length) { writeAll(STDOUT_FILENO, bytes, length); }

void writeOut(std::string_view text) { writeOut(text.data(), text.size()); }

// Safe inside a signal handler.
void restoreTerminal() {
  if (!terminalTaken) return;
  terminalTaken = 0;
  if (haveSavedModes) tcsetattr(STDIN_FILENO, TCSADRAIN, &savedModes);
  writeOut(restoreSequence, sizeof restoreSequence - 1);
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
  writeOut(alternateScreen, sizeof alternateScreen - 1);
  writeOut(margins, sizeof margins - 1);
  terminalTaken = 1;
}

// Safe inside a signal handler.
void raiseAsByDefault(int signalNumber) {
  signal(signalNumber, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signalNumber);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signalNumber);
}

void endOnSignal(int signalNumber) {
  int savedErrno = errno;
  restoreTerminal();
  removePendingReplacements();
  raiseAsByDefault(signalNumber);
  errno = savedErrno;
}

void noteResize(int) { resizeNoticed = 1; }

// A stop from outside (kill -TSTP; Ctrl-Z is a key like any other) gives the terminal back
// while the program stands; on continuing it takes it again, and the next wait draws the
// screen again as the resize does. While the shell of [3] runs the terminal is the shell's.
void stopOnSignal(int signalNumber) {
  int savedErrno = errno;
  bool hadTerminal = terminalTaken;
  restoreTerminal();
  raiseAsByDefault(signalNumber);
  // Continued.
  struct sigaction action {};
  action.sa_handler = stopOnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(signalNumber, &action, nullptr);
  if (hadTerminal) {
    takeTerminal();
    resizeNoticed = 1;
  }
  errno = savedErrno;
}

void installSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = endOnSignal;
  sigemptyset(&action.sa_mask);
  // The crash signals too: a crash must not leave the terminal raw with the cursor hidden.
  for (int signalNumber :
       {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
    sigaction(signalNumber, &action, nullptr);
  action.sa_handler = stopOnSignal;
  sigaction(SIGTSTP, &action, nullptr);
  action.sa_handler = noteResize;
  sigaction(SIGWINCH, &action, nullptr);
}

void watchForResize() {
  sigset_t resize;
  sigemptyset(&resize);
  sigaddset(&resize, SIGWINCH);
  sigprocmask(SIG_BLOCK, &resize, &waitMask);
  sigdelset(&waitMask, SIGWINCH);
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
  return ppoll(&request, 1, milliseconds < 0 ? nullptr : &limit, &waitMask);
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
  writeOut(margins, sizeof margins - 1);
  repaintTranslatedScreen();
}

void clearAfterRequest() {
  if (askUntilLargeEnough()) writeOut("\033[H\033[2J");
}

// Japanese text goes out in the terminal's encoding.
std::string inTerminalEncoding(std::string_view cp932) {
  return traits.shiftJis ? std::string(cp932) : cp932ToUtf8(cp932);
}

bool isUsableTerminal() {
  const char* term = std::getenv("TERM");
  return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1 && term != nullptr &&
         *term != '\0' && std::strcmp(term, "dumb") != 0;
}

// Where no full screen can be drawn, nothing is: a word on standard error and status 1.
void refuseWithoutTerminal() {
  std::string message = messagesInJapanese()
                            ? inLocaleEncoding("haruniwa: 端末から起動してください\n")
                            : std::string("haruniwa: please start it in a terminal\n");
  writeAll(STDERR_FILENO, message.data(), message.size());
  std::exit(1);
}

void endSessionAndRepeatMessages() {
  endTerminalSession();
  std::string message = inTerminalEncoding(messagesForTheShell);
  writeAll(STDERR_FILENO, message.data(), message.size());
  messagesForTheShell.clear();
}

}  // namespace

void startTerminalSession() {
  std::setlocale(LC_CTYPE, "");
  traits.shiftJis = isShiftJisCodeset(nl_langinfo(CODESET));
  if (!isUsableTerminal()) refuseWithoutTerminal();
  const char* noColour = std::getenv("NO_COLOR");
  traits.noColour = noColour != nullptr && *noColour != '\0';
  haveSavedModes = tcgetattr(STDIN_FILENO, &savedModes) == 0;
  watchForResize();
  installSignalHandlers();
  setExitCleanup([](int) { endSessionAndRepeatMessages(); });
  takeTerminal();
  if (!traits.shiftJis) traits.ambiguousWide = drawsAmbiguousWide();
  clearAfterRequest();
  installScreenTranslation(STDOUT_FILENO, traits);
  installTerminalKeyboard(STDIN_FILENO, traits.shiftJis);
}

void endTerminalSession() { restoreTerminal(); }

void resumeTerminalSession() {
  takeTerminal();
  forgetResize();
  clearAfterRequest();
}

void repeatForTheShell(const char* file, std::string_view cp932Reason) {
  messagesForTheShell.append("haruniwa: ").append(file).append(": ").append(cp932Reason);
  messagesForTheShell.push_back('\n');
}

void repeatScreenForTheShell(const char* file) {
  for (const std::string& row : translatedScreenRows()) repeatForTheShell(file, row);
}

bool waitForTerminalInput(int fd, int milliseconds) {
  for (;;) {
    if (resizeNoticed) fitScreenAfterResize();
    int ready = waitForInput(fd, milliseconds);
    if (ready < 0 && errno == EINTR) continue;
    return ready > 0;
  }
}
