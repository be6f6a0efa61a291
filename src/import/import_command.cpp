#include "import/import_command.h"

#include <fcntl.h>
#include <langinfo.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "console/labels.h"
#include "import/csv_text.h"
#include "import/data_file_text.h"
#include "import/student_sheet.h"
#include "platform/program_exit.h"
#include "platform/screen_sink.h"
#include "platform/text_encoding.h"
#include "platform/write_all.h"
#include "students/data_file.h"

namespace {

constexpr const char* usageLine =
    "usage: haruniwa-import INPUT.csv [-o OUTPUT] [--encoding utf-8|cp932] "
    "[--key-from HEADING,...] [--ignore HEADING]... [--sort] [--force]\n";

constexpr const char* helpText =
    "HARUNIWA.DAT (はるのにわの学年データ) を表計算ソフトの CSV から作ります。\n"
    "\n"
    "  -o OUTPUT               書き出すファイル\n"
    "                          (既定は今のフォルダの HARUNIWA.DAT)\n"
    "  --encoding utf-8|cp932  CSV の文字コード (既定はファイルから判断)\n"
    "  --key-from 見出し,...   キーの列の代わりに、これらの科目の平均\n"
    "                          (小数第 2 位に丸める)\n"
    "  --ignore 見出し         この見出しの列を読み飛ばす (何度でも)\n"
    "  --sort                  旧組と番の順に並べる (既定は CSV の順)\n"
    "  --force                 OUTPUT が既にあっても置き換える\n"
    "  --help, --version\n"
    "\n"
    "1 行目の見出しで列を決めます: 組, 番, 性 (0/1, 男/女, 男子/女子, M/F),\n"
    "氏名, キー, 科目 (数の入った、ほかの見出しの列; 11 まで),\n"
    "選択科目 A:名前 B:名前 C:名前 (1 や ○ などの印で履修、0・空・× で\n"
    "履修しない; 各 14 まで), オプション, ふりがな (姓と名を空白で区切る)\n"
    "または ふりがな姓 と ふりがな名。\n"
    "誤りがあれば行と見出しを挙げて全部を知らせ、何も書きません (終了状態 1)。\n";

// Larger than any year group; a file beyond it is surely not one.
constexpr long largestInput = 64L * 1024 * 1024;

struct CommandLine {
  std::string input;
  std::string output = "HARUNIWA.DAT";
  ImportOptions options;
  bool force = false;
  bool help = false;
  bool version = false;
};

std::vector<std::string> splitAtCommas(const std::string& list) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = list.find(',', start);
    std::string part = list.substr(start, comma - start);
    if (!part.empty()) parts.push_back(part);
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

bool readEncoding(std::string value, CsvEncoding& encoding) {
  for (char& c : value)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (value == "utf-8" || value == "utf8")
    encoding = CsvEncoding::utf8;
  else if (value == "cp932" || value == "shift_jis" || value == "sjis")
    encoding = CsvEncoding::cp932;
  else
    return false;
  return true;
}

bool isFlag(const std::string& option) {
  return option == "--help" || option == "-h" || option == "--version" || option == "--sort" ||
         option == "--force";
}

void setFlag(const std::string& option, CommandLine& line) {
  if (option == "--help" || option == "-h") line.help = true;
  if (option == "--version") line.version = true;
  if (option == "--sort") line.options.sortByOldClass = true;
  if (option == "--force") line.force = true;
}

// False for an option the command does not have or a value it cannot take.
bool setValue(const std::string& option, const std::string& value, CommandLine& line) {
  if (option == "-o" || option == "--output") {
    line.output = value;
    return !value.empty();
  }
  if (option == "--encoding") return readEncoding(value, line.options.encoding);
  if (option == "--ignore") {
    line.options.ignored.push_back(value);
    return true;
  }
  if (option == "--key-from") {
    line.options.keyFrom = splitAtCommas(value);
    return !line.options.keyFrom.empty();
  }
  return false;
}

// False when the command line is wrong. An option's value follows it or is joined to it by
// "=" ("--encoding=cp932").
bool parseCommandLine(const std::vector<std::string>& arguments, CommandLine& line) {
  bool optionsEnded = false;
  std::vector<std::string> inputs;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string option = arguments[i];
    if (optionsEnded || option == "-" || !option.starts_with("-")) {
      inputs.push_back(option);
    } else if (option == "--") {
      optionsEnded = true;
    } else if (isFlag(option)) {
      setFlag(option, line);
    } else {
      std::size_t equals = option.starts_with("--") ? option.find('=') : std::string::npos;
      std::string value;
      if (equals != std::string::npos) {
        value = option.substr(equals + 1);
        option.resize(equals);
      } else if (i + 1 < arguments.size()) {
        value = arguments[++i];
      } else {
        return false;
      }
      if (!setValue(option, value, line)) return false;
    }
  }
  if (line.help || line.version) return true;
  if (inputs.size() != 1) return false;
  line.input = inputs[0];
  return true;
}

