#include "shell/command_line.h"

#include <cstring>

#include "console/labels.h"

namespace {

constexpr const char* usageLine = "usage: haruniwa [--help | --version]\n";

// Plain ASCII: it is printed before the program knows the terminal's encoding.
constexpr const char* helpText =
    "\n"
    "haruniwa divides one school year group into new classes and writes the\n"
    "result as reports. Start it in the folder that holds the student data file\n"
    "HARUNIWA.DAT; every file it reads and writes is in that folder, in\n"
    "Shift-JIS. It needs a terminal of at least 80 columns by 25 rows.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 at a normal end (also when HARUNIWA.DAT has faults, which\n"
    "are listed on the screen), 1 when a file cannot be opened or written, 2 for\n"
    "a wrong argument. See haruniwa(1) for the keys and the files.\n";

// A full disk must not pass for a printed answer.
int writeAnswer(std::FILE* out, std::FILE* err, const char* text, const char* more = "") {
  std::fputs(text, out);
  std::fputs(more, out);
  if (std::fflush(out) == 0 && !std::ferror(out)) return 0;
  std::fputs("haruniwa: cannot write to standard output\n", err);
  return 1;
}

}  // namespace

int answerCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
  if (argc <= 1) return -1;
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0)
    return writeAnswer(out, err, usageLine, helpText);
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    char version[40];
    std::snprintf(version, sizeof version, "haruniwa %s\n", versionText);
    return writeAnswer(out, err, version);
  }
  std::fputs(usageLine, err);
  return 2;
}
