#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/text_encoding.h"
#include "support/locales.h"
#include "support/program_visit.h"
#include "support/pty_runner.h"
#include "support/rank_records.h"
#include "support/temp_dir.h"

namespace {

using Record = std::vector<std::string>;
enum RecordField { fieldClass = 1, fieldOldClass = 2, fieldNumber = 3, fieldSex = 4, fieldKey = 6 };

// The first boy of the class in file order: the first row of its window.
Record firstBoyOf(const std::vector<Record>& records, int classNumber) {
  for (const Record& r : records)
    if (std::stoi(r[fieldClass]) == classNumber && r[fieldSex] == "0") return r;
  return {};
}

bool sameStudent(const Record& a, const Record& b) {
  return a[fieldOldClass] == b[fieldOldClass] && a[fieldNumber] == b[fieldNumber];
}

std::vector<Record> sortedCopy(std::vector<Record> records) {
  std::sort(records.begin(), records.end());
  return records;
}

// The sample year group has five subjects, elective sets A, B and C and an option column.
// Two windows for classes 1 and 2, boys only, every other condition kept.
std::string twoWindowConditions() {
  std::string sequence = keys({ptyRight, " ", ptyUp, ptyRight, ptyUp, ptyEsc, ptyUp, " ", ptyEsc});
  for (int subject = 0; subject < 5; ++subject) sequence += keys({" ", ptyEsc});
  for (const char* letter : {"q", "a", "z"}) sequence += keys({letter, " ", ptyEsc});
  // The option row, then the confirmation.
  return sequence + keys({" ", "y"});
}

TEST(CorrectionVisit, TwoWindowExchangeIsSavedSortedAndInPlace) {
  ScopedTempDir folder;
  copySampleYearGroup();
  PtyRunner program(inFolder(folder));
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(buildFromTopMenu(program));
  const std::vector<Record> built = recordTokens("KOUTEN4.DAT");
  const Record movedUp = firstBoyOf(built, 1);
  const Record movedDown = firstBoyOf(built, 2);
  ASSERT_FALSE(movedUp.empty());
  ASSERT_FALSE(movedDown.empty());

  ASSERT_NO_FATAL_FAILURE(enterSimulationMenu(program));
  program.sendKeys(keys({ptyDown, ptyDown, ptyDown, ptyDown, ptyEnter}));
  ASSERT_TRUE(program.waitForText("条件指定", visitPatience));
  program.sendKeys(twoWindowConditions());
  ASSERT_TRUE(program.waitForText("組 性 氏　　　　　名 キー", visitPatience));
  // The upper window's first boy to class 2, the lower window's first boy to class 1.
  program.sendKeys(keys({ptyRight, " ", ptyLeft, ptyEsc}));
  ASSERT_TRUE(program.waitForText(simulationMenuLastItem, visitPatience));
  // Both classes keep their sizes: no warning, and [6] saves.
  program.sendKeys(keys({ptyDown, ptyEnter}));
  ASSERT_TRUE(program.waitForText("更新中！！", visitPatience));
  ASSERT_TRUE(program.waitForText(simulationMenuLastItem, visitPatience));
  // Saved: leaving asks nothing.
  ASSERT_NO_FATAL_FAILURE(quitFromSimulationMenu(program));
  EXPECT_EQ(program.output().find("次の組の生徒数が上限"), std::string::npos);
  EXPECT_EQ(program.output().find("保存されていません"), std::string::npos);

  // NOSORT.DAT: the table in its working order, only the two classes changed.
  std::vector<Record> expected = built;
  for (Record& r : expected) {
    if (sameStudent(r, movedUp)) r[fieldClass] = " 2";
    if (sameStudent(r, movedDown)) r[fieldClass] = " 1";
  }
  const std::vector<Record> unsorted = recordTokens("NOSORT.DAT");
  ASSERT_EQ(unsorted.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(std::stoi(unsorted[i][fieldClass]), std::stoi(expected[i][fieldClass])) << i;
    EXPECT_TRUE(sameStudent(unsorted[i], expected[i])) << i;
  }
  // KOUTEN.DAT: the same students sorted by class, sex and descending key.
  const std::vector<Record> saved = recordTokens("KOUTEN.DAT");
  EXPECT_EQ(sortedCopy(saved), sortedCopy(unsorted));
  for (std::size_t i = 1; i < saved.size(); ++i) {
    const Record& a = saved[i - 1];
    const Record& b = saved[i];
    auto order = [](const Record& r) {
      return std::make_tuple(std::stoi(r[fieldClass]), std::stoi(r[fieldSex]),
                             -std::stod(r[fieldKey]));
    };
    EXPECT_LE(order(a), order(b)) << i;
  }
  for (const Record& r : saved) {
    if (sameStudent(r, movedUp)) {
      EXPECT_EQ(std::stoi(r[fieldClass]), 2);
    }
    if (sameStudent(r, movedDown)) {
      EXPECT_EQ(std::stoi(r[fieldClass]), 1);
    }
  }
}

// [5] with a quick search of everyone, then three students stepped one class up each.
void makeThreeSteps(PtyRunner& program) {
  program.sendKeys(keys({ptyDown, ptyDown, ptyDown, ptyDown, ptyEnter}));
  ASSERT_TRUE(program.waitForText("条件指定", visitPatience));
  program.sendKeys(ptyEnter);
  ASSERT_TRUE(program.waitForText("組 性 氏　　　　　名 キー", visitPatience));
  program.sendKeys(keys({ptyRight, ptyDown, ptyRight, ptyDown, ptyRight}));
}

int journalLines() {
  std::string bytes = std::filesystem::exists("SHUSEI.LOG") ? readFileBytes("SHUSEI.LOG") : "";
  int lines = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
       at = bytes.find("\r\n", at + 1))
    ++lines;
  return lines;
}

