/*
 * Does nothing and returns at once, leaving the terminal as it is.
 */
#include "platform/command_interpreter.h"

void runCommandInterpreter() {}
