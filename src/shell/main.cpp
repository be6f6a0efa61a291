#include "platform/locale_messages.h"
#include "platform/program_exit.h"
#include "platform/terminal.h"
#include "shell/command_line.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  // Answered before the terminal is taken, so that its modes stay as they are.
  int answered = answerCommandLine(argc, argv, messagesInJapanese(), stdout, stderr);
  if (answered >= 0) return answered;
  startTerminalSession();
  exitProgram(runProgram());
}
