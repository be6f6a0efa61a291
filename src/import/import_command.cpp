/*
 * Turns a spreadsheet's CSV into the data file and the file of conditions beside it.
 * runImportCommand parses the arguments into a CommandLine, then answers help or version, or
 * passes the line to importFile, which reads the sheet and builds both texts in memory before it
 * takes the folder lock. Both outputs are written aside, checked by the program's readers and put
 * in place last, so a fault found earlier leaves existing files as they were. Messages gather in
 * out and err as UTF-8, and runImportProgram alone prints them, in the locale's encoding.
 */
#include "import/import_command.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "console/labels.h"
#include "import/csv_text.h"
#include "import/data_file_check.h"
#include "import/data_file_text.h"
#include "import/hairyo_definition.h"
#include "import/sheet_columns.h"
#include "import/student_sheet.h"
#include "platform/file_checks.h"
#include "platform/folder_lock.h"
#include "platform/locale_messages.h"
#include "platform/program_exit.h"
#include "platform/replacing_file.h"
#include "platform/text_encoding.h"

namespace {

// Follows the line that names a mistake, and heads the help. The tests hold the same text letter
// for letter, so the two change together.
constexpr const char* usageLine =
    "usage: haruniwa-import INPUT.csv [-o OUTPUT] [--encoding utf-8|cp932] "
    "[--key-from HEADING,...] [--ignore HEADING]... [--sort] [--force]\n";

// Ends at the colon because headingFormsHelp writes the accepted headings next and
// japaneseHelpTail follows them; the three print as one text.
constexpr const char* japaneseHelp =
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
    "CSV、タブ区切り、セミコロン区切りのどれでも、UTF-8、UTF-16 (BOM 付き)、\n"
    "Shift-JIS のどれでも読みます。始めの 10 行のうち、組、番、性、氏名、キーの\n"
    "見出しが揃った最初の行が見出しの行です。見出しは次のどれかで、空白と\n"
    "全角・半角は問いません:\n";

constexpr const char* japaneseHelpTail =
    "  科目: ほかの見出しで、数の入った列 (11 まで)\n"
    "性は 0、男、男子、M が男子、1、女、女子、F が女子。ふりがなの列が一つなら\n"
    "姓と名を空白で区切ります。誤りがあれば行と見出しを挙げて全部を知らせ、\n"
    "何も書きません (終了状態 1)。\n";

// Cut at the same place as japaneseHelp for the list of headings. A new option needs its line in
// both languages.
constexpr const char* englishHelp =
    "Makes HARUNIWA.DAT (the year group of haruniwa) from a spreadsheet's CSV.\n"
    "\n"
    "  -o OUTPUT               the file to write\n"
    "                          (by default HARUNIWA.DAT in the current folder)\n"
    "  --encoding utf-8|cp932  the CSV's encoding (by default told from the file)\n"
    "  --key-from HEADING,...  without a key column, the mean of these subjects\n"
    "                          (rounded to two decimals)\n"
    "  --ignore HEADING        skip the column of this heading (as often as needed)\n"
    "  --sort                  order by old class and number (else as in the CSV)\n"
    "  --force                 replace OUTPUT when it exists\n"
    "  -h, --help              show this help and exit\n"
    "  --version               show the version and exit\n"
    "\n"
    "The CSV may be comma-, tab- or semicolon-separated, in UTF-8, UTF-16 (with\n"
    "its byte-order mark) or Shift-JIS. The heading row is the first of the first\n"
    "ten rows that holds the headings 組, 番, 性, 氏名 and the key; a heading may\n"
    "take any of these forms, blanks and full-width or half-width letters aside:\n";

constexpr const char* englishHelpTail =
    "  subjects: columns of numbers under other headings (up to 11)\n"
    "Sex is 0, 男, 男子 or M for a boy, 1, 女, 女子 or F for a girl; furigana in one\n"
    "column part the family and the given name by a blank. Every fault is listed\n"
    "with its row and heading, and nothing is written (exit status 1).\n";

// Larger than any year group; a file beyond it is surely not one.
constexpr long largestInput = 64L * 1024 * 1024;

// The defaults hold where no option is given. mistake stays empty when only the input file is
// missing, so the user then sees just the usage line.
struct CommandLine {
  std::string input;
  std::string output = "HARUNIWA.DAT";
  ImportOptions options;
  bool force = false;
  bool help = false;
  bool version = false;
  std::string mistake;  // the line that names what is wrong with the command line
};

// Empty parts are dropped: "国語,,数学" gives two headings and "," gives none, which setValue refuses.
// On the last part comma is npos, and substr stops at the end of the list. Searching byte by byte
// is sound in UTF-8, where no byte of a Japanese character equals a comma.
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

// The copy is lowered first, so "CP932" and "Shift_JIS" both give cp932. An unknown name leaves
// encoding as it was.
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

// Compares the whole argument, so "--help=yes" is no flag; parseCommandLine then finds that --help
// takes no value and refuses it. An option named here needs its line in setFlag, or it would be
// accepted without effect.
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

// Must agree with setValue: an option listed here without a branch there would have every value
// refused as invalid.
bool takesValue(const std::string& option) {
  return option == "-o" || option == "--output" || option == "--encoding" || option == "--ignore" ||
         option == "--key-from";
}

// The result is false in every case, so that parseCommandLine can record the mistake and leave in
// one statement.
bool refuse(CommandLine& line, const std::string& what, const std::string& argument) {
  line.mistake = "haruniwa-import: " + what + " '" + argument + "'\n";
  return false;
}

// False for a value the option cannot take.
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
    // A second --key-from replaces the first list, whereas each --ignore adds one more heading.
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
    // A lone "-" counts as a file name, and so does everything after "--", which is how an input
    // whose name begins with a dash can be given.
    if (optionsEnded || option == "-" || !option.starts_with("-")) {
      inputs.push_back(option);
    } else if (option == "--") {
      optionsEnded = true;
    } else if (isFlag(option)) {
      setFlag(option, line);
    } else {
      // Only a long option may be joined to its value: "--output=a=b.DAT" splits at the first "="
      // into --output and a=b.DAT, while "-o=a.DAT" stays whole and is refused as unknown.
      std::size_t equals = option.starts_with("--") ? option.find('=') : std::string::npos;
      std::string value;
      if (equals != std::string::npos) {
        value = option.substr(equals + 1);
        option.resize(equals);
      }
      if (!takesValue(option)) return refuse(line, "unknown option", arguments[i]);
      if (equals == std::string::npos) {
        // When the option stands last, the ++i below would read past the end of the arguments.
        if (i + 1 == arguments.size()) return refuse(line, "a value is missing after", option);
        value = arguments[++i];
      }
      if (!setValue(option, value, line))
        return refuse(line, "invalid value for " + option + ":", value);
    }
  }
  // Help and version need no input, so they are settled before the files are counted. A wrong
  // option anywhere before "--" has already been refused by then.
  if (line.help || line.version) return true;
  if (inputs.size() > 1) return refuse(line, "unexpected argument", inputs[1]);
  if (inputs.empty()) return false;
  line.input = inputs[0];
  return true;
}