// Saved in [6] after the steps; the two files the save writes, after their title lines.
std::string savedFiles() {
  std::string files;
  for (const char* name : {"KOUTEN.DAT", "NOSORT.DAT"}) {
    std::string bytes = readFileBytes(name);
    files += bytes.substr(bytes.find('\n') + 1);
  }
  return files;
}

// [6] from the highlight on [5] (after a correction) or on [1].
void saveAndQuit(PtyRunner& program, bool fromCorrection) {
  if (fromCorrection)
    program.sendKeys(keys({ptyDown, ptyEnter}));
  else
    program.sendKeys(keys({ptyDown, ptyDown, ptyDown, ptyDown, ptyDown, ptyEnter}));
  ASSERT_TRUE(program.waitForText("更新中！！", visitPatience));
  ASSERT_TRUE(program.waitForText(simulationMenuLastItem, visitPatience));
  ASSERT_NO_FATAL_FAILURE(quitFromSimulationMenu(program));
}

TEST(CorrectionVisit, StepsKeptThroughAKillAreRestoredAndSavedAsWithoutIt) {
  std::string withoutCrash;
  {
    ScopedTempDir folder;
    copySampleYearGroup();
    PtyRunner program(inFolder(folder));
    ASSERT_NO_FATAL_FAILURE(reachTopMenu(program));
    ASSERT_NO_FATAL_FAILURE(buildFromTopMenu(program));
    ASSERT_NO_FATAL_FAILURE(enterSimulationMenu(program));
    ASSERT_NO_FATAL_FAILURE(makeThreeSteps(program));
    program.sendKeys(ptyEsc);
    ASSERT_TRUE(program.waitForText(simulationMenuLastItem, visitPatience));
    ASSERT_NO_FATAL_FAILURE(saveAndQuit(program, true));
    withoutCrash = savedFiles();
  }
  ScopedTempDir folder;
  copySampleYearGroup();
  {
    PtyRunner program(inFolder(folder));
    ASSERT_NO_FATAL_FAILURE(reachTopMenu(program));
    ASSERT_NO_FATAL_FAILURE(buildFromTopMenu(program));
    ASSERT_NO_FATAL_FAILURE(enterSimulationMenu(program));
    ASSERT_NO_FATAL_FAILURE(makeThreeSteps(program));
    // The file it was made on, then the three steps.
    auto deadline = std::chrono::steady_clock::now() + visitPatience;
    while (journalLines() < 4 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(journalLines(), 4);
    program.sendSignal(SIGKILL);
    EXPECT_EQ(program.waitForExit(visitPatience), 128 + SIGKILL);
  }
  PtyRunner program(inFolder(folder));
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program));
  program.sendKeys(keys({ptyDown, ptyEnter}));
  ASSERT_TRUE(program.waitForText("保存されていない修正が 3 件あります。復元しますか？（ｙ／ｎ）",
                                  visitPatience));
  program.sendKeys("y");
  ASSERT_TRUE(program.waitForText(simulationMenuLastItem, visitPatience));
  ASSERT_NO_FATAL_FAILURE(saveAndQuit(program, false));
  EXPECT_EQ(savedFiles(), withoutCrash);
}

