#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "support/program_visit.h"
#include "support/pty_runner.h"
#include "support/rank_records.h"
#include "support/temp_dir.h"

namespace {

// The program keeps its own pace (every pause as long as on a teacher's machine) while the
// keys come 30 ms apart, faster than it can follow: each must still take effect.
PtyOptions typingAhead(const ScopedTempDir& folder) {
  PtyOptions options = inFolder(folder);
  options.environment = {"HARUNIWA_DELAY_MS=10"};
  options.typeAhead = true;
  return options;
}

// The sample's conditions for one window, class 1, boys, every range kept, and the search.
std::string boysOfClassOneInOneWindow() {
  std::string conditions = keys({" ", ptyUp, ptyEsc, ptyUp, " ", ptyEsc});
  for (int subject = 0; subject < 5; ++subject) conditions += keys({" ", ptyEsc});
  for (const char* letter : {"q", "a", "z"}) conditions += keys({letter, " ", ptyEsc});
  return conditions + keys({" ", "y"});
}

void expectText(PtyRunner& program, const char* utf8) {
  ASSERT_TRUE(program.waitForText(utf8, visitPatience)) << "never shown: " << utf8;
}

// The new class of every student of a rank file, by old class and number.
std::map<std::pair<std::string, std::string>, int> classesOf(const std::string& name) {
  std::map<std::pair<std::string, std::string>, int> classes;
  for (const auto& record : recordTokens(name))
    classes[{record[2], record[3]}] = std::stoi(record[1]);
  return classes;
}

// From the top menu: the simulation menu, [5], and the one-window list of class 1's boys, the
// conditions typed ahead. Each step's last key comes 30 ms before the next step's first, well
// inside the pause that closes the step.
void listBoysOfClassOne(PtyRunner& program) {
  ASSERT_NO_FATAL_FAILURE(enterSimulationMenu(program));
  program.sendKeys(keys({ptyDown, ptyDown, ptyDown, ptyDown, ptyEnter}));
  ASSERT_NO_FATAL_FAILURE(expectText(program, "条件指定"));
  program.sendKeys(boysOfClassOneInOneWindow());
  ASSERT_NO_FATAL_FAILURE(expectText(program, "組 性 氏　　　　　名 キー"));
}

TEST(TypedAhead, NineSpacesAndTheAnswerTypedAheadPassTheColumnDialog) {
  ScopedTempDir folder;
  copySampleYearGroup();
  PtyRunner program(typingAhead(folder));
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(buildFromTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(enterSimulationMenu(program));
  program.sendKeys(keys({ptyDown, ptyEnter}));
  ASSERT_NO_FATAL_FAILURE(expectText(program, "《組毎の集計結果の表示》"));
  // Five subjects, elective sets A, B and C and the option: nine rows, then the confirmation.
  program.sendKeys(std::string(9, ' ') + "y");
  ASSERT_NO_FATAL_FAILURE(expectText(program, "《男子集計》"));
}

// Milliseconds from now until the program has written nothing for a quiet while.
long millisecondsUntilQuiet(PtyRunner& program) {
  using Clock = std::chrono::steady_clock;
  constexpr std::chrono::milliseconds quiet{300};
  Clock::time_point start = Clock::now();
  Clock::time_point lastChange = start;
  std::size_t seen = program.output().size();
  while (Clock::now() - lastChange < quiet) {
    program.waitForText("\x01", std::chrono::milliseconds(10));
    if (program.output().size() != seen) {
      seen = program.output().size();
      lastChange = Clock::now();
    }
  }
  return std::chrono::duration_cast<std::chrono::milliseconds>(lastChange - start).count();
}

TEST(TypedAhead, AHeldKeyStopsTakingEffectSoonAfterItIsLetGo) {
  ScopedTempDir folder;
  copySampleYearGroup();
  PtyRunner program(typingAhead(folder));
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(buildFromTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(enterSimulationMenu(program));
  program.sendKeys(keys({ptyDown, ptyEnter}));
  ASSERT_NO_FATAL_FAILURE(expectText(program, "《組毎の集計結果の表示》"));
  // Two seconds of a terminal's repeats on the first row, which flips 60 ms after each: kept
  // all, they would flip it for two more seconds after the key is let go.
  std::string held;
  for (int repeat = 0; repeat < 66; ++repeat) held += ptyUp;
  program.sendKeys(held);
  EXPECT_LT(millisecondsUntilQuiet(program), 500);
}

TEST(TypedAhead, ConditionsAndThreeStepsTypedAheadMoveTheStudentExactlyThreeClasses) {
  ScopedTempDir folder;
  copySampleYearGroup();
  PtyRunner program(typingAhead(folder));
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(buildFromTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(listBoysOfClassOne(program));
  // The first boy of class 1 three classes on, then straight to [6].
  program.sendKeys(keys({ptyRight, ptyRight, ptyRight, ptyEsc, ptyDown, ptyEnter}));
  ASSERT_NO_FATAL_FAILURE(expectText(program, "更新中！！"));
  ASSERT_NO_FATAL_FAILURE(expectText(program, simulationMenuLastItem));
  ASSERT_NO_FATAL_FAILURE(quitFromSimulationMenu(program));

  auto built = classesOf("KOUTEN4.DAT");
  auto saved = classesOf("KOUTEN.DAT");
  ASSERT_EQ(saved.size(), built.size());
  int moved = 0;
  for (const auto& [student, newClass] : saved) {
    if (newClass == built[student]) continue;
    ++moved;
    EXPECT_EQ(built[student], 1);
    EXPECT_EQ(newClass, 4);
  }
  EXPECT_EQ(moved, 1);
}

TEST(TypedAhead, AKeyTypedBeforeTheRebuildQuestionShowsDoesNotAnswerIt) {
  ScopedTempDir folder;
  copySampleYearGroup();
  PtyRunner program(typingAhead(folder));
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(buildFromTopMenu(program));
  const std::string built = readFileBytes("KOUTEN1.DAT");
  std::filesystem::remove("KOUTEN1.DAT");
  // RETURN on [1] and a "y" in one piece: the "y" was typed before the question showed.
  program.sendAtOnce("\ry");
  ASSERT_NO_FATAL_FAILURE(expectText(program, "作成し直しますか？（ｙ／ｎ）"));
  program.sendKeys("n");
  ASSERT_NO_FATAL_FAILURE(expectText(program, topMenuLastItem));
  EXPECT_FALSE(std::filesystem::exists("KOUTEN1.DAT"));
  // Typed once the question shows, the answer is taken.
  program.sendKeys("\r");
  ASSERT_NO_FATAL_FAILURE(expectText(program, "作成し直しますか？（ｙ／ｎ）"));
  program.sendKeys("y");
  ASSERT_NO_FATAL_FAILURE(expectText(program, "新規作成中！！"));
  ASSERT_NO_FATAL_FAILURE(expectText(program, topMenuLastItem));
  EXPECT_EQ(readFileBytes("KOUTEN1.DAT"), built);
}

// Leaving with a correction not saved: the keys that reach [9] are kept, the "y" typed with
// them is thrown away, so the question waits for its own answer.
TEST(TypedAhead, AKeyTypedBeforeTheSaveQuestionShowsDoesNotAnswerIt) {
  ScopedTempDir folder;
  copySampleYearGroup();
  PtyRunner program(typingAhead(folder));
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(buildFromTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(listBoysOfClassOne(program));
  program.sendKeys(keys({ptyRight, ptyEsc}));
  ASSERT_NO_FATAL_FAILURE(expectText(program, simulationMenuLastItem));
  program.sendAtOnce(keys({ptyDown, ptyDown, ptyDown, ptyDown, ptyEnter, "y"}));
  ASSERT_NO_FATAL_FAILURE(expectText(program, "保存しますか？（ｙ／ｎ）"));
  program.sendKeys("n");
  ASSERT_NO_FATAL_FAILURE(quitFromTopMenu(program));
  EXPECT_FALSE(std::filesystem::exists("KOUTEN.DAT"));
}

}  // namespace
