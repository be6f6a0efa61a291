#include "platform/program_exit.h"

#include <cstdio>
#include <cstdlib>

#include "platform/screen_sink.h"

namespace {

void (*exitCleanup)(int status) = nullptr;

}  // namespace

void setExitCleanup(void (*cleanup)(int status)) { exitCleanup = cleanup; }

void exitProgram(int status) {
  screenFlush();
  if (exitCleanup != nullptr) exitCleanup(status);
  std::fflush(nullptr);
  std::exit(status);
}
