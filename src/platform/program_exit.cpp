#include "platform/program_exit.h"

#include <cstdio>
#include <cstdlib>

#include "platform/dos_file.h"
#include "platform/replacing_file.h"
#include "platform/screen_sink.h"

namespace {

void (*exitCleanup)(int status) = nullptr;

}  // namespace

void setExitCleanup(void (*cleanup)(int status)) { exitCleanup = cleanup; }

void exitProgram(int status) {
  // The stage files of a new assignment waiting to be put in place together, and any writer
  // still open, are dropped: the previous files stay, with no temporary file beside them.
  dropHeldDosFiles();
  removePendingReplacements();
  screenFlush();
  if (exitCleanup != nullptr) exitCleanup(status);
  std::fflush(nullptr);
  std::exit(status);
}
