#include "console/fatal.h"

#include "console/screen.h"
#include "platform/program_exit.h"
#include "platform/screen_sink.h"

void failCannotOpen(const char* name) {
  clearScreen();
  screenPrintf("Can't open %s\n", name);
  showCursor();
  showFunctionKeyLine();
  exitProgram(1);
}

void failWithMessage(const char* format, const char* name) {
  screenPrintf(format, name);
  showCursor();
  showFunctionKeyLine();
  exitProgram(1);
}
