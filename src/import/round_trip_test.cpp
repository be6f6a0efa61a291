// A year group goes to the spreadsheet and back: exported, imported again, and loaded by the
// program, it is the year group the program loaded from the original file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "assignment/hairyo_file.h"
#include "import/export_command.h"
#include "import/import_command.h"
#include "students/data_file.h"
#include "students/elective_sets.h"
#include "students/student_table.h"
#include "support/temp_dir.h"

namespace {

// A blank, then the field (appended in two steps: GCC 12's optimised build warns falsely
// (-Wrestrict) of " " + field).
void addField(std::string& line, const std::string& field) {
  line += ' ';
  line += field;
}

// What the program holds after loading a data file, written out so that a difference reads
// plainly.
struct LoadedYearGroup {
  std::vector<std::string> declarations;
  std::vector<std::string> students;
  bool operator==(const LoadedYearGroup&) const = default;
};

LoadedYearGroup load(const char* path) {
  LoadedYearGroup loaded;
  EXPECT_EQ(validateStudentFile(path), 0) << path;
  allocateStudentTable();
  loadStudentFile(path);
  char text[128];
  std::snprintf(text, sizeof text,
                "classes %d subjects %d students %d boys %d girls %d option %d "
                "kana %d set C %d",
                classCount, subjectCount, studentCount, maleCount, femaleCount, hasOption, hasKana,
                hasElectiveC);
  loaded.declarations.push_back(text);
  for (int k = 0; k < subjectCount; ++k)
    loaded.declarations.push_back("subject " + std::string(subjectNames[k]) +
                                  (subjectIsInteger[k] ? " whole" : ""));
  for (int set = 0; set < electiveSetsInUse(); ++set)
    for (int j = 0; j <= electiveSets[set].count; ++j)
      loaded.declarations.push_back("elective " + std::to_string(set) + " " +
                                    (j == 0 ? "" : electiveSets[set].names[j]) + " " +
                                    electiveSets[set].shortNames[j]);
  for (int s = 1; s <= studentCount; ++s) {
    std::snprintf(text, sizeof text, "%d %d %d %s %.2f", oldClass[s], oldNumber[s], sex[s],
                  studentText[s].studentName, keyScore[s]);
    std::string row = text;
    for (int k = 0; k < subjectCount; ++k) {
      std::snprintf(text, sizeof text, " %.2f", subjectScore[subjectSlot(s, k)]);
      row += text;
    }
    for (int set = 0; set < electiveSetsInUse(); ++set)
      addField(row, std::to_string(electiveSets[set].taken[s]));
    // The furigana of the given name keeps the line feed of its line when there is room for
    // it; the writers end the line either way, so it is no part of the name.
    std::string kanaGiven = studentText[s].kanaGiven;
    if (kanaGiven.ends_with('\n')) kanaGiven.pop_back();
    addField(row, std::to_string(optionValue[s]));
    addField(row, studentText[s].kanaFamily);
    addField(row, kanaGiven);
    loaded.students.push_back(row);
  }
  releaseStudentTable();
  return loaded;
}

// A data file as teachers write them by hand, with the quirks the program reads past: scores
// of three decimals, negative ones, names and furigana longer than it keeps, an empty set C,
// declarations after the students, runs of blanks.
class YearGroupWriter {
 public:
  explicit YearGroupWriter(unsigned seed) : random_(seed) {}

