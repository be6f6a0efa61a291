// Runs a program without a terminal, as a script or IT staff would: standard input empty,
// standard output and standard error kept apart.
#pragma once

#include <string>
#include <vector>

struct CommandResult {
  int status;  // the exit status, 128 + the signal for a program ended by one
  std::string out;
  std::string err;
};

// command[0] is the program, looked up in PATH when it holds no slash; environment holds
// "NAME=value" settings added to this process's own.
CommandResult runCommand(const std::vector<std::string>& command,
                         const std::vector<std::string>& environment = {});
