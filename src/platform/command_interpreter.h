// The command interpreter: the user's shell ($SHELL, else /bin/sh) on the restored terminal;
// returns when the user leaves it, with the terminal taken back.
#pragma once

void runCommandInterpreter();
