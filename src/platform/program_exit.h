// The one way the program ends: the temporary files of writers still open are removed, the
// screen buffer is flushed, the terminal restored, and the process exits with the status.
#pragma once

[[noreturn]] void exitProgram(int status);

// Run by exitProgram with its status before the process ends (the terminal session registers
// its restore).
void setExitCleanup(void (*cleanup)(int status));
