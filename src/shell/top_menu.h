// The top menu: new assignment, update, command interpreter, quit.
#pragma once

void runTopMenu();
