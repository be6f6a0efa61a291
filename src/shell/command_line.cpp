/*
 * Answers a command line that asks for help or the version, or that is wrong, and gives the exit
 * status for it. The result is -1 when there is no argument and so nothing to answer, 0 when the
 * answer was printed, 1 when printing failed and 2 for a wrong argument. Answers go to out and
 * complaints to err.
 */
#include "shell/command_line.h"

#include <cstring>
#include <string>

#include "console/labels.h"
#include "platform/locale_messages.h"

namespace {

// Opens both help texts and follows each complaint about an argument. It is plain ASCII, so it is
// printed without conversion.
constexpr const char* usageLine = "usage: haruniwa [--help | --version]\n";

constexpr const char* englishHelp =
    "\n"
    "haruniwa divides one school year group into new classes and writes the\n"
    "result as reports. Start it in the folder that holds the student data file\n"
    "HARUNIWA.DAT; every file it reads and writes is in that folder, in\n"
    "Shift-JIS. It needs a terminal of at least 80 columns by 25 rows.\n"
    "\n"
    "  -h, --help  show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "Exit status: 0 at a normal end (also when HARUNIWA.DAT has faults, which\n"
    "are listed on the screen), 1 when a file cannot be opened or written or\n"
    "there is no terminal, 2 for a wrong argument. See haruniwa(1) for the keys\n"
    "and the files.\n";

// Must pass through inLocaleEncoding before it is printed, unlike the English text.
constexpr const char* japaneseHelp =
    "\n"
    "haruniwa は一つの学年の生徒を新しい組に分け、その結果を帳票に書きます。\n"
    "生徒データファイル HARUNIWA.DAT のあるフォルダで起動してください。読み書き\n"
    "するファイルはすべてそのフォルダにあり、文字コードは Shift-JIS です。\n"
    "80 桁 × 25 行以上の端末が必要です。\n"
    "\n"
    "  -h, --help  この説明を表示して終わる\n"
    "  --version   版を表示して終わる\n"
    "\n"
    "終了状態: 正常に終わると 0 (HARUNIWA.DAT に誤りがあり、画面に一覧を示した\n"
    "ときも 0)、ファイルを開けない・書けないときや端末がないとき 1、引数の\n"
    "誤りで 2。キーとファイルは haruniwa(1) を見てください。\n";

// A full disk must not pass for a printed answer.
int writeAnswer(std::FILE* out, std::FILE* err, const std::string& text) {
  // The text may only reach the buffer here, so a failed write can show up as late as the flush;
  // both the flush and the error flag are checked.
  std::fputs(text.c_str(), out);
  if (std::fflush(out) == 0 && !std::ferror(out)) return 0;
  std::fputs("haruniwa: cannot write to standard output\n", err);
  return 1;
}

// Compares whole arguments, so a shortened "--hel" is not accepted.
bool isOneOf(const char* argument, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (std::strcmp(argument, name) == 0) return true;
  return false;
}

}  // namespace

int answerCommandLine(int argc, const char* const* argv, bool japanese, std::FILE* out,
                      std::FILE* err) {
  if (argc <= 1) return -1;
  bool help = isOneOf(argv[1], {"--help", "-h"});
  bool version = isOneOf(argv[1], {"--version"});
  if (argc == 2 && help)
    return writeAnswer(out, err,
                       usageLine + (japanese ? inLocaleEncoding(japaneseHelp) : englishHelp));
  if (argc == 2 && version)
    return writeAnswer(out, err, "haruniwa " + std::string(versionText) + "\n");
  // The first argument that is not taken: an option the program does not have, or one more
  // after an answer.
  const char* wrong = help || version ? argv[2] : argv[1];
  // argv[2] exists after a help or version option, because argc == 2 has already returned. "--help
  // x" complains about x, "-x" is an unknown option, and a lone "-" counts as an unexpected
  // argument.
  if (wrong[0] == '-' && wrong[1] != '\0' && !help && !version)
    std::fprintf(err, "haruniwa: unknown option '%s'\n", wrong);
  else
    std::fprintf(err, "haruniwa: unexpected argument '%s'\n", wrong);
  std::fputs(usageLine, err);
  return 2;
}