  std::string dataFile() {
    int subjects = pick(0, maxSubjects);
    bool option = pick(0, 1) == 1, kana = pick(0, 1) == 1;
    int setC = pick(-1, 3);  // -1: no set C; 0: a lone "&"
    std::vector<std::string> declarations;
    declarations.push_back("% written by hand");
    std::string header = "# 組 番 性 氏名 キー";
    for (int k = 0; k < subjects; ++k) addField(header, word(1, 3));
    declarations.push_back(header);
    int electives[electiveSetCount] = {pick(0, 4), pick(0, 4), setC};
    for (int set = 0; set < electiveSetCount; ++set) {
      if (electives[set] < 0) continue;
      std::string line = std::string(pick(0, 2), ' ') + electiveSets[set].marker;
      for (int j = 0; j < electives[set]; ++j) addField(line, word(1, 3));
      declarations.push_back(line);
    }
    if (option) declarations.push_back("!");
    if (kana) declarations.push_back("^");
    std::vector<std::string> students;
    int classes = pick(1, maxClasses);
    int numbers[maxClasses + 1] = {};
    for (int s = pick(1, 40); s > 0; --s) {
      int oldClassOf = pick(1, classes);
      std::string line = "$ " + std::to_string(oldClassOf) + gap() +
                         std::to_string(++numbers[oldClassOf]) + gap() +
                         std::to_string(pick(0, 1)) + gap() + name() + gap() + score();
      for (int k = 0; k < subjects; ++k) line += gap() + score();
      for (int set = 0; set < electiveSetCount; ++set)
        for (int j = 0; j < electives[set]; ++j) line += gap() + std::to_string(pick(0, 1));
      if (option) line += gap() + std::to_string(pick(-99, 99));
      if (kana) line += gap() + kanaWord() + gap() + kanaWord();
      students.push_back(line);
    }
    // Declarations may stand after the students: the program reads them all first.
    std::vector<std::string> lines;
    bool after = pick(0, 1) == 1;
    if (!after) lines = declarations;
    lines.insert(lines.end(), students.begin(), students.end());
    if (after) lines.insert(lines.end(), declarations.begin(), declarations.end());
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  std::string gap() { return std::string(pick(1, 3), ' '); }
  std::string from(const std::vector<std::string>& choices) {
    return choices[pick(0, static_cast<int>(choices.size()) - 1)];
  }
  std::string word(int shortest, int longest) {
    static const std::vector<std::string> kanji = {"国", "語", "数", "学", "英", "理", "社",
                                                   "音", "美", "書", "物", "化", "生", "地"};
    std::string text;
    for (int i = pick(shortest, longest); i > 0; --i) text += from(kanji);
    return text;
  }
  // Some longer than the 14 bytes the program keeps, some with ASCII letters so that the cut
  // falls where a double-byte character would be split.
  std::string name() {
    static const std::vector<std::string> parts = {"山田", "佐藤", "長谷川", "健太郎", "花子",
                                                   "ｻﾄｳ",  "Jo",   "a",      "左衛門", "①"};
    std::string text = from(parts);
    for (int i = pick(0, 4); i > 0; --i) text += from(parts);
    return text;
  }
  std::string kanaWord() {
    static const std::vector<std::string> kana = {"や", "ま", "だ", "た", "ろ", "う", "は", "な"};
    std::string text;
    for (int i = pick(1, 12); i > 0; --i) text += from(kana);
    return text;
  }
  std::string score() {
    int thousandths = pick(-300000, 300000);
    switch (pick(0, 3)) {
      case 0:
        thousandths -= thousandths % 1000;
        break;
      case 1:
        thousandths -= thousandths % 100;
        break;
      case 2:
        thousandths -= thousandths % 10;
        break;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%s%d.%03d", thousandths < 0 ? "-" : "",
                  std::abs(thousandths) / 1000, std::abs(thousandths) % 1000);
    return text;
  }

  std::mt19937 random_;
};

TEST(RoundTrip, TwentyYearGroupsComeBackFromTheSpreadsheetAsTheProgramHoldsThem) {
  // The year groups carry the quirks the round trip must survive.
  bool namesCut = false, scoresRounded = false, emptySetC = false;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    ScopedTempDir folder;
    std::string dataFile = YearGroupWriter(seed).dataFile();
    writeFileBytes("HARUNIWA.DAT", dosText(dataFile));
    LoadedYearGroup original = load("HARUNIWA.DAT");

    std::string csv, notes;
    ASSERT_EQ(runExportCommand({"HARUNIWA.DAT"}, csv, notes), 0) << seed << notes;
    namesCut |= notes.find("the 14 bytes haruniwa keeps") != std::string::npos;
    scoresRounded |= notes.find("as haruniwa rounds it") != std::string::npos;
    emptySetC |= dataFile.find("&\n") != std::string::npos;
    writeFileBytes("students.csv", csv);
    std::string out, err;
    ASSERT_EQ(runImportCommand({"students.csv", "-o", "IMPORTED.DAT"}, out, err), 0) << seed << "\n"
                                                                                     << err;
    LoadedYearGroup imported = load("IMPORTED.DAT");
    EXPECT_EQ(imported.declarations, original.declarations) << seed;
    EXPECT_EQ(imported.students, original.students) << seed;
  }
  EXPECT_TRUE(namesCut);
  EXPECT_TRUE(scoresRounded);
  EXPECT_TRUE(emptySetC);
}

std::string nameOf(const HairyoMember& m) {
  return std::to_string(m.oldClass) + "-" + std::to_string(m.oldNumber);
}

// What the program makes of HAIRYO.DEF, whatever its lines look like: each pair kept apart,
// each group kept together (lines sharing a student joined), each student fixed, each mark.
std::set<std::string> conditionsAsRead(const std::string& path) {
  HairyoFile file;
  std::vector<HairyoFault> faults;
  readHairyoText(readFileBytes(path), file, faults);
  EXPECT_TRUE(faults.empty()) << path;
  std::set<std::string> meaning;
  std::vector<int> group(studentSlots);
  std::iota(group.begin(), group.end(), 0);
  auto root = [&group](int s) {
    while (group[s] != s) s = group[s];
    return s;
  };
  for (const HairyoCondition& c : file.conditions) {
    for (std::size_t i = 0; i < c.members.size(); ++i) {
      const HairyoMember& m = c.members[i];
      if (c.kind == HairyoKind::fixed)
        meaning.insert("固定 " + nameOf(m) + " " + std::to_string(c.fixedClass));
      if (c.kind == HairyoKind::mark) meaning.insert("印 " + c.markName + " " + nameOf(m));
      if (c.kind == HairyoKind::together) group[root(m.student)] = root(c.members[0].student);
      for (std::size_t j = i + 1; c.kind == HairyoKind::apart && j < c.members.size(); ++j)
        meaning.insert("離す " + std::min(nameOf(m), nameOf(c.members[j])) + " " +
                       std::max(nameOf(m), nameOf(c.members[j])));
    }
  }
  std::map<int, std::set<std::string>> groups;
  for (const HairyoCondition& c : file.conditions)
    for (const HairyoMember& m : c.members)
      if (c.kind == HairyoKind::together) groups[root(m.student)].insert(nameOf(m));
  for (const auto& [first, members] : groups) {
    std::string line = "一緒";
    for (const std::string& member : members) line += " " + member;
    meaning.insert(line);
  }
  return meaning;
}

// The conditions go to the spreadsheet as columns and come back as the same conditions: a
// 離す line of three, 一緒 lines that share a student, a fixed class, two marks.
TEST(RoundTrip, TheConditionsBesideTheDataFileComeBackFromTheSpreadsheet) {
  ScopedTempDir folder;
  std::filesystem::create_directories("year");
  std::filesystem::copy_file(std::string(HARUNIWA_SOURCE_DIR) + "/examples/HARUNIWA.DAT",
                             "year/HARUNIWA.DAT");
  writeFileBytes("year/HAIRYO.DEF", dosText("% 配慮\n"
                                            "離す 1-01 2-01 3-01\n"
                                            "一緒 1-02 1-03\n"
                                            "一緒 1-03 4-04\n"
                                            "固定 5-05 2\n"
                                            "印 ピアノ 1-01 2-02 3-03\n"
                                            "印 リーダー 6-06\n"));
  std::string csv, notes;
  ASSERT_EQ(runExportCommand({"year/HARUNIWA.DAT"}, csv, notes), 0) << notes;
  writeFileBytes("students.csv", csv);
  std::string out, err;
  ASSERT_EQ(runImportCommand({"students.csv", "-o", "IMPORTED.DAT"}, out, err), 0) << err;
  ASSERT_EQ(validateStudentFile("year/HARUNIWA.DAT"), 0);
  allocateStudentTable();
  loadStudentFile("year/HARUNIWA.DAT");
  std::set<std::string> original = conditionsAsRead("year/HAIRYO.DEF");
  EXPECT_EQ(original.size(), 3u + 1u + 1u + 4u);
  EXPECT_EQ(conditionsAsRead("HAIRYO.DEF"), original);
  releaseStudentTable();
}

}  // namespace