// The last part of a path: the comment line names the file, not where it lay.
std::string baseName(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder the file lies in, whose lock the importer takes while it writes.
std::string folderName(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // "year/HARUNIWA.DAT" gives "year". For "/HARUNIWA.DAT" the slash is at 0 and the part before it
  // is empty, so the root is returned by name.
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Reads blocks of 64 KB and stops once the limit is passed, so bytes, empty at the start, never
// grows beyond largestInput by more than one block. On failure a line is added to err and bytes
// may hold part of the file.
bool readWholeFile(const std::string& name, std::string& bytes, std::string& err) {
  FILE* file = openToRead(name.c_str());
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
  // fread returns 0 for an error as well as for the end of the file, so only ferror tells them
  // apart, and it has to be asked while the stream is still open.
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

// Reads lastFileError when called, so it belongs right after the step that failed and before any
// clean-up.
std::string cannotWrite(const std::string& output) {
  return shownName(output) + " を書けません：" + fileErrorReason(lastFileError()) + "。\n";
}

std::string alreadyThere(const std::string& output) {
  return shownName(output) + " は既にあります。置き換えるときは --force を付けて下さい。\n";
}

// The program's own check of the file just written, as haruniwa makes it at every start.
bool passesDataFileCheck(const char* written, std::string& err) {
  // The check ends the program when the file it reads cannot be opened or memory runs out;
  // the temporary file goes with it (exitProgram removes it).
  std::string faults;
  if (passesProgramCheck(written, faults)) return true;
  err += "作ったデータ・ファイルが はるのにわ の検査を通りませんでした（取り込みの不具合です）:\n" +
         faults;
  return false;
}

// A file written whole and sealed, waiting to be put in place; nullptr when it could not be.
ReplacingFile* writeAside(const std::string& name, const std::string& bytes, bool force,
                          std::string& err) {
  ReplacingFile* file = beginReplacing(name.c_str(), force ? Existing::replace : Existing::never);
  if (file == nullptr) {
    err += cannotWrite(name);
    return nullptr;
  }
  if (!writeReplacing(file, bytes.data(), bytes.size()) || !sealReplacing(file)) {
    err += cannotWrite(name);
    abandonReplacing(file);
    return nullptr;
  }
  return file;
}

// EEXIST tells of a file that has come to this name since importFile looked, so the user gets the
// same advice about --force as at the start.
bool putFileInPlace(ReplacingFile* file, const std::string& name, std::string& err) {
  if (putInPlace(file)) return true;
  err += lastFileError() == EEXIST ? alreadyThere(name) : cannotWrite(name);
  return false;
}

struct OutputFiles {
  std::string dataName, dataText;
  std::string hairyoName;
  HairyoDefinition hairyo;
};

// Both files written whole and checked by the program's own readers, then put in place: over
// existing files only with --force.
bool writeOutputFiles(const OutputFiles& files, bool force, ImportFaults& faults,
                      std::string& err) {
  // The data file comes first because the conditions are checked against it, under its temporary
  // name, once it has passed its own check. Each early return abandons what lies aside so far, so
  // neither final name is touched until both files are sealed and checked.
  ReplacingFile* data = writeAside(files.dataName, files.dataText, force, err);
  if (data == nullptr) return false;
  if (!passesDataFileCheck(temporaryName(data), err)) {
    abandonReplacing(data);
    return false;
  }
  // What is wrong with the conditions lands in faults and not in err, so importFile has to look at
  // faults again after this returns.
  if (!passesHairyoCheck(files.hairyo, temporaryName(data), faults)) {
    abandonReplacing(data);
    return false;
  }
  ReplacingFile* hairyoFile = writeAside(files.hairyoName, files.hairyo.text, force, err);
  if (hairyoFile == nullptr) {
    abandonReplacing(data);
    return false;
  }
  if (!putFileInPlace(data, files.dataName, err)) {
    abandonReplacing(hairyoFile);
    return false;
  }
  return putFileInPlace(hairyoFile, files.hairyoName, err);
}

// A haruniwa at work in the folder would go on with the year group it loaded and overwrite
// what the importer writes with its next save.
bool lockOutputFolder(const std::string& output, std::string& err) {
  // After true the caller holds the lock and must call unlockFolder; after false there is nothing
  // to release. A held lock is reported with its host, process and start, so that the user can
  // find the program to end.
  LockHolder holder;
  switch (lockFolder(folderName(output), holder)) {
    case FolderLock::taken:
      return true;
    case FolderLock::held:
      err += shownName(output) + " のフォルダは はるのにわ が使っています（" + holder.host +
             "、プロセス " + std::to_string(holder.processId) + "、" + holder.since +
             " から）。終わってから取り込んで下さい。\n";
      return false;
    case FolderLock::failed:
      break;
  }
  err += cannotWrite(output);
  return false;
}

std::string summary(const CommandLine& line, const YearGroupSheet& sheet) {
  int classes = 0;
  // The highest old class number is shown as the number of classes: students in classes 1 and 3
  // alone would give 3.
  for (const SheetStudent& s : sheet.students) classes = std::max(classes, s.oldClass);
  std::string text = shownName(line.output) + " に生徒 " + std::to_string(sheet.students.size()) +
                     " 人を書きました（旧組 " + std::to_string(classes) + "、科目 " +
                     std::to_string(sheet.subjectNames.size()) + "、選択科目 A " +
                     std::to_string(sheet.electiveNames[0].size()) + "・B " +
                     std::to_string(sheet.electiveNames[1].size());
  // Depends on the flag and not on the count, so a set C without subjects still shows as "・C 0".
  if (sheet.hasElectiveC) text += "・C " + std::to_string(sheet.electiveNames[2].size());
  return text + "）。\n";
}

// True means that faults were listed and the run has to end with status 1; without faults err is
// left alone.
bool reportFaults(const ImportFaults& faults, const CommandLine& line, std::string& err) {
  if (!faults.any()) return false;
  for (const std::string& fault : faults.lines) err += fault + "\n";
  err += "誤りが " + std::to_string(faults.lines.size()) + " 件あったので、" +
         shownName(line.output) + " は書きませんでした。\n";
  return true;
}

int importFile(CommandLine& line, std::string& out, std::string& err) {
  OutputFiles files{line.output, {}, hairyoFileBeside(line.output), {}};
  bool refused = false;
  // Both names are looked at before refusing, so the user hears of both files at once, and before
  // the CSV is read.
  for (const std::string* name : {&files.dataName, &files.hairyoName}) {
    if (line.force || !pathExists(name->c_str())) continue;
    err += alreadyThere(*name);
    refused = true;
  }
  if (refused) return 1;
  // Matters under --force, since without it an output that is the input has just been refused as
  // existing. The CSV would otherwise be replaced by the data file made from it.
  if (isSameFile(line.input.c_str(), line.output.c_str())) {
    err += shownName(line.output) + " は読み込む CSV そのものです。別の名前にして下さい。\n";
    return 1;
  }
  std::string bytes;
  if (!readWholeFile(line.input, bytes, err)) return 1;
  line.options.sourceName = line.input;
  ImportFaults faults{line.input, {}};
  YearGroupSheet sheet = readStudentSheet(bytes, line.options, faults);
  // Notes go to err even when the import succeeds, so only the status tells success from failure.
  for (const std::string& note : sheet.notes) err += note + "\n";
  // Each text is built only while no fault is known, so neither is made from a sheet that could
  // not be fully read.
  if (!faults.any()) files.dataText = dataFileText(sheet, baseName(line.input), faults);
  if (!faults.any()) files.hairyo = hairyoDefinition(sheet, faults);
  if (reportFaults(faults, line, err)) return 1;
  if (!lockOutputFolder(line.output, err)) return 1;
  bool written = writeOutputFiles(files, line.force, faults, err);
  // Unlocked before the results are looked at, so that no return below leaves the folder locked.
  unlockFolder();
  // Lists only faults the condition check added, since any earlier one ended the run above. When
  // written is false without faults, err already holds the reason.
  if (reportFaults(faults, line, err) || !written) return 1;
  out += summary(line, sheet) + shownName(files.hairyoName) + " に配慮の条件 " +
         std::to_string(hairyoConditionCount(files.hairyo)) + " 行を書きました。\n";
  return 0;
}

std::string inLocale(const std::string& utf8, bool shiftJis) {
  return shiftJis ? utf8ToCp932(utf8) : utf8;
}

}  // namespace

// --help wins when --version is given too. Nothing is printed here, which lets the tests call it
// directly and compare the text.
int runImportCommand(const std::vector<std::string>& arguments, std::string& out,
                     std::string& err) {
  CommandLine line;
  if (!parseCommandLine(arguments, line)) {
    err += line.mistake + usageLine;
    return 2;
  }
  if (line.help) {
    bool japanese = messagesInJapanese();
    out += std::string(usageLine) + "\n" + (japanese ? japaneseHelp : englishHelp) +
           headingFormsHelp(japanese) + (japanese ? japaneseHelpTail : englishHelpTail);
    return 0;
  }
  if (line.version) {
    out += std::string("haruniwa-import ") + versionText + "\n";
    return 0;
  }
  return importFile(line, out, err);
}

int runImportProgram(int argc, char** argv) {
  bool shiftJis = userLocaleIsShiftJis();
  // Comes before the command runs, because temporary files come into being while it writes.
  removePendingOnInterrupt();
  std::vector<std::string> arguments = utf8Arguments(argc, argv);
  std::string out, err;
  int status = runImportCommand(arguments, out, err);
  std::fputs(inLocale(out, shiftJis).c_str(), stdout);
  // Flushed before err is written, so that the summary stands ahead of the notes when both streams
  // share a terminal.
  std::fflush(stdout);
  std::fputs(inLocale(err, shiftJis).c_str(), stderr);
  return status;
}
