/*
 * Drives a program in a detached tmux session by composing tmux command lines, which run() passes
 * to the shell and whose output it returns. The constructor starts the server on a socket inside
 * the test's folder, and the other methods address its one session, "visit". Nothing signals that
 * the program has finished drawing, so the wait methods take repeated captures until one matches
 * or the time is up.
 */
#include "support/tmux_terminal.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds keyInterval{40};
constexpr std::chrono::milliseconds lookInterval{20};

// A word the shell passes through untouched.
std::string quoted(std::string_view text) {
  // Inside single quotes only the quote itself is special, so it closes the string, adds an
  // escaped quote and opens it again: it's becomes 'it'\''s'.
  std::string out = "'";
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

}  // namespace

TmuxTerminal::TmuxTerminal(const std::string& folder, const std::string& commandLine, int columns,
                           int rows)
    : socket_(folder + "/.tmux") {
  // LC_ALL and LC_CTYPE are removed because either would override LANG. The value holds several
  // words, so the command line must use $HARUNIWA without quotes for the shell to split it into
  // env, its settings and the program.
  std::string program =
      std::string("env -u LC_ALL -u LC_CTYPE LANG=C.UTF-8 HARUNIWA_DELAY_MS=0 ") + HARUNIWA_BINARY;
  std::string line = "HARUNIWA=" + quoted(program) + "; " + commandLine;
  // The line is the plain shell's, whatever shell the one who runs the tests uses.
  run("-f /dev/null new-session -d -s visit -x " + std::to_string(columns) + " -y " +
      std::to_string(rows) + " -c " + quoted(folder) + " " +
      quoted("exec /bin/sh -c " + quoted(line)));
  run("set-option -t visit status off");
}

TmuxTerminal::~TmuxTerminal() { run("kill-server"); }

std::string TmuxTerminal::run(const std::string& arguments) const {
  // Unsetting TMUX and naming the socket keep this apart from a tmux session the tests may be run
  // in. Error text and exit status are dropped, so a failed command shows only as an empty or
  // short result.
  std::string command =
      "env -u TMUX tmux -u -S " + quoted(socket_) + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run tmux");
  std::string out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

void TmuxTerminal::sendKeys(std::initializer_list<std::string_view> keys) {
  for (std::string_view key : keys) {
    run("send-keys -t visit " + quoted(key));
    std::this_thread::sleep_for(keyInterval);
  }
}

void TmuxTerminal::resize(int columns, int rows) {
  run("resize-window -t visit -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

std::string TmuxTerminal::screen() const {
  // The escape sequences kept by -e make colours part of the comparison. The cursor follows as a
  // last line such as "cursor 4,2 shown 1", counted from 0, unlike the columns and rows of
  // VirtualScreen.
  return run("capture-pane -e -p -t visit") +
         run("display-message -p -t visit 'cursor #{cursor_x},#{cursor_y} shown #{cursor_flag}'");
}

std::string TmuxTerminal::text() const { return run("capture-pane -p -t visit"); }

bool TmuxTerminal::waitForText(std::string_view utf8, std::chrono::milliseconds timeout) const {
  Clock::time_point until = Clock::now() + timeout;
  for (;;) {
    // Looks before checking the clock, so even a zero timeout gets one look. Rows are separated by
    // line feeds, so text that runs over a row's end is not found.
    if (text().find(utf8) != std::string::npos) return true;
    if (Clock::now() >= until) return false;
    std::this_thread::sleep_for(lookInterval);
  }
}

bool TmuxTerminal::waitForScreen(const std::string& expected, std::chrono::milliseconds timeout,
                                 std::string& last) const {
  Clock::time_point until = Clock::now() + timeout;
  for (;;) {
    // Stored on every look, so after a timeout the caller can show the screen that differed.
    last = screen();
    if (last == expected) return true;
    if (Clock::now() >= until) return false;
    std::this_thread::sleep_for(lookInterval);
  }
}

pid_t TmuxTerminal::windowProcess() const {
  // atol reads 0 when tmux answers nothing (the window has gone).
  return static_cast<pid_t>(std::atol(run("display-message -p -t visit '#{pane_pid}'").c_str()));
}

pid_t TmuxTerminal::childOfWindowProcess() const {
  std::string parent = std::to_string(windowProcess());
  // Linux lists the child process ids here, separated by blanks, and the first is taken. With no
  // such file or no child the read fails and the result stays 0; check for that before signalling,
  // since kill() with 0 reaches the caller's own process group.
  std::ifstream children("/proc/" + parent + "/task/" + parent + "/children");
  pid_t child = 0;
  children >> child;
  return child;
}
