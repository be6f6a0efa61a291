/*
 * Turns a student data file, with the HAIRYO.DEF beside it, into CSV on standard output.
 * runExportProgram only moves text to descriptors 1 and 2; runExportCommand does the work on two
 * strings and gives the exit status. A file passes through canBeRead, then the program's own
 * check, then the shared student table, from which an ExportedSheet is filled before the table is
 * released. The order matters: the check sets the counts on which the later steps depend.
 */
#include "import/export_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "assignment/hairyo_file.h"
#include "console/labels.h"
#include "import/csv_text.h"
#include "import/csv_writer.h"
#include "import/data_file_check.h"
#include "import/hairyo_columns.h"
#include "import/hairyo_export.h"
#include "import/year_group_export.h"
#include "platform/file_checks.h"
#include "platform/locale_messages.h"
#include "platform/write_all.h"
#include "students/data_file.h"
#include "students/data_file_encoding.h"
#include "students/line_fields.h"
#include "students/student_table.h"

namespace {

// Opens the help in either language and also ends the message for a wrong argument.
constexpr const char* usageLine = "usage: haruniwa-export [--bom] HARUNIWA.DAT\n";

constexpr const char* englishHelp =
    "\n"
    "Prints a student data file of haruniwa (HARUNIWA.DAT, Shift-JIS) as CSV in\n"
    "UTF-8 on standard output, in the columns haruniwa-import reads, so that a\n"
    "teacher can go back to a spreadsheet:\n"
    "\n"
    "  haruniwa-export HARUNIWA.DAT > students.csv\n"
    "\n"
    "  --bom       put a byte-order mark first, so that a spreadsheet that guesses\n"
    "              the encoding opens the file as UTF-8\n"
    "  -h, --help  show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "The CSV holds what haruniwa holds: a name longer than haruniwa keeps is cut\n"
    "as haruniwa cuts it, a score of three decimals rounded as haruniwa rounds it,\n"
    "and each such change is named on standard error. A text that begins with =,\n"
    "+, - or @ (a spreadsheet would take it for a formula) is written with a\n"
    "leading ' and named on standard error.\n"
    "\n"
    "Exit status: 0 when the CSV was printed, 1 when the data file cannot be read\n"
    "or haruniwa does not take it, 2 for a wrong argument.\n"
    "See haruniwa-export(1).\n";

constexpr const char* japaneseHelp =
    "\n"
    "haruniwa の生徒データファイル (HARUNIWA.DAT, Shift-JIS) を、haruniwa-import\n"
    "が読む列の CSV (UTF-8) にして標準出力に書きます。表計算ソフトに戻すとき:\n"
    "\n"
    "  haruniwa-export HARUNIWA.DAT > students.csv\n"
    "\n"
    "  --bom       先頭にバイト順マークを置く (文字コードを推測する表計算ソフト\n"
    "              が UTF-8 として開くように)\n"
    "  -h, --help  この説明を表示して終わる\n"
    "  --version   版を表示して終わる\n"
    "\n"
    "CSV には haruniwa が持つとおりに書きます。haruniwa が持つより長い氏名は\n"
    "haruniwa と同じく切り、小数が 3 桁以上の得点は haruniwa と同じく丸め、\n"
    "そう変えたものを標準エラー出力で知らせます。=, +, -, @ で始まる文字列\n"
    "(表計算ソフトが式と取るもの) は先頭に ' を付けて書き、標準エラー出力で\n"
    "知らせます。\n"
    "\n"
    "終了状態: CSV を書くと 0、データファイルを読めないか haruniwa が受け付け\n"
    "ないと 1、引数の誤りで 2。haruniwa-export(1) を見てください。\n";

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Reading the whole file first gives the reason of a file that cannot be read (a folder, no
// permission) before haruniwa's reader, which ends the program on it, is asked.
bool canBeRead(const std::string& path, std::string& err) {
  FILE* file = openToRead(path.c_str());
  // Kept at once, because later calls may change errno.
  int failure = errno;
  if (file != nullptr) {
    char buffer[65536];
    // A short count means either the end of the file or an error; ferror below tells which.
    while (std::fread(buffer, 1, sizeof buffer, file) == sizeof buffer) {
    }
    // Taken before fclose, which could overwrite the reason for the failed read.
    failure = errno;
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (!failed) return true;
  }
  err += "haruniwa-export: cannot read " + shownName(path) + ": " + std::strerror(failure) + "\n";
  return false;
}

// The six fixed fields are the $ marker, old class, number, sex, name and key. With five subjects
// and two electives in each of sets A and B a line needs 6 + 5 + 2 + 2 = 15. The counts are
// globals that passesProgramCheck sets even when it refuses the file, so this may be called only
// after it.
int expectedFields() {
  int count = 6 + subjectCount + electiveACount + electiveBCount;
  if (hasElectiveC == 1) count += electiveCCount;
  if (hasOption == 1) count += 1;
  if (hasKana == 1) count += 2;
  return count;
}

// The first student line with a wrong number of fields, named with its count and the count
// expected; false when every line has the right number (another fault is haruniwa's to word).
bool nameWrongFieldCount(const std::string& path, std::string& err) {
  DataFileText text;
  // An unreadable text gives false, and the caller falls back on haruniwa's own messages.
  if (!readDataFileText(path.c_str(), text)) return false;
  std::string_view rest = text.cp932;
  DataLine line;
  int number = 0;
  while (readLine(rest, line)) {
    if (lineKind(line) != '$') continue;
    // Counts student lines only, so the number in the message is not the line number in the file.
    ++number;
    splitFields(line);
    if (line.fieldCount == expectedFields()) continue;
    err += shownName(path) + ": student line " + std::to_string(number) + " has " +
           std::to_string(line.fieldCount) + " fields, " + std::to_string(expectedFields()) +
           " expected\n";
    return true;
  }
  return false;
}

// HAIRYO.DEF beside the data file, when there is one, as the columns haruniwa-import reads.
// A file haruniwa does not take is refused: its conditions would be lost on the way back.
bool readHairyoBeside(const std::string& path, ExportedSheet& sheet, std::string& err) {
  std::string name = hairyoFileBeside(path);
  std::vector<HairyoFault> faults;
  switch (loadHairyoFile(name.c_str(), faults)) {
    // A missing file is no fault; the sheet simply gets no such columns.
    case HairyoReadStatus::absent:
      return true;
    case HairyoReadStatus::ok:
      addHairyoColumns(sheet);
      return true;
    case HairyoReadStatus::faulty:
      break;
  }
  err += "haruniwa-export: haruniwa does not take " + shownName(name) + ":\n";
  // Starts at -1 because 0 is a real value here: it marks a file that could not be read. Repeats
  // are dropped only when the faults of one line stand next to each other.
  int listed = -1;
  for (const HairyoFault& fault : faults) {
    if (fault.lineNumber == listed) continue;  // a line with two faults is listed once
    listed = fault.lineNumber;
    std::string line, unused;
    // A line that is not CP932 is kept as raw bytes, and shownText then writes the unreadable ones
    // as \xNN. Its limit is the length in bytes, so the line is never cut.
    if (!cellToUtf8(fault.line, CsvEncoding::cp932, line, unused)) line = fault.line;
    err += fault.lineNumber == 0 ? "  cannot be read\n"
                                 : "  line " + std::to_string(fault.lineNumber) + ": " +
                                       shownText(line, line.size()) + "\n";
  }
  return false;
}

bool readYearGroup(const std::string& path, ExportedSheet& sheet, std::string& err) {
  std::string faults;
  if (!passesProgramCheck(path.c_str(), faults)) {
    // A wrong field count replaces haruniwa's messages; its words are used only when no such line
    // is found.
    if (!nameWrongFieldCount(path, err))
      err += "haruniwa-export: haruniwa does not take " + shownName(path) + ":\n" + faults;
    return false;
  }
  // Reached only after the check has passed. From here to releaseStudentTable there is no return,
  // so a failed export or a refused HAIRYO.DEF still releases the table.
  allocateStudentTable();
  loadStudentFile(path.c_str());
  bool ok = exportYearGroup(path.c_str(), sheet);
  if (!ok) err += "haruniwa-export: " + shownName(path) + " is not Shift-JIS text\n";
  if (ok) ok = readHairyoBeside(path, sheet, err);
  releaseStudentTable();
  return ok;
}

// True only when the option is the sole argument; beside others it is handled as a mistake further
// on.
bool asksForHelp(const std::vector<std::string>& arguments) {
  return arguments == std::vector<std::string>{"--help"} ||
         arguments == std::vector<std::string>{"-h"};
}

bool asksForVersion(const std::vector<std::string>& arguments) {
  return arguments == std::vector<std::string>{"--version"};
}

}  // namespace

int runExportCommand(const std::vector<std::string>& arguments, std::string& out,
                     std::string& err) {
  if (asksForHelp(arguments)) {
    out += std::string(usageLine) + (messagesInJapanese() ? japaneseHelp : englishHelp);
    return 0;
  }
  if (asksForVersion(arguments)) {
    out += std::string("haruniwa-export ") + versionText + "\n";
    return 0;
  }
  std::vector<std::string> paths;
  bool bom = false;
  for (const std::string& argument : arguments) {
    if (argument == "--bom")
      bom = true;
    else
      paths.push_back(argument);
  }
  std::string mistake;
  // The names excepted here are known options, or a lone "-", in the wrong place. The next test
  // reports them as unexpected rather than unknown: "--bom --help" gives "unexpected argument
  // '--help'". Only the first unknown option is named.
  for (const std::string& path : paths)
    if (mistake.empty() && path.starts_with("-") && path != "-" && path != "--help" &&
        path != "-h" && path != "--version")
      mistake = "unknown option '" + shownName(path) + "'";
  // With several paths the second is the one named, since the first could be the data file.
  if (mistake.empty() && (paths.size() > 1 || (paths.size() == 1 && paths[0].starts_with("-"))))
    mistake = "unexpected argument '" + shownName(paths[paths.size() > 1 ? 1 : 0]) + "'";
  // Without a path there may be no mistake to name, as with "--bom" alone; then only the usage
  // line is printed.
  if (paths.empty() || !mistake.empty()) {
    if (!mistake.empty()) err += "haruniwa-export: " + mistake + "\n";
    err += usageLine;
    return 2;
  }
  ExportedSheet sheet;
  // Nothing is added to out before both steps succeed, so a failure leaves no partial CSV.
  if (!canBeRead(paths[0], err) || !readYearGroup(paths[0], sheet, err)) return 1;
  if (bom) out += byteOrderMark;
  for (const std::vector<std::string>& row : sheet.rows) out += csvRecord(row);
  // Notes on changed values go to the error text but leave the status at 0.
  for (const std::string& note : sheet.notes) err += note;
  return 0;
}

int runExportProgram(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string out, err;
  int status = runExportCommand(arguments, out, err);
  bool answer = asksForHelp(arguments) || asksForVersion(arguments);
  // The CSV is UTF-8 whatever the locale; the help speaks the locale's encoding.
  if (answer) out = inLocaleEncoding(out);
  useStandardOutputForData();
  if (!writeAll(1, out.data(), out.size())) {
    // Saved before the strings below are built, which may change errno.
    int failure = errno;
    // A failed write gives 1 even for a closed pipe, where no message is shown. In each case the
    // export notes gathered in err are dropped.
    status = 1;
    // A reader that went away (head, a closed pager) wants nothing more.
    if (failure == EPIPE)
      err.clear();
    else if (answer)
      err = "haruniwa-export: cannot write to standard output\n";
    else
      err = std::string("haruniwa-export: cannot write the CSV: ") + std::strerror(failure) + "\n";
  }
  // Messages follow the locale's encoding even when the CSV beside them is UTF-8.
  std::string shown = inLocaleEncoding(err);
  writeAll(2, shown.data(), shown.size());
  return status;
}
