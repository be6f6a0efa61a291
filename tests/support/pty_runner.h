// Runs the built program in a pseudo-terminal of 80 x 25, as a person at a terminal would:
// keys sent one at a time with a pause between them, the screen output kept as it came.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

// Key sequences as a terminal sends them.
inline constexpr std::string_view ptyUp = "\033[A";
inline constexpr std::string_view ptyDown = "\033[B";
inline constexpr std::string_view ptyRight = "\033[C";
inline constexpr std::string_view ptyLeft = "\033[D";
inline constexpr std::string_view ptyPageUp = "\033[5~";
inline constexpr std::string_view ptyPageDown = "\033[6~";
inline constexpr std::string_view ptyEnter = "\r";
inline constexpr std::string_view ptyEsc = "\033";

struct PtyOptions {
  std::string program;  // empty: the haruniwa of this build
  std::vector<std::string> arguments;
  std::string workingDirectory = ".";
  std::vector<std::string> environment;  // "NAME=value" added to the fixed ones
  std::chrono::milliseconds keyInterval{30};
  // Keys go out keyInterval apart whatever the program is doing, as a person types ahead of
  // the screen; otherwise this build's haruniwa gets each key once it waits for the next.
  bool typeAhead = false;
  bool answerAmbiguousWide = false;  // how the terminal answers the width probe
  int columns = 80;
  int rows = 25;
};

class PtyRunner {
 public:
  explicit PtyRunner(const PtyOptions& options = {});
  ~PtyRunner();  // kills the program if it still runs
  PtyRunner(const PtyRunner&) = delete;
  PtyRunner& operator=(const PtyRunner&) = delete;

  // Each key whole (an escape sequence in one piece), keyInterval apart; to this build's
  // haruniwa each only once it has taken the one before and waits for the next.
  void sendKeys(std::string_view bytes);
  // The bytes in one write, as a terminal passes on what was typed while the program was busy.
  void sendAtOnce(std::string_view bytes);
  // Waits until the UTF-8 text appears in the output after the previous match; true when it
  // did within the timeout.
  bool waitForText(std::string_view utf8, std::chrono::milliseconds timeout);
  // The exit status, 128 + the signal for a program ended by one, -1 after the timeout.
  int waitForExit(std::chrono::milliseconds timeout);
  void sendSignal(int signalNumber);
  // As a person dragging the window's corner: the program is told of the new size.
  void resize(int columns, int rows);

  // Everything the program wrote to the terminal.
  const std::string& output() const { return output_; }
  // The terminal's modes now, as the program left them.
  bool echoOn() const;
  bool canonicalOn() const;
  // The last cursor sequence the program wrote showed the cursor.
  bool cursorShownLast() const;

 private:
  bool pump(std::chrono::milliseconds wait);
  void waitUntilReady();

  int master_ = -1;
  pid_t child_ = -1;
  int status_ = -1;
  bool answerWide_ = false;
  bool pacedByProgram_ = false;
  long sleepsWhenSent_ = -1;  // none sent yet: any wait for a key will do
  std::chrono::milliseconds keyInterval_;
  std::string output_;
  std::size_t searchFrom_ = 0;
  std::size_t probesAnswered_ = 0;
};
