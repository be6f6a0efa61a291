// A real terminal for the visits that must see the screen as a person sees it: the built
// program runs in a tmux window of a server of its own, and the test reads back the window's
// cells with their attributes and the cursor, and resizes the window as a person would.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <initializer_list>
#include <string>
#include <string_view>

class TmuxTerminal {
 public:
  // Runs the shell command line in folder, in a window of columns x rows; the program is
  // HARUNIWA_BINARY with the tests' environment, named in the line as "$HARUNIWA".
  TmuxTerminal(const std::string& folder, const std::string& commandLine, int columns = 80,
               int rows = 25);
  ~TmuxTerminal();  // ends the server, and with it what still runs in the window
  TmuxTerminal(const TmuxTerminal&) = delete;
  TmuxTerminal& operator=(const TmuxTerminal&) = delete;

  // Keys by tmux's names ("Down", "Enter", "C-c") or as text, one at a time at a person's pace.
  void sendKeys(std::initializer_list<std::string_view> keys);
  void resize(int columns, int rows);

  // Every row with its colours and attributes, then the cursor's place and whether it shows.
  std::string screen() const;
  // The rows as plain text.
  std::string text() const;
  // Waits until the plain text holds utf8; true when it did within the timeout.
  bool waitForText(std::string_view utf8, std::chrono::milliseconds timeout) const;
  // Waits until screen() is expected; false (and the last screen in last) after the timeout.
  bool waitForScreen(const std::string& expected, std::chrono::milliseconds timeout,
                     std::string& last) const;
  // The process the window started, and its first child (the program under a shell line).
  pid_t windowProcess() const;
  pid_t childOfWindowProcess() const;

 private:
  std::string run(const std::string& arguments) const;

  std::string socket_;
};
