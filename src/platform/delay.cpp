/*
 * Sleeps for one delay unit: HARUNIWA_DELAY_MS milliseconds, or 10 by default. The setting is read
 * on first use and kept for the rest of the run.
 */
#include "platform/delay.h"

#include <time.h>

#include <cerrno>
#include <cstdlib>

namespace {

long delayMilliseconds() {
  static const long milliseconds = [] {
    const char* setting = std::getenv("HARUNIWA_DELAY_MS");
    if (setting == nullptr || *setting == '\0') return 10L;
    char* end = nullptr;
    long value = std::strtol(setting, &end, 10);
    // The whole text must be a number from 0 to 1000; "20ms" falls back to 10.
    return (*end == '\0' && value >= 0 && value <= 1000) ? value : 10L;
  }();
  return milliseconds;
}

}  // namespace

void sleepDelayUnit() {
  long ms = delayMilliseconds();
  if (ms == 0) return;
  timespec wait{ms / 1000, (ms % 1000) * 1000000L};
  // nanosleep puts the time left into wait, so a signal does not lengthen the delay.
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}
