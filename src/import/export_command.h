// The haruniwa-export command: a data file as haruniwa holds it, printed as the CSV (UTF-8)
// that haruniwa-import reads back, so that a teacher can go back to a spreadsheet.
#pragma once

#include <string>
#include <vector>

// The arguments after the program name. What goes to standard output (the CSV, or the answer
// to --help and --version) is left in out, the lines for standard error (UTF-8) in err. The
// result is the exit status: 0 when the CSV is made, 1 when the data file cannot be read or
// haruniwa does not take it, 2 for a wrong command line.
int runExportCommand(const std::vector<std::string>& arguments, std::string& out, std::string& err);

// The command on the process's own arguments and streams.
int runExportProgram(int argc, char** argv);
