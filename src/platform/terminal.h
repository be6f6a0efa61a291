// The terminal session: raw keys without echo for the run, the screen at least 80 x 25,
// and the terminal restored on every way out (normal end, fatal exits, signals).
#pragma once

// Installs the screen translation on standard output and the keyboard on standard input,
// and the restore on every exit path. When standard input is a terminal it also takes it:
// no echo, no line editing, the size checked.
void startTerminalSession();
// Gives the terminal back as it was (echo, canonical input, cursor shown, attributes reset).
void endTerminalSession();
// Takes the terminal again after endTerminalSession (the command interpreter gave it back),
// the screen size checked again: the window may have been made smaller in the shell.
void resumeTerminalSession();

// Waits until fd has input or the milliseconds have passed (-1: however long it takes); true
// when input came. A resize met meanwhile is answered first: while the terminal is too small
// the request to enlarge it shows and what is typed goes unanswered, then the whole screen is
// drawn again as the program left it.
bool waitForTerminalInput(int fd, int milliseconds);
