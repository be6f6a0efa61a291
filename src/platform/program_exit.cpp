#include "platform/program_exit.h"

#include <cstdio>
#include <cstdlib>

#include "platform/screen_sink.h"

namespace {

void (*exitCleanup)() = nullptr;

}  // namespace

void setExitCleanup(void (*cleanup)()) { exitCleanup = cleanup; }

void exitProgram(int status) {
  screenFlush();
  if (exitCleanup != nullptr) exitCleanup();
  std::fflush(nullptr);
  std::exit(status);
}
