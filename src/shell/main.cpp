#include "platform/program_exit.h"
#include "platform/terminal.h"
#include "shell/program.h"

int main() {
  startTerminalSession();
  exitProgram(runProgram());
}
