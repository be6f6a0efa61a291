#include "import/sheet_columns.h"

#include <string_view>

#include "import/csv_text.h"
#include "import/sheet_cells.h"

namespace {

struct KnownHeading {
  ColumnKind kind;
  int ColumnPlan::*index;
  const char* shown;  // the heading named in messages
  std::vector<std::string_view> forms;
};

// ASCII forms are matched without regard to case.
const KnownHeading knownHeadings[] = {
    {ColumnKind::oldClass, &ColumnPlan::oldClass, "組", {"組", "旧組", "クラス", "class"}},
    {ColumnKind::number, &ColumnPlan::number, "番", {"番", "番号", "出席番号", "number", "no"}},
    {ColumnKind::sex, &ColumnPlan::sex, "性", {"性", "性別", "sex"}},
    {ColumnKind::name, &ColumnPlan::name, "氏名", {"氏名", "名前", "name"}},
    {ColumnKind::key, &ColumnPlan::key, "キー", {"キー", "キー・データ", "key"}},
    {ColumnKind::option, &ColumnPlan::option, "オプション", {"オプション", "op", "option"}},
    {ColumnKind::kana, &ColumnPlan::kana, "ふりがな", {"ふりがな", "フリガナ", "kana"}},
    {ColumnKind::kanaFamily, &ColumnPlan::kanaFamily, "ふりがな姓", {"ふりがな姓", "フリガナ姓"}},
    {ColumnKind::kanaGiven, &ColumnPlan::kanaGiven, "ふりがな名", {"ふりがな名", "フリガナ名"}},
};

// "A:音楽" and "Ａ：音楽" are elective 音楽 of set A.
const std::string_view electivePrefixes[electiveSetCount][2] = {
    {"A", "Ａ"}, {"B", "Ｂ"}, {"C", "Ｃ"}};

std::string asciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

const KnownHeading* knownHeading(std::string_view heading) {
  std::string lower = asciiLower(heading);
  for (const KnownHeading& known : knownHeadings)
    for (std::string_view form : known.forms)
      if (lower == form) return &known;
  return nullptr;
}

// The set of an elective heading and its name after the prefix; -1 when it is none.
int electiveSet(std::string_view heading, std::string& name) {
  for (int set = 0; set < electiveSetCount; ++set) {
    for (std::string_view letter : electivePrefixes[set]) {
      std::string lower = asciiLower(heading);
      std::string_view rest = heading;
      if (!lower.starts_with(asciiLower(letter))) continue;
      rest.remove_prefix(letter.size());
      if (rest.starts_with(":")) {
        rest.remove_prefix(1);
      } else if (rest.starts_with("：")) {
        rest.remove_prefix(std::string_view("：").size());
      } else {
        continue;
      }
      name = trimmed(rest);
      return set;
    }
  }
  return -1;
}

bool isNumberLike(std::string_view cell) {
  long value;
  return readScore(trimmed(cell), value) != ScoreReading::notANumber;
}

bool columnHasNumbers(const std::vector<std::vector<std::string>>& cells, std::size_t c) {
  if (cells.empty()) return true;
  for (const auto& row : cells)
    if (isNumberLike(row[c])) return true;
  return false;
}

bool columnIsEmpty(const std::vector<std::vector<std::string>>& cells, std::size_t c) {
  for (const auto& row : cells)
    if (!trimmed(row[c]).empty()) return false;
  return true;
}

bool contains(const std::vector<std::string>& list, std::string_view text) {
  for (const std::string& item : list)
    if (item == text) return true;
  return false;
}

// Places one column; a known heading met a second time is a fault.
void placeColumn(ColumnPlan& plan, std::size_t c, const std::string& heading,
                 const std::vector<std::vector<std::string>>& cells,
                 const std::vector<std::string>& ignored, ImportFaults& faults) {
  SheetColumn column{ColumnKind::ignored, heading, "", 0};
  std::string_view text = trimmed(heading);
  if (contains(ignored, text) || (text.empty() && columnIsEmpty(cells, c))) {
    plan.columns.push_back(column);
    return;
  }
  if (const KnownHeading* known = knownHeading(text)) {
    int& index = plan.*(known->index);
    if (index >= 0) {
      faults.atCell(1, heading,
                    "「" + std::string(known->shown) + "」の列が二つあります（前の列は「" +
                        shownText(plan.columns[index].heading) + "」）。");
    } else {
      index = static_cast<int>(c);
      column.kind = known->kind;
    }
    plan.columns.push_back(column);
    return;
  }
  int set = electiveSet(text, column.name);
  if (set >= 0) {
    column.kind = ColumnKind::elective;
    column.set = set;
    if (column.name.empty())
      faults.atCell(1, heading, "選択科目の名前がありません（例「A:音楽」）。");
    plan.electives[set].push_back(static_cast<int>(c));
  } else if (!text.empty() && columnHasNumbers(cells, c)) {
    column.kind = ColumnKind::subject;
    column.name = text;
    plan.subjects.push_back(static_cast<int>(c));
  } else {
    std::string named = text.empty() ? std::to_string(c + 1) + " 列目の見出しのない列" : "この列";
    faults.atCell(1, heading,
                  named +
                      "はどこに置くか分かりません（数の入っていない列は科目になりません）。"
                      "要らない列なら --ignore " +
                      (text.empty() ? std::string("\"\"") : shownText(text)) + " を付けて下さい。");
  }
  plan.columns.push_back(column);
}

void requireColumn(const ColumnPlan& plan, int ColumnPlan::*index, const char* shown,
                   const char* forms, ImportFaults& faults) {
  if (plan.*index < 0)
    faults.inFile(std::string("「") + shown + "」の列がありません（見出しは " + forms +
                  " のどれか）。");
}

void checkKana(const ColumnPlan& plan, ImportFaults& faults) {
  if (plan.kana >= 0 && (plan.kanaFamily >= 0 || plan.kanaGiven >= 0))
    faults.inFile(
        "ふりがなの列は「ふりがな」一つか、「ふりがな姓」と「ふりがな名」の二つの"
        "どちらかにして下さい。");
  else if ((plan.kanaFamily >= 0) != (plan.kanaGiven >= 0))
    faults.inFile("「ふりがな姓」と「ふりがな名」は二つ揃えて下さい。");
}

void placeKeyFrom(ColumnPlan& plan, const std::vector<std::string>& keyFrom, ImportFaults& faults) {
  if (keyFrom.empty()) {
    requireColumn(plan, &ColumnPlan::key, "キー", "キー・キー・データ・key", faults);
    return;
  }
  if (plan.key >= 0) {
    faults.inFile("「" + shownText(plan.columns[plan.key].heading) +
                  "」の列があるので --key-from は使えません。どちらか一方にして下さい。");
    return;
  }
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

ColumnPlan planColumns(const std::vector<std::string>& headings,
                       const std::vector<std::vector<std::string>>& cells,
                       const std::vector<std::string>& ignored,
                       const std::vector<std::string>& keyFrom, ImportFaults& faults) {
  ColumnPlan plan;
  for (std::size_t c = 0; c < headings.size(); ++c)
    placeColumn(plan, c, headings[c], cells, ignored, faults);
  for (const std::string& heading : ignored) {
    bool found = false;
    for (const std::string& h : headings) found |= trimmed(h) == heading;
    if (!found)
      faults.inFile("--ignore の「" + shownText(heading) + "」という見出しの列がありません。");
  }
  requireColumn(plan, &ColumnPlan::oldClass, "組", "組・旧組・クラス・class", faults);
  requireColumn(plan, &ColumnPlan::number, "番", "番・番号・出席番号・number・no", faults);
  requireColumn(plan, &ColumnPlan::sex, "性", "性・性別・sex", faults);
  requireColumn(plan, &ColumnPlan::name, "氏名", "氏名・名前・name", faults);
  placeKeyFrom(plan, keyFrom, faults);
  checkKana(plan, faults);
  return plan;
}
