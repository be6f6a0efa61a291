// What the tests of the assignment steps share.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "platform/screen_sink.h"
#include "support/virtual_screen.h"

// The screen as UTF-8 rows on standard error, where a death test matches it, and after them
// whether the cursor and the function-key line were shown again. It starts with both hidden,
// as the program keeps them.
class ScreenOnStderr : public ScreenSink {
 public:
  ScreenOnStderr() {
    setScreenSink(this);
    hideFunctionKeyLine();
    hideCursor();
  }
  ~ScreenOnStderr() { setScreenSink(nullptr); }

  void consume(std::string_view stream) override {
    screen_.consume(stream);
    for (int row = 1; row <= 25; ++row) {
      std::string text = screen_.rowText(row);
      if (!text.empty()) std::fprintf(stderr, "%s\n", text.c_str());
    }
    std::fprintf(stderr, "[cursor %s, keys %s]\n", screen_.cursorHidden() ? "hidden" : "shown",
                 screen_.functionKeyLineHidden() ? "hidden" : "shown");
  }

 private:
  VirtualScreen screen_;
};

inline constexpr const char* consoleRestored = "\\[cursor shown, keys shown\\]";
inline constexpr const char* consoleLeftHidden = "\\[cursor hidden, keys hidden\\]";
