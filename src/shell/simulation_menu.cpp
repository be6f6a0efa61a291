#include "shell/simulation_menu.h"

#include "assignment/class_change.h"
#include "assignment/class_statistics.h"
#include "assignment/hairyo.h"
#include "assignment/new_assignment.h"
#include "console/keys.h"
#include "console/menu.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "displays/displays.h"
#include "displays/hairyo_screen.h"
#include "platform/screen_sink.h"
#include "search/search_and_correction.h"
#include "shell/assignment_loading.h"
#include "shell/hairyo_menu.h"
#include "shell/journal_offer.h"
#include "shell/write_failure.h"

namespace {

enum SimulationItem {
  itemFrequency = 0,
  itemClassTotals = 1,
  itemOldNewTable = 2,
  itemStudentDisplays = 3,
  itemCorrection = 4,
  itemSave = 5,
  itemOutput = 6,
  itemReload = 7,
  itemLeave = 8,
  itemHairyoCheck = 9,  // only while HAIRYO.DEF is present
};

enum EditState { nothingCorrected = 0, correctedNotSaved = 1, savedState = 2 };

enum StudentDisplayItem { itemClassLists = 0, itemTopBottom = 1, itemBack = 2 };

// The state of one visit; every visit starts afresh.
int currentItem;
int editState;
int outputReady;
int sizeLimitExceeded;

// A save that fails leaves the correction in memory and the state of the visit as they were,
// so the teacher can make room and save again; the files it did not write stay whole.
bool saved(bool written, const char* fileName) {
  if (!written) showWriteFailure(fileName, "を保存できません"_sj);
  return written;
}

void saveFromMenu() {
  // The size-limit warning was shown when the menu came up; saving is refused.
  if (sizeLimitExceeded == 1) return;
  showUpdatingNotice();
  if (!saved(keepPreviousSave(), "KOUTEN.BAK") ||
      !saved(writeUnsortedAssignment("NOSORT.DAT"), "NOSORT.DAT") ||
      !saved(saveAssignment("KOUTEN.DAT"), "KOUTEN.DAT"))
    return;
  journalSaved();
  outputReady = 1;
  editState = savedState;
  readAssignment("KOUTEN.DAT");
  setMenuNote("KOUTEN.DAT と NOSORT.DAT を保存しました。"_sj);
}

void offerOutput() {
  if (outputReady != 1) return;
  if (sizeLimitExceeded == 0) {
    // Declining keeps the output of this save on offer.
    if (!confirmOutputWithUnmetHairyo()) return;
    runOutputMenu();
  }
  // Output is offered once per save, whether or not the menu could open.
  outputReady = 0;
}

void actOn(int item) {
  switch (item) {
    case itemFrequency:
      clearScreen();
      if (sizeLimitExceeded == 0) runFrequencyDisplay();
      break;
    case itemClassTotals:
      clearScreen();
      showClassTotals();
      break;
    case itemOldNewTable:
      clearScreen();
      showOldNewTable();
      break;
    case itemStudentDisplays:
      // The class lists would show a correction that is not saved yet.
      if (editState != correctedNotSaved) runStudentDisplayMenu();
      break;
    case itemCorrection:
      clearScreen();
      if (runSearchAndCorrection()) {
        editState = correctedNotSaved;
        outputReady = 0;
      }
      break;
    case itemSave:
      saveFromMenu();
      currentItem = itemFrequency;
      break;
    case itemOutput:
      offerOutput();
      currentItem = itemFrequency;
      break;
    case itemReload:
      clearScreen();
      readAssignment("KOUTEN4.DAT");
      currentItem = itemFrequency;
      break;
    case itemHairyoCheck:
      // Exchanges kept from the check screen are a correction like those of [5].
      if (runHairyoCheckScreen()) {
        editState = correctedNotSaved;
        outputReady = 0;
      }
      break;
    default:
      break;
  }
}

void drawSaveQuestion() {
  moveCursor(2, 2);
  screenWrite("データ修正後、保存されていません。"_sj);
  moveCursor(2, 3);
  screenWrite("保存しますか？（ｙ／ｎ）"_sj);
}

// Leaving with an unsaved correction offers one last save of KOUTEN.DAT alone: no NOSORT.DAT,
// no reading back, and the size limit is not consulted. False when that save failed: the
// visit goes on rather than lose the correction. Steps left unsaved on leaving were given up,
// not lost: the journal says so, and the next start does not offer them.
bool offerSaveOnLeaving() {
  if (editState != correctedNotSaved) {
    journalDiscarded();
    return true;
  }
  clearScreen();
  // A key typed ahead for the menu must not answer whether the correction is kept.
  discardTypedAhead();
  if (askYesNo(drawSaveQuestion) == 0) {
    journalDiscarded();
    return true;
  }
  showUpdatingNotice();
  if (!saved(keepPreviousSave(), "KOUTEN.BAK") ||
      !saved(saveAssignment("KOUTEN.DAT"), "KOUTEN.DAT"))
    return false;
  journalSaved();
  return true;
}

}  // namespace

void runSimulationMenu() {
  static const char* const items[] = {"[1] 度 数 分 布 表 示  "_sj, "[2] 組 毎 集 計 表 示  "_sj,
                                      "[3] 旧組 生徒数 表 示  "_sj, "[4] 組 毎 生 徒 表 示  "_sj,
                                      "[5] 修              正 "_sj, "[6] 更              新 "_sj,
                                      "[7] 結   果    出   力 "_sj, "[8] 高点順データ呼出し "_sj,
                                      "[9] 初期メニュー画面へ "_sj, "[0] 配   慮    確   認 "_sj};
  clearScreen();
  const char* loaded = loadStartingAssignment();
  if (loaded == nullptr) return;
  // A faulty HAIRYO.DEF is listed and the visit goes no further: it is read again next time.
  if (!readHairyoForVisit()) return;
  currentItem = itemFrequency;
  editState = offerUnsavedCorrections(loaded) ? correctedNotSaved : nothingCorrected;
  outputReady = 0;
  do {
    sizeLimitExceeded = computeClassStatistics();
    countUnmetHairyo();
    currentItem = hairyo.present ? runStandardMenu(23, 10, items, currentItem, drawUnmetHairyoLine)
                                 : runStandardMenu(23, 9, items, currentItem);
    actOn(currentItem);
  } while (currentItem != itemLeave || !offerSaveOnLeaving());
  pause(10);
  clearScreen();
}

void runStudentDisplayMenu() {
  static const char* const items[] = {"[1] 男子・女子生徒表示"_sj, "[2] 上位・下位生徒表示"_sj,
                                      "[3] 前ﾒﾆｭｰ画面へ      "_sj};
  clearScreen();
  int current = itemBack;
  for (;;) {
    current = runStandardMenu(22, 3, items, current);
    if (current == itemBack) break;
    if (current == itemClassLists) runClassLists();
    if (current == itemTopBottom) runTopBottomDisplay();
    clearScreen();
  }
  pause(10);
  clearScreen();
}
