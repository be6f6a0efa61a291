#include "search/search_and_correction.h"

#include "console/screen.h"
#include "console/sjis.h"
#include "platform/screen_sink.h"
#include "search/result_lists.h"
#include "search/search_conditions.h"
#include "search/student_search.h"

namespace {

// The two classes of a two-window search, lower number first.
void selectedPair(const SearchConditions& conditions, int& leftClass, int& rightClass) {
  leftClass = rightClass = 0;
  for (int c = 1; c <= classCount; ++c) {
    if (conditions.classSelected[c] != 1) continue;
    if (leftClass == 0)
      leftClass = c;
    else
      rightClass = c;
  }
}

}  // namespace

void runSearchAndCorrection() {
  SearchConditions conditions = askSearchConditions();
  clearScreen();
  int matches = searchStudents(conditions);
  if (matches == 0) {
    screenWrite("条件に該当する生徒はいません。\n"_sj);
    return;
  }
  if (conditions.searchType == oneWindowSearch) {
    runOneWindowList(matches, conditions.shown);
    return;
  }
  int leftClass = 0;
  int rightClass = 0;
  selectedPair(conditions, leftClass, rightClass);
  runTwoWindowList(matches, leftClass, rightClass, conditions.shown);
}
