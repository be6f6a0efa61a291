/*
 * Collects screen output in one shared buffer and passes it to the current sink at each flush.
 */
#include "platform/screen_sink.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string screenBuffer;
ScreenSink* currentSink = nullptr;

}  // namespace

void setScreenSink(ScreenSink* sink) {
  // Text already collected belongs to the previous sink, so it goes there first.
  screenFlush();
  currentSink = sink;
}

void screenWrite(const char* bytes, std::size_t length) { screenBuffer.append(bytes, length); }

void screenWrite(const char* text) { screenBuffer.append(text, std::strlen(text)); }

int screenPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // Measuring uses up args, so the writing pass needs its own copy.
  va_copy(again, args);
  int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (length > 0) {
    std::size_t start = screenBuffer.size();
    // The extra byte holds vsnprintf's terminator and is cut off again below.
    screenBuffer.resize(start + length + 1);
    std::vsnprintf(&screenBuffer[start], length + 1, format, again);
    screenBuffer.resize(start + length);
  }
  va_end(again);
  return length;
}

void screenFlush() {
  if (screenBuffer.empty()) return;
  if (currentSink != nullptr) currentSink->consume(screenBuffer);
  screenBuffer.clear();
}
