#include "shell/hairyo_menu.h"

#include <vector>

#include "assignment/hairyo_check.h"
#include "assignment/hairyo_file.h"
#include "console/keys.h"
#include "console/menu.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "platform/screen_sink.h"
#include "shell/hairyo_faults.h"
#include "students/student_table.h"

namespace {

// The menu's box of ten items and its shadow end on row 14.
constexpr int unmetLineRow = 16;

int unmetHairyo;

void drawOutputQuestion() {
  moveCursor(2, 2);
  screenPrintf("配慮の条件に合わない所が %d 件あります。このまま出力しますか？（ｙ／ｎ）"_sj,
               unmetHairyo);
}

}  // namespace

bool readHairyoForVisit() {
  std::vector<HairyoFault> faults;
  if (loadHairyoFile("HAIRYO.DEF", faults) != HairyoReadStatus::faulty) return true;
  listHairyoFaults(faults);
  return false;
}

void countUnmetHairyo() { unmetHairyo = hairyoUnmetCount(newClass); }

void drawUnmetHairyoLine() {
  if (unmetHairyo == 0) return;
  moveCursor(2, unmetLineRow);
  setYellow();
  screenPrintf("配慮の条件に合わない所が %d 件あります。（[0] で確認）"_sj, unmetHairyo);
  resetAttributes();
}

bool confirmOutputWithUnmetHairyo() {
  if (unmetHairyo == 0) return true;
  // Keys typed ahead were meant for the menu, not for this question.
  discardTypedAhead();
  clearScreen();
  return askYesNo(drawOutputQuestion) == 1;
}
