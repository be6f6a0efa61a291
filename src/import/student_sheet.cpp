#include "import/student_sheet.h"

#include <algorithm>
#include <map>

#include "import/csv_reader.h"
#include "import/sheet_cells.h"
#include "students/student_table.h"

namespace {

constexpr std::size_t nameRoom = 14;
constexpr std::size_t kanaRoom = 19;
constexpr long maxNumber = maxStudents;
constexpr std::string_view fullWidthBlank = "\u3000";

struct SexForm {
  std::string_view text;
  int sex;
};

// ASCII forms are matched without regard to case.
const SexForm sexForms[] = {{"0", 0},    {"1", 1},    {"男", 0}, {"女", 1},
                            {"男子", 0}, {"女子", 1}, {"m", 0},  {"f", 1}};

// Marks that say "not taken"; every other mark says taken.
const std::string_view notTakenMarks[] = {"", "0", "０", "×"};

struct SheetReader {
  const ColumnPlan& plan;
  ImportFaults& faults;
  int row = 0;
  bool rowOk = true;
  const std::vector<char>* unreadable = nullptr;  // cells of the row already reported

  // A column the sheet has, whose cell in this row could be decoded.
  bool usable(int column) {
    if (column < 0) return false;
    if (!(*unreadable)[column]) return true;
    rowOk = false;
    return false;
  }
  const std::string& heading(int column) const { return plan.columns[column].heading; }
  void fault(int column, const std::string& text) {
    faults.atCell(row, heading(column), text);
    rowOk = false;
  }
};

std::string quoted(std::string_view utf8) { return "「" + shownText(utf8) + "」"; }

bool hasControlCharacter(std::string_view text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

std::string withFullWidthBlanks(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ')
      out += fullWidthBlank;
    else
      out.push_back(c);
  }
  return out;
}

// A name-like text as CP932: present, free of control characters, CP932 and short enough.
// A name must also not look like a formula to a spreadsheet that opens the K3 report.
bool readText(SheetReader& in, int column, std::string_view cell, const char* what,
              std::size_t room, std::string& cp932) {
  std::string_view text = trimmed(cell);
  if (text.empty()) {
    in.fault(column, std::string(what) + "がありません。");
    return false;
  }
  if (hasControlCharacter(text)) {
    in.fault(column, quoted(text) + "に改行やタブなどの制御文字があります。");
    return false;
  }
  if (text.find_first_of("=+-@") == 0) {
    in.fault(column, quoted(text) + "は「" + std::string(text.substr(0, 1)) +
                         "」で始まっています。表計算ソフトが K3 の帳票を開くと式と取り違える"
                         "ので、始めの文字を変えて下さい。");
    return false;
  }
  std::string fault;
  if (!utf8ToCp932Strictly(withFullWidthBlanks(text), cp932, fault)) {
    in.fault(column, quoted(text) + "の" + fault);
    return false;
  }
  if (cp932.size() > room) {
    in.fault(column, quoted(text) + "は " + std::to_string(cp932.size()) + " バイトあります。" +
                         what + "は Shift-JIS で " + std::to_string(room) + " バイト（全角 " +
                         std::to_string(room / 2) + " 文字）までです。");
    return false;
  }
  return true;
}

bool readRange(SheetReader& in, int column, std::string_view cell, const char* what, long low,
               long high, long& value) {
  std::string_view text = trimmed(cell);
  if (readWholeNumber(text, value) && value >= low && value <= high) return true;
  in.fault(column, quoted(text) + "は" + what + "として読めません。" + std::to_string(low) +
                       " から " + std::to_string(high) + " の整数で書いて下さい。");
  return false;
}

bool readSex(SheetReader& in, int column, std::string_view cell, int& sex) {
  std::string text(trimmed(cell));
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const SexForm& form : sexForms) {
    if (text != form.text) continue;
    sex = form.sex;
    return true;
  }
  in.fault(column, quoted(trimmed(cell)) +
                       "は性別として読めません。男子は 0・男・男子・M、女子は 1・女・女子・F "
                       "のどれかで書いて下さい。");
  return false;
}

