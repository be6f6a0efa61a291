/*
 * Decides what each column of a student sheet is for and returns the result as a ColumnPlan.
 * planColumns takes the headings from left to right through placeColumn, which tries the ignored
 * headings, the known ones, marks and electives in turn, then judges what is left by its cells.
 * Each heading adds exactly one entry to plan.columns, so one index serves the sheet and the plan
 * alike. The key is settled after that pass, since it may depend on headings further right. Faults
 * are collected without stopping, so a plan comes back even when some were found.
 */
#include "import/sheet_columns.h"

#include <string_view>

#include "import/csv_text.h"
#include "import/sheet_cells.h"

namespace {

// One row of the table of fixed columns. The member pointer index names the ColumnPlan field that
// receives the column's position, so placeColumn handles all these kinds with the same code.
struct KnownHeading {
  ColumnKind kind;
  int ColumnPlan::*index;
  const char* shown;  // the heading named in messages
  // Compared as headingKey gives them: width folded, blanks left out, ASCII in any case.
  std::vector<std::string_view> forms;
  // Taken only when no heading of forms stands in the row and the key is not made from
  // subjects: a column of this heading is otherwise a subject.
  std::vector<std::string_view> fallbackForms = {};
  // missingHeadings reports the absence of a required column; the others may be left out without a
  // message.
  bool required = false;
};

// The order of the rows is the order of the lines in the help and of the sentences about missing
// headings. The key row must also keep its place, because keyHeading refers to it by position.
const KnownHeading knownHeadings[] = {
    {ColumnKind::oldClass,
     &ColumnPlan::oldClass,
     "組",
     {"組", "旧組", "クラス", "class"},
     {},
     true},
    {ColumnKind::number,
     &ColumnPlan::number,
     "番",
     {"番", "番号", "出席番号", "No", "No.", "№", "number"},
     {},
     true},
    {ColumnKind::sex, &ColumnPlan::sex, "性", {"性", "性別", "sex"}, {}, true},
    {ColumnKind::name, &ColumnPlan::name, "氏名", {"氏名", "名前", "name"}, {}, true},
    {ColumnKind::key,
     &ColumnPlan::key,
     "キー",
     {"キー", "キー・データ", "key"},
     {"キー得点", "合計", "総合"},
     true},
    {ColumnKind::option,
     &ColumnPlan::option,
     "オプション",
     {"オプション", "オプション値", "op", "opt", "option"}},
    {ColumnKind::kana,
     &ColumnPlan::kana,
     "ふりがな",
     {"ふりがな", "フリガナ", "よみがな", "読み仮名", "kana"}},
    {ColumnKind::kanaFamily, &ColumnPlan::kanaFamily, "ふりがな姓", {"ふりがな姓", "フリガナ姓"}},
    {ColumnKind::kanaGiven, &ColumnPlan::kanaGiven, "ふりがな名", {"ふりがな名", "フリガナ名"}},
    {ColumnKind::apart, &ColumnPlan::apart, "離す", {"離す"}},
    {ColumnKind::together, &ColumnPlan::together, "一緒", {"一緒"}},
    {ColumnKind::fixed, &ColumnPlan::fixed, "固定", {"固定"}},
};

// Position 4 is the key row, counted from 0. A row inserted above it would make takeFallbackKey
// read the fallback forms of another column.
const KnownHeading& keyHeading = knownHeadings[4];

// "A:音楽", "Ａ：音楽", "A-音楽", "A 音楽" and "選択A:音楽" are elective 音楽 of set A.
const std::string_view setLetters[electiveSetCount][4] = {
    {"A", "a", "Ａ", "ａ"}, {"B", "b", "Ｂ", "ｂ"}, {"C", "c", "Ｃ", "ｃ"}};
const std::string_view electiveSeparators[] = {":", "：", "-", "－", " ", "　"};
constexpr std::string_view electiveLead = "選択";
constexpr const char* electiveFormsText = "A:音楽、A：音楽、A-音楽、A 音楽、選択A:音楽";
constexpr std::string_view markLead = "印";
const std::string_view markSeparators[] = {":", "："};

// Brings a heading to the form in which it is compared: " Class" and "CLASS" both give "class".
// Only ASCII capitals are lowered; the bytes of Japanese characters lie outside that range and
// pass through unchanged.
std::string headingKey(std::string_view heading) {
  std::string key;
  for (char c : widthFolded(heading)) {
    if (c == ' ' || c == '\t') continue;
    key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return key;
}

// The key must already come from headingKey. The forms are converted here, so the table can keep
// them as people write them, such as "No.".
bool matchesAny(const std::string& key, const std::vector<std::string_view>& forms) {
  for (std::string_view form : forms)
    if (headingKey(form) == key) return true;
  return false;
}

// Looks at forms alone. A fallback heading such as 合計 therefore gives nullptr and can become a
// subject, which is where takeFallbackKey later searches for it.
const KnownHeading* knownHeading(std::string_view heading) {
  std::string key = headingKey(heading);
  for (const KnownHeading& known : knownHeadings)
    if (matchesAny(key, known.forms)) return &known;
  return nullptr;
}

// The forms of a heading, written with a separator no heading holds.
std::string formsText(const KnownHeading& known) {
  // The fallback forms follow the ordinary ones, so the key's list ends with キー得点、合計、総合.
  std::string text;
  for (const auto* forms : {&known.forms, &known.fallbackForms})
    for (std::string_view form : *forms) text += (text.empty() ? "" : "、") + std::string(form);
  return text;
}

// Gives an empty view both when the prefix is missing and when nothing follows it. Callers need
// not tell these apart, since a separator has to follow in either case.
std::string_view withoutPrefix(std::string_view text, std::string_view prefix) {
  return text.starts_with(prefix) ? text.substr(prefix.size()) : std::string_view();
}

// The set of an elective heading and its name after the prefix; -1 when it is none.
int electiveSet(std::string_view heading, std::string& name) {
  // "選択A:音楽" becomes "A:音楽" here; the letter A leaves ":音楽", and the separator leaves the name 音楽
  // in set 0. Blanks between 選択 and the letter are dropped.
  std::string_view letterOn =
      heading.starts_with(electiveLead) ? trimmed(heading.substr(electiveLead.size())) : heading;
  for (int set = 0; set < electiveSetCount; ++set) {
    for (std::string_view letter : setLetters[set]) {
      std::string_view rest = withoutPrefix(letterOn, letter);
      // A letter with nothing after it is no elective heading.
      if (rest.empty()) continue;
      for (std::string_view separator : electiveSeparators) {
        // Without a separator after the letter the heading is an ordinary word: "Art" leaves "rt"
        // and ends as -1, with name untouched.
        if (!rest.starts_with(separator)) continue;
        // The name may be empty, as for "C:"; placeElective decides what that means.
        name = trimmed(rest.substr(separator.size()));
        return set;
      }
    }
  }
  return -1;
}

// "印:ピアノ" and "印：ピアノ" are the mark ピアノ; false for a heading of no mark.
bool markHeading(std::string_view heading, std::string& name) {
  std::string_view rest = withoutPrefix(heading, markLead);
  for (std::string_view separator : markSeparators) {
    if (!rest.starts_with(separator)) continue;
    name = trimmed(rest.substr(separator.size()));
    return true;
  }
  return false;
}

// Runs before placeColumn appends the column, so the search for an equal name meets earlier marks
// only, and c becomes a valid index into plan.columns just afterwards. A column with a fault is
// still listed as a mark. Nameless marks are left out of the comparison, as they already have a
// fault of their own.
void placeMark(ColumnPlan& plan, SheetColumn& column, std::size_t c, ImportFaults& faults) {
  column.kind = ColumnKind::mark;
  if (column.name.empty())
    faults.atCell(1, column.heading, "印の名前がありません（例「印:ピアノ」）。");
  for (int earlier : plan.marks)
    if (plan.columns[earlier].name == column.name && !column.name.empty())
      faults.atCell(1, column.heading,
                    "印「" + shownText(column.name) + "」の列が二つあります（前の列は「" +
                        shownText(plan.columns[earlier].heading) + "」）。");
  plan.marks.push_back(static_cast<int>(c));
}

// A score with too many decimals, such as "78.125", still counts as a number here. Its column can
// thus become a subject; an empty cell does not count.
bool isNumberLike(std::string_view cell) {
  long value;
  return readScore(widthFolded(trimmed(cell)), value) != ScoreReading::notANumber;
}

// One number in the column is enough. With no data rows there is nothing to judge by, and the
// heading gets the benefit of the doubt.
bool columnHasNumbers(const std::vector<std::vector<std::string>>& cells, std::size_t c) {
  if (cells.empty()) return true;
  for (const auto& row : cells)
    if (isNumberLike(row[c])) return true;
  return false;
}

// True as well when the sheet has no data rows. Cells holding nothing but blanks count as empty.
bool columnIsEmpty(const std::vector<std::vector<std::string>>& cells, std::size_t c) {
  for (const auto& row : cells)
    if (!trimmed(row[c]).empty()) return false;
  return true;
}

// Marks of electives and nothing else, at least one of them.
bool columnHoldsOnlyMarks(const std::vector<std::vector<std::string>>& cells, std::size_t c) {
  // An empty cell reads as the mark for not taken, so without this test a wholly empty column
  // would pass as marks.
  if (columnIsEmpty(cells, c)) return false;
  for (const auto& row : cells)
    if (readElectiveMark(row[c]) == ElectiveMark::unknown) return false;
  return true;
}

// The unit of the first score in the column that carries one, "" when none does.
std::string unitInColumn(const std::vector<std::vector<std::string>>& cells, std::size_t c) {
  for (const auto& row : cells) {
    std::string unit = unitAfterNumber(widthFolded(trimmed(row[c])));
    if (!unit.empty()) return unit;
  }
  return "";
}

bool contains(const std::vector<std::string>& list, std::string_view text) {
  for (const std::string& item : list)
    if (item == text) return true;
  return false;
}

// A column of scores whose cells carry a unit is one fault, named with the unit; its cells are
// not read, so that no row repeats it.
bool reportUnit(SheetColumn& column, const std::vector<std::vector<std::string>>& cells,
                std::size_t c, ImportFaults& faults) {
  std::string unit = unitInColumn(cells, c);
  if (unit.empty()) return false;
  faults.atCell(1, column.heading,
                "この列の得点に単位「" + shownText(unit) +
                    "」が付いています。数だけを書いて下さい（表計算ソフトの表示形式で付けた単位"
                    "なら、CSV に保存するとき「表示どおりに保存」を外して下さい）。");
  // The column keeps its place in the plan; this flag tells readers of the plan to pass over its
  // cells.
  column.cellsReported = true;
  return true;
}

// Expects electiveSet to have filled column.name. Named columns, and nameless ones that hold data,
// join the set's electives, the latter with a fault.
void placeElective(ColumnPlan& plan, SheetColumn& column, int set, std::size_t c,
                   const std::vector<std::vector<std::string>>& cells, ImportFaults& faults) {
  column.kind = ColumnKind::elective;
  column.set = set;
  if (!column.name.empty()) {
    plan.electives[set].push_back(static_cast<int>(c));
    return;
  }
  // "C:" over an empty column declares the set without an elective, as a lone "&" does.
  if (columnIsEmpty(cells, c)) {
    // Replaces the kind set above, so the column itself is passed over. For "C:" only
    // declaredSets[2] records that the set exists.
    column.kind = ColumnKind::ignored;
    plan.declaredSets[set] = true;
    return;
  }
  faults.atCell(1, column.heading, "選択科目の名前がありません（例「A:音楽」）。");
  plan.electives[set].push_back(static_cast<int>(c));
}

// Called when no other rule claimed the heading. The column arrives as ignored and stays so unless
// it is accepted as a subject.
void placeUnknown(ColumnPlan& plan, SheetColumn& column, std::size_t c,
                  const std::vector<std::vector<std::string>>& cells, ImportFaults& faults) {
  std::string_view text = trimmed(column.heading);
  // Must come before the test for numbers: a column of 1 and 0 holds numbers too and would
  // otherwise become a subject.
  if (!text.empty() && columnHoldsOnlyMarks(cells, c)) {
    faults.atCell(1, column.heading,
                  std::string("この列は 1 や ○ のような印だけなので、科目にはなりません。選択科目"
                              "なら見出しを ") +
                      electiveFormsText + " のような形にして下さい（A、B、C のどれか）。");
  } else if (!text.empty() &&
             (reportUnit(column, cells, c, faults) || columnHasNumbers(cells, c))) {
    // Cells like "85点" are not numbers by themselves, so a reported unit also leads here. Keeping
    // such a column as a subject lets --key-from still find it by name, without a second fault.
    column.kind = ColumnKind::subject;
    column.name = text;
    plan.subjects.push_back(static_cast<int>(c));
  } else {
    // A column without a heading is named by its position counted from 1, so index 2 is shown as
    // 3.
    std::string named = text.empty() ? std::to_string(c + 1) + " 列目の見出しのない列" : "この列";
    faults.atCell(1, column.heading,
                  named +
                      "はどこに置くか分かりません（数の入っていない列は科目になりません）。"
                      "要らない列なら --ignore " +
                      (text.empty() ? std::string("\"\"") : shownText(text)) + " を付けて下さい。");
  }
}

// Places one column; a known heading met a second time is a fault.
void placeColumn(ColumnPlan& plan, std::size_t c, const std::string& heading,
                 const std::vector<std::vector<std::string>>& cells,
                 const std::vector<std::string>& ignored, ImportFaults& faults) {
  // Starts as ignored, so each branch below that finds no use for the column can append it as it
  // is.
  SheetColumn column{ColumnKind::ignored, heading, "", 0};
  std::string_view text = trimmed(heading);
  // Tested first, so --ignore also works on a heading that would otherwise be known, such as 氏名.
  if (contains(ignored, text) || (text.empty() && columnIsEmpty(cells, c))) {
    // Ignored columns are appended too; leaving one out would shift the indexes of all columns
    // after it.
    plan.columns.push_back(column);
    return;
  }
  if (const KnownHeading* known = knownHeading(text)) {
    // A reference to the field inside the plan, so the assignment below fills the plan itself.
    // Below zero means that the column has not been met yet.
    int& index = plan.*(known->index);
    if (index >= 0) {
      // The first column keeps the field, and this one is appended as ignored. The earlier heading
      // can be looked up because its column was appended on its own turn.
      faults.atCell(1, heading,
                    "「" + std::string(known->shown) + "」の列が二つあります（前の列は「" +
                        shownText(plan.columns[index].heading) + "」）。");
    } else {
      index = static_cast<int>(c);
      column.kind = known->kind;
      // The key is the one fixed column checked for units here. It keeps its kind even when a unit
      // is reported.
      if (known->kind == ColumnKind::key) reportUnit(column, cells, c, faults);
    }
    plan.columns.push_back(column);
    return;
  }
  if (markHeading(text, column.name)) {
    placeMark(plan, column, c, faults);
    plan.columns.push_back(column);
    return;
  }
  // A failed match leaves column.name empty, and placeUnknown fills it when the column becomes a
  // subject.
  int set = electiveSet(text, column.name);
  if (set >= 0)
    placeElective(plan, column, set, c, cells, faults);
  else
    placeUnknown(plan, column, c, cells, faults);
  plan.columns.push_back(column);
}

// Without a key heading, a column headed キー得点, 合計 or 総合 is the key instead of a subject.
void takeFallbackKey(ColumnPlan& plan) {
  // Goes through the subjects in sheet order, so the leftmost match wins: with 合計 in column 5 and
  // 総合 in column 8, 合計 becomes the key and 総合 stays a subject.
  for (auto at = plan.subjects.begin(); at != plan.subjects.end(); ++at) {
    SheetColumn& column = plan.columns[*at];
    if (!matchesAny(headingKey(column.heading), keyHeading.fallbackForms)) continue;
    column.kind = ColumnKind::key;
    plan.key = *at;
    // Taken out of the subjects so that the column is not both key and subject. The erasure
    // invalidates the iterator, hence the return straight after it.
    plan.subjects.erase(at);
    return;
  }
}

// Accepts no kana column at all, the single one, or family and given name together. The second
// test is true when exactly one of that pair is present.
void checkKana(const ColumnPlan& plan, ImportFaults& faults) {
  if (plan.kana >= 0 && (plan.kanaFamily >= 0 || plan.kanaGiven >= 0))
    faults.inFile(
        "ふりがなの列は「ふりがな」一つか、「ふりがな姓」と「ふりがな名」の二つの"
        "どちらかにして下さい。");
  else if ((plan.kanaFamily >= 0) != (plan.kanaGiven >= 0))
    faults.inFile("「ふりがな姓」と「ふりがな名」は二つ揃えて下さい。");
}

void placeKeyFrom(ColumnPlan& plan, const std::vector<std::string>& keyFrom, ImportFaults& faults) {
  if (keyFrom.empty()) return;
  // Here a key can only come from a heading of its own, because planColumns does not look for a
  // fallback key when keyFrom is given.
  if (plan.key >= 0) {
    faults.inFile("「" + shownText(plan.columns[plan.key].heading) +
                  "」の列があるので --key-from は使えません。どちらか一方にして下さい。");
    return;
  }
  // Names are compared exactly with the trimmed heading, without the folding used for known
  // headings. A name that is not found is reported, and the remaining ones are still looked up.
  for (const std::string& wanted : keyFrom) {
    int found = -1;
    for (int c : plan.subjects)
      if (plan.columns[c].name == wanted) found = c;
    if (found < 0)
      faults.inFile("--key-from の「" + shownText(wanted) + "」という科目の列がありません。");
    else
      plan.keyFrom.push_back(found);
  }
}

}  // namespace

// The lines for the fixed columns come from knownHeadings, so a row added there appears in the
// help in both languages.
std::string headingFormsHelp(bool japanese) {
  std::string help;
  for (const KnownHeading& known : knownHeadings)
    help += "  " + std::string(known.shown) + ": " + formsText(known) + "\n";
  if (japanese)
    return help + "  印: 印:ピアノ、印：ピアノ (○、1 など何か書けば印あり、空、0、× は印なし)\n" +
           "  選択科目: " + electiveFormsText +
           " (B、C も、各 14 まで)\n    履修する印: " + takenMarksText +
           "\n    履修しない印: " + notTakenMarksText + "\n";
  return help + "  marks: 印:ピアノ, 印：ピアノ (○, 1 or any text: has it; empty, 0, ×: not)\n" +
         "  electives: " + electiveFormsText +
         " (B, C too; 14 each)\n    taken: " + takenMarksText +
         "\n    not taken: " + notTakenMarksText + "\n";
}

// Checks a row by its headings alone, without cells or a plan. An empty row gives five sentences,
// or four when the key is made from subjects.
std::vector<std::string> missingHeadings(const std::vector<std::string>& row,
                                         bool keyFromSubjects) {
  std::vector<std::string> missing;
  for (const KnownHeading& known : knownHeadings) {
    if (!known.required || (known.kind == ColumnKind::key && keyFromSubjects)) continue;
    bool found = false;
    for (const std::string& heading : row) {
      std::string key = headingKey(heading);
      // Fallback forms count as well, so a row with 合計 and no キー is not said to lack a key.
      found |= matchesAny(key, known.forms) || matchesAny(key, known.fallbackForms);
    }
    if (!found)
      missing.push_back("「" + std::string(known.shown) + "」の列がありません（見出しは " +
                        formsText(known) + " のどれか）。");
  }
  return missing;
}

ColumnPlan planColumns(const std::vector<std::string>& headings,
                       const std::vector<std::vector<std::string>>& cells,
                       const std::vector<std::string>& ignored,
                       const std::vector<std::string>& keyFrom, ImportFaults& faults) {
  ColumnPlan plan;
  // The order from left to right matters: placeColumn appends to plan.columns, and entry c must
  // describe column c.
  for (std::size_t c = 0; c < headings.size(); ++c)
    placeColumn(plan, c, headings[c], cells, ignored, faults);
  // Uses the same exact comparison with the trimmed heading as placeColumn, so an entry reported
  // here is one that had no effect there.
  for (const std::string& heading : ignored) {
    bool found = false;
    for (const std::string& h : headings) found |= trimmed(h) == heading;
    if (!found)
      faults.inFile("--ignore の「" + shownText(heading) + "」という見出しの列がありません。");
  }
  // Waits until all columns are placed, since a true key heading may stand to the right of 合計.
  // With keyFrom given, 合計 stays a subject and may itself be named there.
  if (plan.key < 0 && keyFrom.empty()) takeFallbackKey(plan);
  placeKeyFrom(plan, keyFrom, faults);
  checkKana(plan, faults);
  return plan;
}
