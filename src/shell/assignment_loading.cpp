#include "shell/assignment_loading.h"

#include <string>
#include <vector>

#include "assignment/class_change.h"
#include "assignment/rank_file.h"
#include "console/keys.h"
#include "console/menu.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "platform/file_checks.h"
#include "platform/screen_sink.h"

namespace {

// What the screen shows above its question: one line for each file that does not match.
std::vector<std::string> faultLines;
// The file the question offers and what it holds.
const char* offeredFile;
const char* offeredContent;

// The row after the fault lines and a blank one.
int drawFaultLines() {
  setYellow();
  int row = 2;
  for (const std::string& line : faultLines) {
    moveCursor(2, static_cast<std::int16_t>(row++));
    screenWrite(line.c_str());
  }
  resetAttributes();
  return row + 1;
}

void drawOffer() {
  clearScreen();
  int row = drawFaultLines();
  moveCursor(2, static_cast<std::int16_t>(row));
  screenPrintf("%s（%s）を読みますか？（ｙ／ｎ）"_sj, offeredContent, offeredFile);
  moveCursor(2, static_cast<std::int16_t>(row + 2));
  screenWrite("[6] 更新 で保存するまで KOUTEN.DAT はそのままです。"_sj);
}

// The fault lines, the notes below them, and the space key.
void tellAndWait(const char* note) {
  clearScreen();
  int row = drawFaultLines();
  moveCursor(2, static_cast<std::int16_t>(row));
  screenWrite(note);
  moveCursor(2, static_cast<std::int16_t>(row + 2));
  screenWrite("スペースキーを押して下さい。"_sj);
  while (readKey() != keySpace) {
  }
  clearScreen();
}

// A file read whole becomes the assignment the correction starts from.
RankFileCheck readForCorrection(const char* name) {
  RankFileCheck check = readRankFile(name);
  if (check.fault == RankFileFault::none) takeClassesAtLoad(name);
  return check;
}

bool matches(const char* name) {
  RankFileCheck check = checkRankFile(name);
  if (check.fault == RankFileFault::none) return true;
  faultLines.push_back(rankFileFaultText(name, check));
  return false;
}

void tellToRebuild() { tellAndWait("[1] 新規作成で組分けを作り直して下さい。"_sj); }

// Offers each file that exists and matches, until the teacher takes one; the file taken, or
// nullptr.
const char* offerInstead() {
  const struct {
    const char* file;
    const char* content;
  } candidates[] = {{"KOUTEN.BAK", "前回の保存"_sj}, {"KOUTEN4.DAT", "作成したままの組分け"_sj}};
  bool offered = false;
  for (const auto& candidate : candidates) {
    if (fileExists(candidate.file) != 1 || !matches(candidate.file)) continue;
    offered = true;
    offeredFile = candidate.file;
    offeredContent = candidate.content;
    if (askYesNo(drawOffer) == 1) {
      readForCorrection(candidate.file);
      clearScreen();
      return candidate.file;
    }
  }
  // Nothing to offer: say what to do. A teacher who turned the offers down has chosen.
  if (offered)
    clearScreen();
  else
    tellToRebuild();
  return nullptr;
}

}  // namespace

const char* loadStartingAssignment() {
  bool saved = fileExists("KOUTEN.DAT") == 1;
  const char* name = saved ? "KOUTEN.DAT" : "KOUTEN4.DAT";
  RankFileCheck check = readForCorrection(name);
  if (check.fault == RankFileFault::none) return name;
  faultLines = {rankFileFaultText(name, check)};
  if (saved) return offerInstead();
  tellToRebuild();
  return nullptr;
}

void readAssignment(const char* name) {
  RankFileCheck check = readForCorrection(name);
  if (check.fault == RankFileFault::none) return;
  faultLines = {rankFileFaultText(name, check)};
  tellAndWait("組分けは読む前のままです。"_sj);
}