bool readScoreCell(SheetReader& in, int column, std::string_view cell, long& hundredths) {
  std::string_view text = trimmed(cell);
  if (text.empty()) {
    in.fault(column, "得点がありません。");
    return false;
  }
  switch (readScore(text, hundredths)) {
    case ScoreReading::notANumber:
      in.fault(column, quoted(text) + "は得点として読めません。半角の数で書いて下さい。");
      return false;
    case ScoreReading::tooManyDecimals:
      in.fault(column, quoted(text) + "は小数が 3 桁以上あります。得点は小数第 2 位までです。");
      return false;
    case ScoreReading::ok:
      break;
  }
  if (hundredths < -maxScoreHundredths || hundredths > maxScoreHundredths) {
    in.fault(column, quoted(text) + "は得点の範囲 -327.67 から 327.67 を超えています。");
    return false;
  }
  return true;
}

// The mean of the subjects, rounded half away from zero at the second decimal.
long meanOf(const std::vector<long>& scores) {
  long sum = 0;
  for (long s : scores) sum += s;
  auto n = static_cast<long>(scores.size());
  long mean = sum / n;
  long rest = sum % n;
  if (2 * (rest < 0 ? -rest : rest) >= n) mean += sum < 0 ? -1 : 1;
  return mean;
}

bool isNotTaken(std::string_view cell) {
  std::string_view text = trimmed(cell);
  return std::find(std::begin(notTakenMarks), std::end(notTakenMarks), text) !=
         std::end(notTakenMarks);
}

void readKana(SheetReader& in, const std::vector<std::string>& cells, SheetStudent& student) {
  const ColumnPlan& plan = in.plan;
  if (plan.kanaFamily >= 0) {
    if (in.usable(plan.kanaFamily))
      readText(in, plan.kanaFamily, cells[plan.kanaFamily], "ふりがな", kanaRoom,
               student.kanaFamily);
    if (in.usable(plan.kanaGiven))
      readText(in, plan.kanaGiven, cells[plan.kanaGiven], "ふりがな", kanaRoom, student.kanaGiven);
    return;
  }
  if (!in.usable(plan.kana)) return;
  std::string_view text = trimmed(cells[plan.kana]);
  std::size_t ascii = text.find(' ');
  std::size_t wide = text.find(fullWidthBlank);
  std::size_t blank = std::min(ascii, wide);
  if (blank == std::string_view::npos) {
    in.fault(plan.kana, text.empty() ? "ふりがながありません。"
                                     : quoted(text) + "は姓と名の間に空白がありません。");
    return;
  }
  readText(in, plan.kana, text.substr(0, blank), "ふりがな", kanaRoom, student.kanaFamily);
  std::string_view given = text.substr(blank + (blank == ascii ? 1 : fullWidthBlank.size()));
  readText(in, plan.kana, given, "ふりがな", kanaRoom, student.kanaGiven);
}

void readScores(SheetReader& in, const std::vector<std::string>& cells, SheetStudent& student) {
  const ColumnPlan& plan = in.plan;
  student.scores.assign(plan.subjects.size(), 0);
  std::vector<bool> read(plan.subjects.size(), false);
  for (std::size_t k = 0; k < plan.subjects.size(); ++k)
    read[k] = in.usable(plan.subjects[k]) &&
              readScoreCell(in, plan.subjects[k], cells[plan.subjects[k]], student.scores[k]);
  if (plan.key >= 0) {
    if (in.usable(plan.key)) readScoreCell(in, plan.key, cells[plan.key], student.key);
    return;
  }
  std::vector<long> keyScores;
  for (int c : plan.keyFrom) {
    auto k = std::find(plan.subjects.begin(), plan.subjects.end(), c) - plan.subjects.begin();
    if (!read[k]) return;  // the missing score is reported already
    keyScores.push_back(student.scores[k]);
  }
  if (!keyScores.empty()) student.key = meanOf(keyScores);
}

