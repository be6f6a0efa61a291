/*
 * Passes the process's arguments to runExportProgram, whose result becomes the exit status.
 */
#include "import/export_command.h"

int main(int argc, char** argv) { return runExportProgram(argc, argv); }