// Leaving the conditions at once, a search that finds nobody, and a step taken back: none of
// them is a correction, so leaving the menu asks nothing.
TEST(CorrectionVisit, VisitsThatChangeNothingAreNoCorrection) {
  ScopedTempDir folder;
  copySampleYearGroup();
  PtyRunner program(inFolder(folder));
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(buildFromTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(enterSimulationMenu(program));
  program.sendKeys(keys({ptyDown, ptyDown, ptyDown, ptyDown, ptyEnter}));
  ASSERT_TRUE(program.waitForText("BS:戻る", visitPatience));
  program.sendKeys("\x7f");
  ASSERT_TRUE(program.waitForText(simulationMenuLastItem, visitPatience));

  // Electives A compared by "any" with none picked match nobody; Enter searches from there.
  program.sendKeys(ptyEnter);
  ASSERT_TRUE(program.waitForText("BS:戻る", visitPatience));
  std::string conditions = keys({" ", ptyUp, ptyEsc, ptyUp, " ", ptyEsc});
  for (int subject = 0; subject < 5; ++subject) conditions += keys({" ", ptyEsc});
  program.sendKeys(conditions + keys({"w", ptyEnter}));
  ASSERT_TRUE(program.waitForText("条件に該当する生徒はいません。", visitPatience));
  // It stands until a key: nothing clears it meanwhile.
  EXPECT_FALSE(program.waitForText("\033[2J", std::chrono::milliseconds(300)));
  program.sendKeys(" ");
  ASSERT_TRUE(program.waitForText(simulationMenuLastItem, visitPatience));

  // The first student to class 2 and back with U; the status row follows each step.
  program.sendKeys(ptyEnter);
  ASSERT_TRUE(program.waitForText("BS:戻る", visitPatience));
  program.sendKeys(ptyEnter);
  ASSERT_TRUE(program.waitForText("M:元へ U:取消", visitPatience));
  program.sendKeys(ptyRight);
  ASSERT_TRUE(program.waitForText("元 ", visitPatience));
  ASSERT_TRUE(program.waitForText("１組 男", visitPatience));
  ASSERT_TRUE(program.waitForText("２組 男", visitPatience));
  program.sendKeys("U");
  ASSERT_TRUE(program.waitForText("M:元へ U:取消", visitPatience));
  program.sendKeys(ptyEsc);
  ASSERT_TRUE(program.waitForText(simulationMenuLastItem, visitPatience));
  // From [5] down to [9]: no question comes before the top menu.
  program.sendKeys(keys({ptyDown, ptyDown, ptyDown, ptyDown, ptyEnter}));
  ASSERT_NO_FATAL_FAILURE(quitFromTopMenu(program));
  EXPECT_EQ(program.output().find("保存されていません"), std::string::npos);
}

// / on the conditions screen finds a student by the start of a name typed in the terminal's
// own encoding; the one found is the one stepped and saved. 石川 starts one name only (1-1).
TEST(CorrectionVisit, AStudentIsFoundByAFullWidthNameStartTypedInUtf8OrShiftJis) {
  for (bool shiftJis : {false, true}) {
    SCOPED_TRACE(shiftJis ? "Shift-JIS" : "UTF-8");
    ScopedTempDir folder;
    copySampleYearGroup();
    PtyOptions options = inFolder(folder);
    if (shiftJis) {
      if (!buildJapaneseLocales(folder.path() + "/locales")) GTEST_SKIP() << "no localedef";
      options.environment = {"LOCPATH=" + folder.path() + "/locales", "LANG=ja_JP.SJIS"};
    }
    auto typed = [&](const char* utf8) { return shiftJis ? utf8ToCp932(utf8) : std::string(utf8); };
    PtyRunner program(options);
    auto expectShown = [&](const char* utf8) {
      ASSERT_TRUE(program.waitForText(typed(utf8), visitPatience)) << "never shown: " << utf8;
    };
    ASSERT_NO_FATAL_FAILURE(expectShown("リターン・キーを押して下さい。"));
    program.sendKeys(ptyEnter);
    ASSERT_NO_FATAL_FAILURE(expectShown(topMenuLastItem));
    program.sendKeys(ptyEnter);
    ASSERT_NO_FATAL_FAILURE(expectShown("新規作成中！！"));
    ASSERT_NO_FATAL_FAILURE(expectShown(topMenuLastItem));
    const std::vector<Record> built = recordTokens("KOUTEN4.DAT");
    program.sendKeys(keys({ptyDown, ptyEnter}));
    ASSERT_NO_FATAL_FAILURE(expectShown(simulationMenuLastItem));
    program.sendKeys(keys({ptyDown, ptyDown, ptyDown, ptyDown, ptyEnter}));
    ASSERT_NO_FATAL_FAILURE(expectShown("BS:戻る"));
    program.sendKeys("/");
    ASSERT_NO_FATAL_FAILURE(expectShown("生徒を探す"));
    // A terminal hands on each character in one piece.
    program.sendAtOnce(typed("石"));
    program.sendAtOnce(typed("川"));
    program.sendKeys(ptyEnter);
    ASSERT_NO_FATAL_FAILURE(expectShown("石川　健太"));
    program.sendKeys(keys({ptyRight, ptyEsc}));
    ASSERT_NO_FATAL_FAILURE(expectShown(simulationMenuLastItem));
    program.sendKeys(keys({ptyDown, ptyEnter}));
    ASSERT_NO_FATAL_FAILURE(expectShown("更新中！！"));
    ASSERT_NO_FATAL_FAILURE(expectShown(simulationMenuLastItem));

    const std::vector<Record> saved = recordTokens("NOSORT.DAT");
    ASSERT_EQ(saved.size(), built.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
      bool found = saved[i][fieldOldClass] == "1" && saved[i][fieldNumber] == "1";
      EXPECT_EQ(saved[i][fieldClass] != built[i][fieldClass], found) << i;
    }
  }
}

}  // namespace
