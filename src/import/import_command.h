// The haruniwa-import command: a spreadsheet's comma-separated file made into HARUNIWA.DAT,
// or every fault listed and nothing written.
#pragma once

#include <string>
#include <vector>

// The arguments after the program name, as UTF-8. What the command writes to standard output
// and to standard error is left in out and err (UTF-8). The result is the exit status: 0 when
// the data file is written (or for --help and --version), 1 for faults, 2 for a wrong
// command line.
int runImportCommand(const std::vector<std::string>& arguments, std::string& out, std::string& err);

// The command on the process's own arguments and streams, in the locale's encoding.
int runImportProgram(int argc, char** argv);