void readElectives(SheetReader& in, const std::vector<std::string>& cells, SheetStudent& student) {
  for (int set = 0; set < electiveSetCount; ++set) {
    student.electives[set] = 0;
    const std::vector<int>& columns = in.plan.electives[set];
    for (std::size_t j = 0; j < columns.size() && j < maxElectives; ++j)
      if (in.usable(columns[j]) && !isNotTaken(cells[columns[j]]))
        student.electives[set] |= electiveBit[j + 1];
  }
}

bool readStudent(SheetReader& in, const std::vector<std::string>& cells, SheetStudent& student) {
  const ColumnPlan& plan = in.plan;
  in.rowOk = true;
  student.row = in.row;
  long value = 0;
  if (in.usable(plan.oldClass) &&
      readRange(in, plan.oldClass, cells[plan.oldClass], "組", 1, maxClasses, value))
    student.oldClass = static_cast<int>(value);
  if (in.usable(plan.number) &&
      readRange(in, plan.number, cells[plan.number], "番号", 1, maxNumber, value))
    student.number = static_cast<int>(value);
  if (in.usable(plan.sex)) readSex(in, plan.sex, cells[plan.sex], student.sex);
  if (in.usable(plan.name))
    readText(in, plan.name, cells[plan.name], "氏名", nameRoom, student.name);
  readScores(in, cells, student);
  readElectives(in, cells, student);
  student.option = 0;
  if (in.usable(plan.option) && !trimmed(cells[plan.option]).empty())
    readRange(in, plan.option, cells[plan.option], "オプション", INT16_MIN, INT16_MAX,
              student.option);
  if (plan.kana >= 0 || (plan.kanaFamily >= 0 && plan.kanaGiven >= 0)) readKana(in, cells, student);
  return in.rowOk;
}

// A subject or elective name as CP932, blanks made full-width: the data file splits its name
// lines at blanks.
void readColumnName(const SheetColumn& column, ImportFaults& faults, std::string& cp932) {
  std::string fault;
  if (hasControlCharacter(column.name))
    faults.atCell(1, column.heading, "見出しに改行やタブなどの制御文字があります。");
  else if (!utf8ToCp932Strictly(withFullWidthBlanks(column.name), cp932, fault))
    faults.atCell(1, column.heading, "見出しの " + fault);
}

void checkLimit(std::size_t count, std::size_t limit, const std::string& what,
                ImportFaults& faults) {
  if (count > limit)
    faults.inFile(what + "が " + std::to_string(count) + " あります。上限は " +
                  std::to_string(limit) + " です。");
}

void readNames(const ColumnPlan& plan, YearGroupSheet& sheet, ImportFaults& faults) {
  for (int c : plan.subjects)
    readColumnName(plan.columns[c], faults, sheet.subjectNames.emplace_back());
  static const char* const setNames[electiveSetCount] = {"A", "B", "C"};
  for (int set = 0; set < electiveSetCount; ++set) {
    for (int c : plan.electives[set])
      readColumnName(plan.columns[c], faults, sheet.electiveNames[set].emplace_back());
    checkLimit(plan.electives[set].size(), maxElectives,
               std::string("選択科目 ") + setNames[set] + " の列", faults);
  }
  checkLimit(plan.subjects.size(), maxSubjects, "科目の列", faults);
}

// The heading row and the data rows, as UTF-8, each row as wide as the widest of them.
struct DecodedSheet {
  std::vector<std::string> headings;
  std::vector<std::vector<std::string>> cells;
  std::vector<std::vector<char>> unreadable;
  std::vector<int> rows;
  bool headingsUnreadable = false;
};

