/*
 * Turns the bytes of a spreadsheet file into a YearGroupSheet in stages: bytes to text in a known
 * encoding, text to records, records to UTF-8 cells, then the heading row, a ColumnPlan, and one
 * SheetStudent for each data row. Faults are collected in the ImportFaults handed through the
 * stages, and reading goes on after most of them; it stops early where the later stages would have
 * nothing to work on. SheetReader carries the state of the current row through the cell readers,
 * so its row must be set before they run. The students returned are the rows without a fault of
 * their own, and the caller has to ask faults.any() before using the sheet.
 */
#include "import/student_sheet.h"

#include <algorithm>
#include <map>

#include "import/csv_reader.h"
#include "import/sheet_cells.h"
#include "platform/text_encoding.h"
#include "students/student_table.h"

namespace {

// The rooms count CP932 bytes, not characters: 14 bytes hold seven full-width characters, or
// fourteen ASCII ones.
constexpr std::size_t nameRoom = 14;
// An odd number of bytes: nine full-width characters fill 18, and the message's room / 2 also
// gives 9.
constexpr std::size_t kanaRoom = 19;
constexpr std::size_t markNameRoom = 8;
// The upper bound of a number within a class; a class may thus number its students as high as the
// whole year group is allowed to go.
constexpr long maxNumber = maxStudents;
// One character but three bytes of UTF-8, so code that steps over it must use size().
constexpr std::string_view fullWidthBlank = "\u3000";

// The text is compared with a cell already width-folded and lower-cased, so an entry with a
// capital ASCII letter would not match.
struct SexForm {
  std::string_view text;
  int sex;
};

// ASCII forms are matched without regard to case.
const SexForm sexForms[] = {{"0", 0},    {"1", 1},    {"男", 0}, {"女", 1},
                            {"男子", 0}, {"女子", 1}, {"m", 0},  {"f", 1}};

// The state shared by the cell readers while one row is read. The caller sets row and unreadable
// before each row, and readStudent resets rowOk; until unreadable is set, usable() may be asked
// about negative columns alone.
struct SheetReader {
  const ColumnPlan& plan;
  ImportFaults& faults;
  int row = 0;
  bool rowOk = true;
  const std::vector<char>* unreadable = nullptr;  // cells of the row already reported

