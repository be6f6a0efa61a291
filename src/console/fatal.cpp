/*
 * Ends the program with status 1: the message goes to the screen, its reason to repeatForTheShell,
 * and the cursor and function-key line come back before exitProgram.
 */
#include "console/fatal.h"

#include <cstdio>
#include <string_view>

#include "console/screen.h"
#include "platform/program_exit.h"
#include "platform/screen_sink.h"
#include "platform/terminal.h"

void failCannotOpen(const char* name) {
  clearScreen();
  screenPrintf("Can't open %s\n", name);
  repeatForTheShell(name, "cannot open");
  showCursor();
  showFunctionKeyLine();
  exitProgram(1);
}

void failWithMessage(const char* format, const char* name) {
  screenPrintf(format, name);
  char line[256];
  std::snprintf(line, sizeof line, format, name);
  std::string_view reason(line);
  // The shell's copy goes without the newline the format may end in.
  if (reason.ends_with('\n')) reason.remove_suffix(1);
  repeatForTheShell(name, reason);
  showCursor();
  showFunctionKeyLine();
  exitProgram(1);
}
