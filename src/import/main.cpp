/*
 * Passes the process's arguments on and exits with the command's status.
 */
#include "import/import_command.h"

int main(int argc, char** argv) { return runImportProgram(argc, argv); }
