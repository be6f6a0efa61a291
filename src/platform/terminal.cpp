/*
 * Both functions have empty bodies, so calling them leaves the terminal untouched.
 */
#include "platform/terminal.h"

void startTerminalSession() {}
void endTerminalSession() {}
