#include "support/pty_runner.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view positionRequest = "\033[6n";

// How long a key waits at most for the program to be ready for it; after that it is sent anyway.
constexpr std::chrono::seconds readyTimeout{10};

// What the kernel says the program is doing, read from /proc: the blocking call it sleeps in
// and how often it has gone to sleep so far.
struct ProgramState {
  bool known = false;  // false when /proc could not be read (then the runner paces by time)
  bool gone = false;
  bool waitsForKey = false;    // in the terminal wait without a time limit
  bool waitsForChild = false;  // the shell it started has the terminal
  long sleeps = 0;
};

ProgramState programState(pid_t pid) {
  ProgramState state;
  std::string dir = "/proc/" + std::to_string(pid);
  std::ifstream status(dir + "/status");
  std::ifstream syscallFile(dir + "/syscall");
  if (!status || !syscallFile) return state;
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("State:", 0) == 0 && line.find("zombie") != std::string::npos) state.gone = true;
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
      state.sleeps = std::atol(line.c_str() + std::strlen("voluntary_ctxt_switches:"));
  }
  std::string call;
  std::getline(syscallFile, call);
  std::istringstream fields(call);
  std::string number, fds, count, timeout;
  fields >> number >> fds >> count >> timeout;
  state.known = !number.empty();
  long callNumber = std::atol(number.c_str());
  // The keyboard waits for a key with no time limit; the 50 ms look for the rest of an
  // escape sequence has one and is no place to send the next key.
  state.waitsForKey = callNumber == SYS_ppoll && timeout == "0x0";
  state.waitsForChild = callNumber == SYS_wait4;
  return state;
}

// The length of the key at the start of bytes: an escape sequence whole, else one byte.
std::size_t keyLength(std::string_view bytes) {
  if (bytes.size() < 2 || bytes[0] != '\033' || (bytes[1] != '[' && bytes[1] != 'O')) return 1;
  std::size_t j = 2;
  if (bytes[1] == '[')
    while (j < bytes.size() && bytes[j] >= 0x20 && bytes[j] <= 0x3F) ++j;
  return std::min(j + 1, bytes.size());
}

}  // namespace

PtyRunner::PtyRunner(const PtyOptions& options)
    : answerWide_(options.answerAmbiguousWide),
      pacedByProgram_(options.program.empty() && !options.typeAhead),
      keyInterval_(options.keyInterval) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(options.columns);
  size.ws_row = static_cast<unsigned short>(options.rows);
  child_ = forkpty(&master_, nullptr, nullptr, &size);
  if (child_ < 0) throw std::runtime_error("forkpty failed");
  if (child_ == 0) {
    if (chdir(options.workingDirectory.c_str()) != 0) _exit(126);
    setenv("HARUNIWA_DELAY_MS", "0", 1);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    for (const std::string& setting : options.environment) putenv(strdup(setting.c_str()));
    std::string program = options.program.empty() ? HARUNIWA_BINARY : options.program;
    std::vector<char*> argv{program.data()};
    for (const std::string& argument : options.arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
}

PtyRunner::~PtyRunner() {
  if (status_ < 0 && child_ > 0) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

// Reads what the program writes for up to wait, and answers its cursor-position requests
// as a terminal of the chosen kind would after the width probe.
bool PtyRunner::pump(std::chrono::milliseconds wait) {
  pollfd request{master_, POLLIN, 0};
  if (poll(&request, 1, static_cast<int>(wait.count())) <= 0) return false;
  char buffer[4096];
  ssize_t n = read(master_, buffer, sizeof buffer);
  if (n <= 0) return false;
  output_.append(buffer, static_cast<std::size_t>(n));
  std::size_t found;
  while ((found = output_.find(positionRequest, probesAnswered_)) != std::string::npos) {
    probesAnswered_ = found + positionRequest.size();
    std::string_view reply = answerWide_ ? "\033[1;3R" : "\033[1;2R";
    if (write(master_, reply.data(), reply.size()) < 0) break;
  }
  return true;
}

// Ready for the next key: the program has taken the previous one (it went to sleep again since
// it was sent) and waits for another, or a shell it started has the terminal, or it has ended.
// The runner is a person who waits for the screen, so the output it matches comes in the
// order of the keys.
void PtyRunner::waitUntilReady() {
  Clock::time_point until = Clock::now() + readyTimeout;
  while (Clock::now() < until) {
    ProgramState state = programState(child_);
    if (!state.known || state.gone || state.waitsForChild) return;
    if (state.waitsForKey && state.sleeps > sleepsWhenSent_) return;
    pump(std::chrono::milliseconds(2));
  }
}

void PtyRunner::sendKeys(std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t length = keyLength(bytes);
    if (pacedByProgram_) {
      waitUntilReady();
      sleepsWhenSent_ = programState(child_).sleeps;
    }
    if (write(master_, bytes.data(), length) < 0) return;
    bytes.remove_prefix(length);
    Clock::time_point until = Clock::now() + keyInterval_;
    for (Clock::time_point now = Clock::now(); now < until; now = Clock::now()) {
      // Measured once: a second look could lie past the end, and a negative wait is forever.
      pump(std::chrono::ceil<std::chrono::milliseconds>(until - now));
    }
  }
}

void PtyRunner::sendAtOnce(std::string_view bytes) {
  if (write(master_, bytes.data(), bytes.size()) < 0) return;
  pump(std::chrono::milliseconds(0));
}

bool PtyRunner::waitForText(std::string_view utf8, std::chrono::milliseconds timeout) {
  Clock::time_point until = Clock::now() + timeout;
  for (;;) {
    std::size_t found = output_.find(utf8, searchFrom_);
    if (found != std::string::npos) {
      searchFrom_ = found + utf8.size();
      return true;
    }
    if (Clock::now() >= until) return false;
    pump(std::chrono::milliseconds(10));
  }
}

int PtyRunner::waitForExit(std::chrono::milliseconds timeout) {
  Clock::time_point until = Clock::now() + timeout;
  while (status_ < 0) {
    pump(std::chrono::milliseconds(10));
    int raw;
    if (waitpid(child_, &raw, WNOHANG) == child_) {
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    } else if (Clock::now() >= until) {
      return -1;
    }
  }
  // What was written just before the end is still in the terminal.
  while (pump(std::chrono::milliseconds(0))) {
  }
  return status_;
}

void PtyRunner::sendSignal(int signalNumber) { kill(child_, signalNumber); }

void PtyRunner::resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(master_, TIOCSWINSZ, &size);
}

bool PtyRunner::echoOn() const {
  termios modes{};
  return tcgetattr(master_, &modes) == 0 && (modes.c_lflag & ECHO) != 0;
}

bool PtyRunner::canonicalOn() const {
  termios modes{};
  return tcgetattr(master_, &modes) == 0 && (modes.c_lflag & ICANON) != 0;
}

bool PtyRunner::cursorShownLast() const {
  std::size_t hidden = output_.rfind("\033[?25l");
  std::size_t shown = output_.rfind("\033[?25h");
  return shown != std::string::npos && (hidden == std::string::npos || shown > hidden);
}
