#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "platform/text_encoding.h"
#include "support/program_visit.h"
#include "support/pty_runner.h"
#include "support/temp_dir.h"

namespace {

// The class of each student in a rank file with the class column, by name.
std::map<std::string, int> classesIn(const std::string& rankFile) {
  std::map<std::string, int> classes;
  std::istringstream lines(cp932ToUtf8(readFileBytes(rankFile)));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] != '$') continue;
    std::istringstream fields(line.substr(1));
    int cls = 0, old = 0, number = 0, sex = 0;
    std::string name;
    fields >> cls >> old >> number >> sex >> name;
    classes[name] = cls;
  }
  return classes;
}

// The deal puts 青木 (1-01) and 上田 (1-03), the two boys of class 2, together; 整える takes
// one of them to class 1 for 小川, the one boy there. y keeps it, [6] saves it, and the
// journal holds every step the saved file shows.
TEST(ExchangesVisit, ArrangedClassesAreKeptSavedAndJournalled) {
  ScopedTempDir folder;
  writeFileBytes("HARUNIWA.DAT", dosText(smallYearGroup));
  writeFileBytes("HAIRYO.DEF", dosText("離す 1-01 1-03\n"));
  PtyRunner program(inFolder(folder));
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(buildFromTopMenu(program));
  std::map<std::string, int> dealt = classesIn("KOUTEN4.DAT");
  ASSERT_EQ(dealt["青木"], dealt["上田"]);
  ASSERT_NO_FATAL_FAILURE(enterSimulationMenu(program));
  ASSERT_TRUE(
      program.waitForText("配慮の条件に合わない所が 1 件あります。（[0] で確認）", visitPatience));
  program.sendKeys(keys({ptyUp, ptyEnter}));
  ASSERT_TRUE(program.waitForText("Ｔ：整える", visitPatience));
  program.sendKeys("t");
  ASSERT_TRUE(program.waitForText("交換を計算中！！", visitPatience));
  ASSERT_TRUE(program.waitForText("《整える》", visitPatience));
  ASSERT_TRUE(program.waitForText("合わない 離す・一緒", visitPatience));
  ASSERT_TRUE(program.waitForText("この交換を修正として残しますか？（ｙ／ｎ）", visitPatience));
  program.sendKeys("y");
  ASSERT_TRUE(program.waitForText("条件に合わない所はありません。", visitPatience));
  program.sendKeys(ptyEsc);
  ASSERT_TRUE(program.waitForText(simulationMenuLastItem, visitPatience));
  program.sendKeys(repeated(ptyDown, 6) + std::string(ptyEnter));
  ASSERT_TRUE(program.waitForText("KOUTEN.DAT と NOSORT.DAT を保存しました。", visitPatience));
  program.sendKeys(repeated(ptyDown, 8) + std::string(ptyEnter));
  ASSERT_NO_FATAL_FAILURE(quitFromTopMenu(program));

  std::map<std::string, int> saved = classesIn("KOUTEN.DAT");
  EXPECT_NE(saved["青木"], saved["上田"]);
  EXPECT_NE(saved["小川"], dealt["小川"]);
  // Every step of the journal, in order, takes its student from where it was to where the
  // saved file has it at the end; the save closes them.
  std::map<std::string, int> replayed = dealt;
  std::istringstream journal(cp932ToUtf8(readFileBytes("SHUSEI.LOG")));
  int steps = 0;
  bool savedAfterThem = false;
  for (std::string line; std::getline(journal, line);) {
    std::istringstream fields(line);
    std::string date, time, who, name;
    int from = 0, to = 0;
    if (fields >> date >> time >> who >> name >> from >> to) {
      EXPECT_EQ(replayed[name], from) << line;
      replayed[name] = to;
      ++steps;
      savedAfterThem = false;
    } else if (line.find("保存") != std::string::npos) {
      savedAfterThem = true;
    }
  }
  EXPECT_EQ(replayed, saved);
  EXPECT_GE(steps, 2);
  EXPECT_EQ(steps % 2, 0);  // two steps an exchange
  EXPECT_TRUE(savedAfterThem);
}

}  // namespace