  // A column the sheet has, whose cell in this row could be decoded.
  bool usable(int column) {
    // A column the sheet lacks does not spoil the row, so sheets without the optional columns
    // still give students.
    if (column < 0) return false;
    // A cell reported already, by itself or together with its whole column, gets no second
    // message, but the row still counts as faulty.
    if (!(*unreadable)[column] && !plan.columns[column].cellsReported) return true;
    rowOk = false;
    return false;
  }
  const std::string& heading(int column) const { return plan.columns[column].heading; }
  // Reporting and failing the row happen together here, which is why readStudent can ignore what
  // most cell readers return.
  void fault(int column, const std::string& text) {
    faults.atCell(row, heading(column), text);
    rowOk = false;
  }
};

// Messages show cell text through shownText, so a tab in a name appears as \x09 instead of being
// sent to the terminal raw.
std::string quoted(std::string_view utf8) { return "「" + shownText(utf8) + "」"; }

bool hasControlCharacter(std::string_view text) {
  // The loop variable must be unsigned: where char is signed, the bytes of Japanese UTF-8 text are
  // negative and would pass for control characters.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

// Replaces bytes one by one, which works because 0x20 never occurs inside a longer UTF-8 sequence.
// A widened blank takes two bytes in CP932, so this has to come before a length is measured.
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
  // Trimming comes first, so that a cell of blanks counts as missing and a leading blank cannot
  // hide a formula sign from the test below.
  std::string_view text = trimmed(cell);
  if (text.empty()) {
    in.fault(column, std::string(what) + "がありません。");
    return false;
  }
  if (hasControlCharacter(text)) {
    in.fault(column, quoted(text) + "に改行やタブなどの制御文字があります。");
    return false;
  }
  // Finding the first such sign at position 0 means the text begins with it; a hyphen further on
  // is accepted.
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

// Reads a whole number between low and high, both included. value may have changed even when the
// result is false, so it counts only after true.
bool readRange(SheetReader& in, int column, std::string_view cell, const char* what, long low,
               long high, long& value) {
  std::string text = widthFolded(trimmed(cell));
  if (readWholeNumber(text, value) && value >= low && value <= high) return true;
  in.fault(column, quoted(text) + "は" + what + "として読めません。" + std::to_string(low) +
                       " から " + std::to_string(high) + " の整数で書いて下さい。");
  return false;
}

// Folds the width, then lower-cases, then looks for an exact match in sexForms. An empty cell
// matches no form and is reported like an unknown one.
bool readSex(SheetReader& in, int column, std::string_view cell, int& sex) {
  std::string text = widthFolded(trimmed(cell));
  // Changes the bytes A to Z alone; the bytes of 男 and 女 are all above ASCII and stay as they are.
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

// Full-width digits, sign and point are read as their ASCII forms.
bool readScoreCell(SheetReader& in, int column, std::string_view cell, long& hundredths) {
  std::string text = widthFolded(trimmed(cell));
  // Tested apart from the parsing, so that a blank cell is called missing and not unreadable.
  if (text.empty()) {
    in.fault(column, "得点がありません。");
    return false;
  }
  switch (readScore(text, hundredths)) {
    case ScoreReading::notANumber:
      in.fault(column, quoted(trimmed(cell)) + "は得点として読めません。数で書いて下さい。");
      return false;
    case ScoreReading::tooManyDecimals:
      in.fault(column,
               quoted(trimmed(cell)) + "は小数が 3 桁以上あります。得点は小数第 2 位までです。");
      return false;
    case ScoreReading::ok:
      break;
  }
  // Scores are whole hundredths: 327.68 arrives as 32768 and is refused, -327.67 as -32767 and
  // passes.
  if (hundredths < -maxScoreHundredths || hundredths > maxScoreHundredths) {
    in.fault(column, quoted(trimmed(cell)) + "は得点の範囲 -327.67 から 327.67 を超えています。");
    return false;
  }
  return true;
}

// The mean of the subjects, rounded half away from zero at the second decimal.
long meanOf(const std::vector<long>& scores) {
  // Needs at least one score, since the division below is by their count; readScores checks that
  // before it calls.
  long sum = 0;
  for (long s : scores) sum += s;
  // Made signed before dividing: with the unsigned size, a negative sum would be converted to a
  // huge positive number.
  auto n = static_cast<long>(scores.size());
  long mean = sum / n;
  long rest = sum % n;
  // Division cuts toward zero, so a remainder of half or more moves the mean one step away from
  // it. 7001 and 7100 sum to 14101, which gives 7050 rest 1 and so 7051; -100 and -101 give -100
  // rest -1 and so -101.
  if (2 * (rest < 0 ? -rest : rest) >= n) mean += sum < 0 ? -1 : 1;
  return mean;
}

// Two separate columns go before a single one. From a single column the text is cut at its first
// blank, ASCII or full-width, and both halves pass the same checks in readText as separate cells
// would.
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
  // A failed find gives npos, the largest value of its type, so the smaller of the two is the
  // earlier blank, and npos remains only when the text has neither.
  std::size_t blank = std::min(ascii, wide);
  if (blank == std::string_view::npos) {
    in.fault(plan.kana, text.empty() ? "ふりがながありません。"
                                     : quoted(text) + "は姓と名の間に空白がありません。");
    return;
  }
  readText(in, plan.kana, text.substr(0, blank), "ふりがな", kanaRoom, student.kanaFamily);
  // The blank is one byte long in ASCII and three when full-width. Further blanks stay on the side
  // of the given name, where readText trims the ends and widens those inside.
  std::string_view given = text.substr(blank + (blank == ascii ? 1 : fullWidthBlank.size()));
  readText(in, plan.kana, given, "ふりがな", kanaRoom, student.kanaGiven);
}

// Reads the subjects first and the key after them, because without a key column the key is worked
// out from scores just read.
void readScores(SheetReader& in, const std::vector<std::string>& cells, SheetStudent& student) {
  const ColumnPlan& plan = in.plan;
  // There is an entry for each subject even when its cell fails, so scores[k] stays in step with
  // plan.subjects[k] and the subject names.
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
    // keyFrom holds sheet columns while scores are stored in subject order, so the column is
    // looked up to get its index. This needs the columns in keyFrom to be among plan.subjects.
    auto k = std::find(plan.subjects.begin(), plan.subjects.end(), c) - plan.subjects.begin();
    if (!read[k]) return;  // the missing score is reported already
    keyScores.push_back(student.scores[k]);
  }
  // With nothing to average, the key keeps the 0 it had from the zeroed student.
  if (!keyScores.empty()) student.key = meanOf(keyScores);
}

void readElectives(SheetReader& in, const std::vector<std::string>& cells, SheetStudent& student) {
  for (int set = 0; set < electiveSetCount; ++set) {
    // Marks can only add bits, so the set has to start from zero.
    student.electives[set] = 0;
    const std::vector<int>& columns = in.plan.electives[set];
    // Columns beyond maxElectives are left unread; checkLimit reports them once for the file
    // instead of once for each row.
    for (std::size_t j = 0; j < columns.size() && j < maxElectives; ++j) {
      if (!in.usable(columns[j])) continue;
      switch (readElectiveMark(cells[columns[j]])) {
        case ElectiveMark::taken:
          // j counts from 0 but electives from 1, so the third column of a set, j = 2, sets
          // electiveBit[3].
          student.electives[set] |= electiveBit[j + 1];
          break;
        case ElectiveMark::notTaken:
          break;
        case ElectiveMark::unknown:
          in.fault(columns[j], quoted(trimmed(cells[columns[j]])) +
                                   "は選択科目の印として読めません。履修は " + takenMarksText +
                                   "、履修しないは " + notTakenMarksText +
                                   " のどれかで書いて下さい。");
      }
    }
  }
}

void readHairyo(SheetReader& in, const std::vector<std::string>& cells, SheetStudent& student) {
  const ColumnPlan& plan = in.plan;
  // Each pair ties a column to the list it fills, so both columns share the same reading and the
  // same message.
  for (auto [column, names] : {std::pair{plan.apart, &student.hairyo.apart},
                               std::pair{plan.together, &student.hairyo.together}}) {
    std::string wrong;
    if (in.usable(column) && !readStudentNames(cells[column], *names, wrong))
      in.fault(column, quoted(wrong) + "は 組-番 として読めません（例 3-12）。");
  }
  long value = 0;
  // An empty cell is no fault here and leaves the fixed class alone, unlike the old class, which
  // must be filled in.
  if (in.usable(plan.fixed) && !trimmed(cells[plan.fixed]).empty() &&
      readRange(in, plan.fixed, cells[plan.fixed], "組", 1, maxClasses, value))
    student.hairyo.fixedClass = static_cast<int>(value);
  // An entry is added even for a cell that cannot be used, so marks stays in step with the
  // headings gathered by readHairyoColumns.
  for (int column : plan.marks)
    student.hairyo.marks.push_back(in.usable(column) && hasMark(cells[column]));
}

// Goes through all the fields whatever has failed before, so one run shows the faults of the whole
// row. student must come in zeroed: a class or number that could not be read stays 0, which
// checkDuplicates relies on.
bool readStudent(SheetReader& in, const std::vector<std::string>& cells, SheetStudent& student) {
  const ColumnPlan& plan = in.plan;
  // SheetReader is used again for the next row, so the failure of the last one has to be cleared.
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
  // An empty option stands for the 0 set just above; a cell with text must be a whole number of 16
  // bits.
  if (in.usable(plan.option) && !trimmed(cells[plan.option]).empty())
    readRange(in, plan.option, cells[plan.option], "オプション", INT16_MIN, INT16_MAX,
              student.option);
  if (plan.kana >= 0 || (plan.kanaFamily >= 0 && plan.kanaGiven >= 0)) readKana(in, cells, student);
  readHairyo(in, cells, student);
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
  // Exactly the limit is accepted. The excess is one fault for the file, and reading goes on.
  if (count > limit)
    faults.inFile(what + "が " + std::to_string(count) + " あります。上限は " +
                  std::to_string(limit) + " です。");
}

// A name gets its place in the list before it is checked, so a faulty heading does not shift the
// names after it against their columns.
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

void readHairyoColumns(const ColumnPlan& plan, HairyoColumns& columns, ImportFaults& faults) {
  // Pairs each single column with the heading it fills; one the sheet lacks keeps the heading it
  // had.
  for (auto [column, heading] :
       {std::pair{plan.apart, &columns.apart}, std::pair{plan.together, &columns.together},
        std::pair{plan.fixed, &columns.fixed}})
    if (column >= 0) *heading = plan.columns[column].heading;
  for (int c : plan.marks) {
    const SheetColumn& column = plan.columns[c];
    columns.markHeadings.push_back(column.heading);
    std::string& name = columns.markNames.emplace_back();
    // ASCII blanks come out of this call full-width, so the test below looks for blanks in
    // column.name and not in the converted name.
    readColumnName(column, faults, name);
    // HAIRYO.DEF parts its fields at blanks, so a name cannot hold one.
    if (column.name.find_first_of(" \t") != std::string::npos ||
        column.name.find(fullWidthBlank) != std::string::npos)
      faults.atCell(1, column.heading, "印の名前に空白は使えません。");
    else if (name.size() > markNameRoom)
      faults.atCell(1, column.heading,
                    "印の名前は Shift-JIS で " + std::to_string(markNameRoom) + " バイト（全角 " +
                        std::to_string(markNameRoom / 2) + " 文字）までです。");
  }
}

// Every record as UTF-8, each as wide as the widest; a cell that could not be decoded is
// empty, its fault kept for when its row is known to be read.
struct DecodedRecord {
  // The row in the file, for the messages; blank rows dropped later do not change it.
  int row;
  std::vector<std::string> cells;
  std::vector<std::pair<std::size_t, std::string>> faults;  // column and fault
  bool empty = true;
};

std::vector<DecodedRecord> decodeRecords(const CsvTable& table, CsvEncoding encoding) {
  std::size_t width = 0;
  // Short rows are padded to the widest record, so a column number taken from the headings is a
  // valid index in each row and a missing cell reads as empty.
  for (const CsvRecord& record : table.records) width = std::max(width, record.fields.size());
  std::vector<DecodedRecord> decoded;
  for (const CsvRecord& record : table.records) {
    DecodedRecord out{record.row, std::vector<std::string>(width), {}};
    for (std::size_t c = 0; c < record.fields.size(); ++c) {
      std::string fault;
      if (cellToUtf8(record.fields[c], encoding, out.cells[c], fault)) {
        out.empty &= trimmed(out.cells[c]).empty();
        continue;
      }
      // Drops whatever the failed conversion may have left in the cell.
      out.cells[c].clear();
      out.faults.emplace_back(c, fault);
      // An unreadable cell has content, so its row must not be passed over as blank.
      out.empty = false;
    }
    decoded.push_back(std::move(out));
  }
  return decoded;
}

// The heading row and the data rows below it, as UTF-8.
struct DecodedSheet {
  // The headings stand alone, while cells, unreadable and rows run in parallel with one entry for
  // each data row kept. rows is needed because an index no longer gives the row in the file once
  // blank rows are gone.
  std::vector<std::string> headings;
  std::vector<std::vector<std::string>> cells;
  std::vector<std::vector<char>> unreadable;
  std::vector<int> rows;
  bool headingsUnreadable = false;
};

// Reports the cells of the heading row and below that could not be decoded; the rows' cells
// move into the sheet.
DecodedSheet sheetFrom(std::vector<DecodedRecord>& records, std::size_t headingRecord,
                       ImportFaults& faults) {
  DecodedSheet sheet;
  // Starts at the heading row, so an unreadable title above it causes no fault.
  for (std::size_t r = headingRecord; r < records.size(); ++r) {
    DecodedRecord& record = records[r];
    std::vector<char> unreadable(record.cells.size(), 0);
    for (const auto& [c, fault] : record.faults) {
      // While the heading row itself is read, sheet.headings is still empty, so the order of these
      // tests matters. Without a heading the column goes by its place: index 3 is shown as 4 列目.
      bool named = r > headingRecord && !trimmed(sheet.headings[c]).empty();
      faults.atCell(record.row, named ? sheet.headings[c] : std::to_string(c + 1) + " 列目", fault);
      unreadable[c] = 1;
    }
    if (r == headingRecord) {
      sheet.headings = record.cells;
      for (char bad : unreadable) sheet.headingsUnreadable |= bad != 0;
    } else if (!record.empty) {
      // Wholly blank rows are dropped here without a fault.
      sheet.cells.push_back(std::move(record.cells));
      sheet.unreadable.push_back(std::move(unreadable));
      sheet.rows.push_back(record.row);
    }
  }
  return sheet;
}

// A title, a date and blank rows may stand above the headings.
constexpr std::size_t headingRowsSearched = 10;

// The first of the first rows that holds every required heading; when none does, false, with
// what the row nearest to it lacks.
bool findHeadingRow(const std::vector<DecodedRecord>& records, bool keyFromSubjects,
                    std::size_t& found, std::vector<std::string>& missing) {
  // Asks missingHeadings about each row near the top and takes the first that lacks nothing, so a
  // data row further down cannot be chosen over it.
  for (std::size_t r = 0; r < records.size() && r < headingRowsSearched; ++r) {
    std::vector<std::string> lacking = missingHeadings(records[r].cells, keyFromSubjects);
    if (lacking.empty()) {
      found = r;
      return true;
    }
    // A strict comparison: of two rows that lack equally many headings, the upper one supplies the
    // message.
    if (r == 0 || lacking.size() < missing.size()) missing = lacking;
  }
  // Gives the caller a row to start from even on failure, so sheetFrom can report unreadable cells
  // from the top of the file.
  found = 0;
  return false;
}

// The bytes as the text they hold, with the encoding they are now in: UTF-16 (told by its
// byte-order mark) becomes UTF-8; false with a fault when the text cannot be read at all.
bool readableText(std::string_view bytes, CsvEncoding asked, std::string& text,
                  CsvEncoding& encoding, ImportFaults& faults) {
  // A UTF-16 mark decides the encoding even if the caller asked for another one.
  bool littleEndian = bytes.starts_with("\xFF\xFE");
  if (littleEndian || bytes.starts_with("\xFE\xFF")) {
    encoding = CsvEncoding::utf8;
    // The two bytes of the mark are left off, and from here on the text is UTF-8.
    if (utf16ToUtf8(bytes.substr(2), !littleEndian, text)) return true;
    faults.inFile("UTF-16 の印 (BOM) で始まっていますが、UTF-16 として読めません。");
    return false;
  }
  encoding = asked == CsvEncoding::automatic ? detectEncoding(bytes) : asked;
  text = encoding == CsvEncoding::utf8 ? withoutByteOrderMark(bytes) : bytes;
  // Told by the bytes, a file that is not UTF-8 is CP932: when it is not that either, one
  // message says so instead of one for every row.
  std::string utf8, fault;
  // An encoding the caller asked for is not tried here; cells that do not fit it are reported one
  // by one later.
  if (asked != CsvEncoding::automatic || encoding == CsvEncoding::utf8 ||
      cellToUtf8(text, CsvEncoding::cp932, utf8, fault))
    return true;
  faults.inFile(
      "UTF-8、UTF-16 (BOM 付き)、Shift-JIS (CP932) のどれとしても読めません。表計算ソフトで "
      "CSV を「UTF-8」で保存し直して下さい。");
  return false;
}

std::string separatorNote(char separator) {
  if (separator == '\t') return "タブ区切りのファイルとして読みました。";
  if (separator == ';') return "セミコロン (;) 区切りのファイルとして読みました。";
  return "";
}

// Among the rows whose class and number could be read, faulty or not.
void checkDuplicates(const std::vector<SheetStudent>& students, const ColumnPlan& plan,
                     ImportFaults& faults) {
  // Maps class and number to the first row that held them. emplace keeps an existing entry, so a
  // third occurrence also points to the first row.
  std::map<std::pair<int, int>, int> seen;
  for (const SheetStudent& s : students) {
    // Zero marks a cell that could not be read, as readRange accepts nothing below 1. A number
    // above zero also shows that plan.number is a real column.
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
  std::string text;
  CsvEncoding encoding;
  if (!readableText(csvBytes, options.encoding, text, encoding, faults)) return sheet;
  char separator = separatorOf(text);
  if (separator != ',') sheet.notes.push_back(faults.inFileText(separatorNote(separator)));
  CsvTable table = readCsv(text, separator);
  // Reading goes on after this fault, so others found in the same text are reported with it.
  if (table.unclosedQuoteRow > 0)
    faults.inFile(std::to_string(table.unclosedQuoteRow) +
                  " 行目で開いた「\"」がファイルの終わりまで閉じていません。");
  if (table.records.empty()) {
    faults.inFile("見出しの行がありません。");
    return sheet;
  }
  std::vector<DecodedRecord> records = decodeRecords(table, encoding);
  std::size_t headingRecord;
  std::vector<std::string> missing;
  bool found = findHeadingRow(records, !options.keyFrom.empty(), headingRecord, missing);
  // Runs before found is looked at, so headings that cannot be decoded are reported as such and
  // not as missing.
  DecodedSheet decoded = sheetFrom(records, headingRecord, faults);
  // Without the headings no column can be placed, and every row would only repeat the fault.
  if (decoded.headingsUnreadable) return sheet;
  if (!found) {
    std::string lacking;
    for (const std::string& sentence : missing) lacking += sentence;
    faults.inFile(lacking);
    return sheet;
  }
  // Row numbers are those of the file: with headings in row 4, three rows were passed over, blank
  // ones included.
  if (headingRecord > 0)
    sheet.notes.push_back(faults.inFileText(
        "見出しは " + std::to_string(records[headingRecord].row) + " 行目にあるので、その上の " +
        std::to_string(records[headingRecord].row - 1) + " 行を読み飛ばしました。"));
  ColumnPlan plan =
      planColumns(decoded.headings, decoded.cells, options.ignored, options.keyFrom, faults);
  readNames(plan, sheet, faults);
  readHairyoColumns(plan, sheet.hairyoColumns, faults);
  if (decoded.cells.empty()) faults.inFile("生徒の行がありません。");
  checkLimit(decoded.cells.size(), maxStudents, "生徒の行", faults);

  // Every row is read, with the columns there are, so that one run reports every fault.
  SheetReader in{plan, faults};
  // Keeps faulty rows as well, so a duplicate is found even when another cell of its row is wrong.
  std::vector<SheetStudent> placed;
  for (std::size_t r = 0; r < decoded.cells.size(); ++r) {
    in.row = decoded.rows[r];
    in.unreadable = &decoded.unreadable[r];
    SheetStudent student{};
    bool ok = readStudent(in, decoded.cells[r], student);
    // Copied before the move below, which leaves student without its contents.
    placed.push_back(student);
    if (ok) sheet.students.push_back(std::move(student));
  }
  checkDuplicates(placed, plan, faults);
  sheet.hasOption = plan.option >= 0;
  sheet.hasKana = plan.kana >= 0 || plan.kanaFamily >= 0;
  sheet.hasElectiveC = !plan.electives[2].empty() || plan.declaredSets[2];
  // Sorts the students returned and not placed, whose file order lets a duplicate name the earlier
  // row.
  if (options.sortByOldClass)
    std::stable_sort(sheet.students.begin(), sheet.students.end(),
                     [](const SheetStudent& a, const SheetStudent& b) {
                       return a.oldClass != b.oldClass ? a.oldClass < b.oldClass
                                                       : a.number < b.number;
                     });
  return sheet;
}
