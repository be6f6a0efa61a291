// The one screen buffer. Everything the console toolkit writes is collected here in the old
// console's stream (CP932 text and its escape sequences) and handed to the sink in one piece
// when the program waits for a key or a character, shows a busy notice, starts the command
// interpreter, or ends.
#pragma once

#include <cstddef>
#include <string_view>

struct ScreenSink {
  virtual void consume(std::string_view stream) = 0;

 protected:
  ~ScreenSink() = default;
};

// The sink that receives the buffer at every flush; nullptr drops it.
void setScreenSink(ScreenSink* sink);

void screenWrite(const char* bytes, std::size_t length);
void screenWrite(const char* text);
// printf into the buffer; the format is CP932 and is written exactly.
int screenPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void screenFlush();
