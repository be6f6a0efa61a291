#include "shell/top_menu.h"

#include "assignment/new_assignment.h"
#include "console/keys.h"
#include "console/menu.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "platform/command_interpreter.h"
#include "platform/file_checks.h"
#include "platform/screen_sink.h"
#include "shell/simulation_menu.h"
#include "shell/write_failure.h"

namespace {

enum TopItem { itemNew = 0, itemUpdate = 1, itemCommand = 2, itemQuit = 3 };

bool rankFileExists() {
  std::int16_t saved = fileExists("KOUTEN.DAT");
  std::int16_t built = fileExists("KOUTEN4.DAT");
  return saved == 1 || built == 1;
}

void askRebuild() {
  clearScreen();
  screenWrite("高点順位データファイルがすでに存在します。\n"_sj);
  screenWrite("作成し直しますか？（ｙ／ｎ）"_sj);
}

void askCreate() {
  clearScreen();
  screenWrite("高点順位データファイルが存在しません。\n"_sj);
  screenWrite("新規に作成しますか？（ｙ／ｎ）"_sj);
}

// A stage file that cannot be written stops the build there; the files not yet replaced
// stay as they were, and the top menu comes back.
void build() {
  if (!buildNewAssignment()) showWriteFailure(unwrittenFile, "を作成できません"_sj);
}

bool rebuildWanted() {
  // A key typed ahead for the menu must not rebuild every stage file.
  discardTypedAhead();
  return askYesNo(askRebuild) == 1;
}

void chooseNew() {
  clearScreen();
  if (!rankFileExists() || rebuildWanted()) build();
  clearScreen();
}

void chooseUpdate() {
  clearScreen();
  if (rankFileExists()) {
    runSimulationMenu();
  } else if (askYesNo(askCreate) == 1) {
    // The simulation menu is entered by the next update, not right after the build.
    build();
  }
  clearScreen();
}

}  // namespace

void runTopMenu() {
  static const char* const items[] = {"[1] 新  規  作  成 "_sj, "[2] 更          新 "_sj,
                                      "[3] ＭＳ－ＤＯＳへ "_sj, "[4] 終          了 "_sj};
  clearScreen();
  int current = itemNew;
  for (;;) {
    current = runStandardMenu(19, 4, items, current);
    switch (current) {
      case itemNew:
        chooseNew();
        break;
      case itemUpdate:
        chooseUpdate();
        break;
      case itemCommand:
        clearScreen();
        runCommandInterpreter();
        break;
      default:
        clearScreen();
        return;
    }
    hideCursor();
  }
}
