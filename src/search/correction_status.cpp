#include "search/correction_status.h"

#include "assignment/hairyo.h"
#include "assignment/hairyo_check.h"
#include "console/labels.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "platform/screen_sink.h"
#include "students/classes_at_load.h"
#include "students/student_table.h"

namespace {

void drawClassFigures(int classNumber) {
  int bySex[2] = {0, 0};
  double keySum = 0.0;
  for (int s = 1; s <= studentCount; ++s) {
    if (newClass[s] != classNumber || sex[s] < 0 || sex[s] > 1) continue;
    ++bySex[sex[s]];
    keySum += keyScore[s];
  }
  int all = bySex[0] + bySex[1];
  if (all > classSizeLimit)
    setRed();
  else
    resetAttributes();
  screenPrintf("%s組 男%2d 女%2d 計%2d ｷｰ%5.2f"_sj, classLabel(classNumber), bySex[0], bySex[1],
               all, all == 0 ? 0.0 : roundTo2(keySum / all));
  resetAttributes();
}

}  // namespace

void drawCorrectionStatus(int row, int student) {
  clearLines(row, row);
  moveCursor(3, row);
  if (movedSinceLoad(student)) {
    screenWrite("元 "_sj);
    drawClassFigures(classAtLoad(student));
    screenWrite(" → "_sj);
  }
  drawClassFigures(newClass[student]);
  moveCursor(65, row);
  // A student fixed by HAIRYO.DEF cannot be put back either: 固定 stands where M would. With
  // HAIRYO.DEF the exchange partners' key joins them, in the same room.
  if (hairyoFixedStudent(student)) {
    setRed();
    screenWrite("固定"_sj);
    setCyan();
    screenWrite("U取消 K交換"_sj);
  } else {
    setCyan();
    screenWrite(hairyo.present ? "M元 U取消 K交換"_sj : "M:元へ U:取消"_sj);
  }
  resetAttributes();
}
