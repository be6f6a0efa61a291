#include "platform/program_exit.h"

#include <cstdio>
#include <cstdlib>

#include "platform/replacing_file.h"
#include "platform/screen_sink.h"

namespace {

void (*exitCleanup)() = nullptr;

}  // namespace

void setExitCleanup(void (*cleanup)()) { exitCleanup = cleanup; }

void exitProgram(int status) {
  // A writer still open (a new assignment's stage files wait to be put in place together) is
  // dropped: the previous files stay, and no temporary file is left beside them.
  removePendingReplacements();
  screenFlush();
  if (exitCleanup != nullptr) exitCleanup();
  std::fflush(nullptr);
  std::exit(status);
}