// The last part of a path: the comment line names the file, not where it lay.
std::string baseName(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool readWholeFile(const std::string& name, std::string& bytes, std::string& err) {
  FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) {
    err += shownName(name) + " を開けません（" + std::strerror(errno) + "）。\n";
    return false;
  }
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.append(buffer, n);
    if (static_cast<long>(bytes.size()) > largestInput) break;
  }
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    err += shownName(name) + " を読めません。\n";
    return false;
  }
  if (static_cast<long>(bytes.size()) > largestInput) {
    err += shownName(name) + " は大きすぎます（64 MB まで）。学年の名簿の CSV ですか？\n";
    return false;
  }
  return true;
}

bool isSameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// What the data-file check writes to the screen, kept for the message.
struct CollectedScreen : ScreenSink {
  std::string stream;
  void consume(std::string_view text) override { stream.append(text); }
};

// The screen text without its escape sequences, as UTF-8.
std::string screenTextAsUtf8(std::string_view stream) {
  std::string plain;
  for (std::size_t i = 0; i < stream.size(); ++i) {
    if (stream[i] != '\033') {
      plain.push_back(stream[i]);
      continue;
    }
    if (i + 1 < stream.size() && stream[i + 1] == '[') ++i;
    while (i + 1 < stream.size() && !std::isalpha(static_cast<unsigned char>(stream[i + 1]))) ++i;
    ++i;
  }
  std::string utf8, fault;
  return cellToUtf8(plain, CsvEncoding::cp932, utf8, fault) ? utf8 : plain;
}

// The temporary file while it exists, for the signal handlers and the fatal exits.
char pendingTemp[4096];

// Safe inside a signal handler.
void removePendingTemp() {
  if (pendingTemp[0] != '\0') unlink(pendingTemp);
  pendingTemp[0] = '\0';
}

void removeTempOnSignal(int signalNumber) {
  removePendingTemp();
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

struct SignalGuard {
  struct sigaction saved[3];
  static constexpr int signals[3] = {SIGINT, SIGTERM, SIGHUP};
  SignalGuard() {
    struct sigaction action {};
    action.sa_handler = removeTempOnSignal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i) sigaction(signals[i], &action, &saved[i]);
  }
  ~SignalGuard() {
    for (int i = 0; i < 3; ++i) sigaction(signals[i], &saved[i], nullptr);
  }
};

bool writeTemp(const std::string& output, const std::string& bytes, bool force, std::string& err) {
  std::string pattern = output + ".tmpXXXXXX";
  if (pattern.size() >= sizeof pendingTemp) {
    err += shownName(output) + " の名前が長すぎます。\n";
    return false;
  }
  std::strcpy(pendingTemp, pattern.c_str());
  int fd = mkostemp(pendingTemp, O_CLOEXEC);
  if (fd < 0) {
    pendingTemp[0] = '\0';
    err += shownName(output) + " を書けません（" + std::strerror(errno) + "）。\n";
    return false;
  }
  struct stat old;
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, force && stat(output.c_str(), &old) == 0 ? old.st_mode & 07777 : 0666 & ~mask);
  // A full disk may only show at the flush or the close.
  bool ok = writeAll(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
  int failure = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  if (!ok) {
    err += shownName(output) + " を書けません（" + std::strerror(failure) + "）。\n";
    removePendingTemp();
  }
  return ok;
}

// The program's own check of the file just written, as haruniwa makes it at every start.
bool passesDataFileCheck(std::string& err) {
  CollectedScreen screen;
  setScreenSink(&screen);
  // The check ends the program only when the file it reads cannot be opened or memory runs
  // out; the temporary file must not outlive that either.
  setExitCleanup([](int) { removePendingTemp(); });
  std::int16_t invalid = validateStudentFile(pendingTemp);
  setExitCleanup(nullptr);
  setScreenSink(nullptr);
  if (invalid == 0) return true;
  err += "作ったデータ・ファイルが はるのにわ の検査を通りませんでした（取り込みの不具合です）:\n" +
         screenTextAsUtf8(screen.stream);
  return false;
}

