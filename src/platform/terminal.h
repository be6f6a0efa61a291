// The terminal session: raw keys without echo for the run, the screen at least 80 x 25,
// and the terminal restored on every way out (normal end, fatal exits, signals).
#pragma once

// Takes the terminal, installs the screen sink, the keyboard device and the restore on
// every exit path. Does nothing when standard input is not a terminal.
void startTerminalSession();
// Gives the terminal back as it was (echo, canonical input, cursor shown).
void endTerminalSession();