DecodedSheet decodeSheet(const CsvTable& table, CsvEncoding encoding, ImportFaults& faults) {
  DecodedSheet sheet;
  std::size_t width = 0;
  for (const CsvRecord& record : table.records) width = std::max(width, record.fields.size());
  for (const CsvRecord& record : table.records) {
    std::vector<std::string> cells(width);
    std::vector<char> unreadable(width, 0);
    bool empty = true;
    for (std::size_t c = 0; c < record.fields.size(); ++c) {
      std::string fault;
      if (!cellToUtf8(record.fields[c], encoding, cells[c], fault)) {
        bool named =
            record.row > 1 && c < sheet.headings.size() && !trimmed(sheet.headings[c]).empty();
        std::string heading = named ? sheet.headings[c] : std::to_string(c + 1) + " 列目";
        faults.atCell(record.row, heading, fault);
        unreadable[c] = 1;
        empty = false;
        continue;
      }
      empty &= trimmed(cells[c]).empty();
    }
    if (record.row == 1) {
      sheet.headings = std::move(cells);
      for (char bad : unreadable) sheet.headingsUnreadable |= bad != 0;
    } else if (!empty) {
      sheet.cells.push_back(std::move(cells));
      sheet.unreadable.push_back(std::move(unreadable));
      sheet.rows.push_back(record.row);
    }
  }
  return sheet;
}

// Among the rows whose class and number could be read, faulty or not.
void checkDuplicates(const std::vector<SheetStudent>& students, const ColumnPlan& plan,
                     ImportFaults& faults) {
  std::map<std::pair<int, int>, int> seen;
  for (const SheetStudent& s : students) {
    if (s.oldClass == 0 || s.number == 0) continue;
    auto [place, fresh] = seen.emplace(std::make_pair(s.oldClass, s.number), s.row);
    if (!fresh)
      faults.atCell(s.row, plan.columns[plan.number].heading,
                    std::to_string(s.oldClass) + " 組 " + std::to_string(s.number) + " 番は " +
                        std::to_string(place->second) + " 行目にもあります。");
  }
}

}  // namespace

YearGroupSheet readStudentSheet(std::string_view csvBytes, const ImportOptions& options,
                                ImportFaults& faults) {
  YearGroupSheet sheet;
  CsvEncoding encoding =
      options.encoding == CsvEncoding::automatic ? detectEncoding(csvBytes) : options.encoding;
  if (encoding == CsvEncoding::utf8) csvBytes = withoutByteOrderMark(csvBytes);
  CsvTable table = readCsv(csvBytes);
  if (table.unclosedQuoteRow > 0)
    faults.inFile(std::to_string(table.unclosedQuoteRow) +
                  " 行目で開いた「\"」がファイルの終わりまで閉じていません。");
  DecodedSheet decoded = decodeSheet(table, encoding, faults);
  if (table.records.empty()) {
    faults.inFile("見出しの行がありません。");
    return sheet;
  }
  // Without the headings no column can be placed, and every row would only repeat the fault.
  if (decoded.headingsUnreadable) return sheet;
  ColumnPlan plan =
      planColumns(decoded.headings, decoded.cells, options.ignored, options.keyFrom, faults);
  readNames(plan, sheet, faults);
  if (decoded.cells.empty()) faults.inFile("生徒の行がありません。");
  checkLimit(decoded.cells.size(), maxStudents, "生徒の行", faults);

  // Every row is read, with the columns there are, so that one run reports every fault.
  SheetReader in{plan, faults};
  std::vector<SheetStudent> placed;
  for (std::size_t r = 0; r < decoded.cells.size(); ++r) {
    in.row = decoded.rows[r];
    in.unreadable = &decoded.unreadable[r];
    SheetStudent student{};
    bool ok = readStudent(in, decoded.cells[r], student);
    placed.push_back(student);
    if (ok) sheet.students.push_back(std::move(student));
  }
  checkDuplicates(placed, plan, faults);
  sheet.hasOption = plan.option >= 0;
  sheet.hasKana = plan.kana >= 0 || plan.kanaFamily >= 0;
  if (options.sortByOldClass)
    std::stable_sort(sheet.students.begin(), sheet.students.end(),
                     [](const SheetStudent& a, const SheetStudent& b) {
                       return a.oldClass != b.oldClass ? a.oldClass < b.oldClass
                                                       : a.number < b.number;
                     });
  return sheet;
}
