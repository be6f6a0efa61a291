#include "shell/program.h"

#include "console/screen.h"
#include "platform/screen_sink.h"
#include "platform/terminal.h"
#include "shell/title.h"
#include "shell/top_menu.h"
#include "students/data_file.h"
#include "students/student_table.h"

int runProgram() {
  hideFunctionKeyLine();
  hideCursor();
  showTitle();
  std::int16_t invalid = validateStudentFile("HARUNIWA.DAT");
  // The allocation sizes depend on what the validation found, valid or not.
  allocateStudentTable();
  if (invalid == 0) {
    loadStudentFile("HARUNIWA.DAT");
    runTopMenu();
  } else {
    // The listing leaves with the program's screen; the shell gets it to keep.
    screenFlush();
    repeatScreenForTheShell("HARUNIWA.DAT");
  }
  releaseStudentTable();
  showCursor();
  showFunctionKeyLine();
  screenFlush();
  return 0;
}