// Puts the file in place: over an existing one only with --force.
bool putInPlace(const std::string& output, bool force, std::string& err) {
  int result = force ? rename(pendingTemp, output.c_str())
                     : renameat2(AT_FDCWD, pendingTemp, AT_FDCWD, output.c_str(), RENAME_NOREPLACE);
  if (result != 0 && !force && (errno == EINVAL || errno == ENOSYS)) {
    // A file system without the no-replace rename: look first, then rename.
    struct stat existing;
    errno = EEXIST;
    if (stat(output.c_str(), &existing) != 0) result = rename(pendingTemp, output.c_str());
  }
  if (result == 0) {
    pendingTemp[0] = '\0';
    return true;
  }
  if (errno == EEXIST)
    err += shownName(output) + " は既にあります。置き換えるときは --force を付けて下さい。\n";
  else
    err += shownName(output) + " を置けません（" + std::strerror(errno) + "）。\n";
  removePendingTemp();
  return false;
}

bool writeDataFile(const std::string& output, const std::string& bytes, bool force,
                   std::string& err) {
  SignalGuard guard;
  return writeTemp(output, bytes, force, err) && passesDataFileCheck(err) &&
         putInPlace(output, force, err);
}

std::string summary(const CommandLine& line, const YearGroupSheet& sheet) {
  int classes = 0;
  for (const SheetStudent& s : sheet.students) classes = std::max(classes, s.oldClass);
  std::string text = shownName(line.output) + " に生徒 " + std::to_string(sheet.students.size()) +
                     " 人を書きました（旧組 " + std::to_string(classes) + "、科目 " +
                     std::to_string(sheet.subjectNames.size()) + "、選択科目 A " +
                     std::to_string(sheet.electiveNames[0].size()) + "・B " +
                     std::to_string(sheet.electiveNames[1].size());
  if (!sheet.electiveNames[2].empty())
    text += "・C " + std::to_string(sheet.electiveNames[2].size());
  return text + "）。\n";
}

int importFile(CommandLine& line, std::string& out, std::string& err) {
  struct stat existing;
  if (!line.force && stat(line.output.c_str(), &existing) == 0) {
    err += shownName(line.output) + " は既にあります。置き換えるときは --force を付けて下さい。\n";
    return 1;
  }
  if (isSameFile(line.input, line.output)) {
    err += shownName(line.output) + " は読み込む CSV そのものです。別の名前にして下さい。\n";
    return 1;
  }
  std::string bytes;
  if (!readWholeFile(line.input, bytes, err)) return 1;
  line.options.sourceName = line.input;
  ImportFaults faults{line.input, {}};
  YearGroupSheet sheet = readStudentSheet(bytes, line.options, faults);
  std::string text;
  if (!faults.any()) text = dataFileText(sheet, baseName(line.input), faults);
  if (faults.any()) {
    for (const std::string& fault : faults.lines) err += fault + "\n";
    err += "誤りが " + std::to_string(faults.lines.size()) + " 件あったので、" +
           shownName(line.output) + " は書きませんでした。\n";
    return 1;
  }
  if (!writeDataFile(line.output, text, line.force, err)) return 1;
  out += summary(line, sheet);
  return 0;
}

std::string inLocale(const std::string& utf8, bool shiftJis) {
  return shiftJis ? utf8ToCp932(utf8) : utf8;
}

}  // namespace

int runImportCommand(const std::vector<std::string>& arguments, std::string& out,
                     std::string& err) {
  CommandLine line;
  if (!parseCommandLine(arguments, line)) {
    err += usageLine;
    return 2;
  }
  if (line.help) {
    out += std::string(usageLine) + "\n" + helpText;
    return 0;
  }
  if (line.version) {
    out += std::string("haruniwa-import ") + versionText + "\n";
    return 0;
  }
  return importFile(line, out, err);
}

int runImportProgram(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "");
  bool shiftJis = isShiftJisCodeset(nl_langinfo(CODESET));
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    std::string utf8, fault;
    if (!shiftJis || !cellToUtf8(argv[i], CsvEncoding::cp932, utf8, fault)) utf8 = argv[i];
    arguments.push_back(utf8);
  }
  std::string out, err;
  int status = runImportCommand(arguments, out, err);
  std::fputs(inLocale(out, shiftJis).c_str(), stdout);
  std::fflush(stdout);
  std::fputs(inLocale(err, shiftJis).c_str(), stderr);
  return status;
}
