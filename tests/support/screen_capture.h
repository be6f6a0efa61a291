// Two ways for a test to see what the program wrote to the screen.
#pragma once

#include <string>
#include <string_view>

#include "platform/screen_sink.h"
#include "support/virtual_screen.h"

// The stream byte for byte, for tests of the exact sequences and messages.
class CapturedStream : public ScreenSink {
 public:
  CapturedStream() { setScreenSink(this); }
  ~CapturedStream() { setScreenSink(nullptr); }
  CapturedStream(const CapturedStream&) = delete;
  CapturedStream& operator=(const CapturedStream&) = delete;

  void consume(std::string_view stream) override { bytes_.append(stream); }
  // Everything written since the last take.
  std::string take();

 private:
  std::string bytes_;
};

// The screen as UTF-8 rows on standard error, where a death test matches it, and after them
// whether the cursor and the function-key line were shown again. It starts with both hidden,
// as the program keeps them.
class ScreenOnStderr : public ScreenSink {
 public:
  ScreenOnStderr();
  ~ScreenOnStderr() { setScreenSink(nullptr); }
  ScreenOnStderr(const ScreenOnStderr&) = delete;
  ScreenOnStderr& operator=(const ScreenOnStderr&) = delete;

  void consume(std::string_view stream) override;

 private:
  VirtualScreen screen_;
};

inline constexpr const char* consoleRestored = "\\[cursor shown, keys shown\\]";
inline constexpr const char* consoleLeftHidden = "\\[cursor hidden, keys hidden\\]";
