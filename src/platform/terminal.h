// The terminal session: raw keys without echo for the run, the screen at least 80 x 25,
// and the terminal restored on every way out (normal end, fatal exits, signals).
#pragma once

#include <string_view>

// Takes the terminal for the run (no echo, no line editing, the alternate screen, the size
// checked), installs the screen translation on standard output and the keyboard on standard
// input, and the restore on every exit path. Without a terminal on both, or with TERM unset
// or dumb, it says so on standard error and ends with status 1 before anything is drawn.
void startTerminalSession();
// Gives the terminal back as it was (echo, canonical input, cursor shown, attributes reset,
// the shell's screen back).
void endTerminalSession();
// Takes the terminal again after endTerminalSession (the command interpreter gave it back),
// the screen size checked again: the window may have been made smaller in the shell.
void resumeTerminalSession();

// A message that the screen shows as the program ends, written again on standard error once
// the shell's screen is back, as "haruniwa: FILE: reason" (the reason in CP932).
void repeatForTheShell(const char* file, std::string_view cp932Reason);
// Every row the screen shows, each repeated so for the file.
void repeatScreenForTheShell(const char* file);

// Waits until fd has input or the milliseconds have passed (-1: however long it takes); true
// when input came. A resize met meanwhile is answered first: while the terminal is too small
// the request to enlarge it shows and what is typed goes unanswered, then the whole screen is
// drawn again as the program left it.
bool waitForTerminalInput(int fd, int milliseconds);
