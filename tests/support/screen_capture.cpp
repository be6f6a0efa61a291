/*
 * Hands the program's screen output to a test, as raw text or as printed rows.
 */
#include "support/screen_capture.h"

#include <cstdio>

#include "console/screen.h"

// Flushes first so that output still pending is included; the swap leaves the buffer empty for the
// next take.
std::string CapturedStream::take() {
  screenFlush();
  std::string all;
  all.swap(bytes_);
  return all;
}

ScreenOnStderr::ScreenOnStderr() {
  setScreenSink(this);
  hideFunctionKeyLine();
  hideCursor();
}

void ScreenOnStderr::consume(std::string_view stream) {
  screen_.consume(stream);
  for (int row = 1; row <= 25; ++row) {
    std::string text = screen_.rowText(row);
    if (!text.empty()) std::fprintf(stderr, "%s\n", text.c_str());
  }
  std::fprintf(stderr, "[cursor %s, keys %s]\n", screen_.cursorHidden() ? "hidden" : "shown",
               screen_.functionKeyLineHidden() ? "hidden" : "shown");
}
