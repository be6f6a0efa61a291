#include "search/search_conditions.h"

#include <cctype>
#include <cstdint>

#include "console/field_marker.h"
#include "console/keys.h"
#include "console/labels.h"
#include "console/list_paging.h"
#include "console/menu.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "console/toggle_row.h"
#include "platform/screen_sink.h"

namespace {

constexpr int searchTypeRow = 3;
constexpr int keyRow = 7;
constexpr int lowerColumn = 21;  // the left column's bounds; the right column's stand 36 on
constexpr int upperColumn = 29;
constexpr int rightColumnShift = 36;
constexpr int subjectsInTheLeftColumn = 5;
// A field marker stands under the middle of its field.
constexpr int boundMarkerOffset = 2;
constexpr int showHideMarkerOffset = 4;
constexpr int searchTypeMarkerOffset = 3;

// The conditions being filled in, and the key of the screen's own that ended a step early
// (conditionsConfirmed, that is none, while every step runs to its end).
SearchConditions* editing;
ConditionsOutcome command;

// A quick search takes what is chosen so far; it is refused where the step's own end key
// would be: a two-window search without exactly two classes, or a range upside down.
bool quickSearchAllowed(const SearchConditions& conditions) {
  int chosen = 0;
  for (int c = 1; c <= classCount; ++c) chosen += conditions.classSelected[c];
  if (conditions.searchType == twoWindowSearch && chosen != 2) return false;
  if (conditions.keyLower > conditions.keyUpper) return false;
  for (int k = 0; k < subjectCount; ++k)
    if (conditions.subjectLower[k] > conditions.subjectUpper[k]) return false;
  return true;
}

// The screen's own keys, at every step: Enter searches at once, / finds a student by class
// and number or name, BS leaves for the menu without searching.
ConditionsOutcome commandOf(int key, int character) {
  if (key == keyReturn || character == '\r')
    return quickSearchAllowed(*editing) ? conditionsQuickSearch : conditionsConfirmed;
  if (character == '/') return conditionsFindStudent;
  if (character == 0x08 || character == 0x7F) return conditionsLeft;
  return conditionsConfirmed;
}

bool endsTheScreen(int key, int character) {
  command = commandOf(key, character);
  return command != conditionsConfirmed;
}

bool endsTheScreen(int key) { return endsTheScreen(key, key == keyOther ? lastKeyCharacter() : 0); }

bool stopped() { return command != conditionsConfirmed; }

// One row of labels three columns apart; the cursor starts on the first. The row ends on
// endKey once at least `fewest` labels are selected (exactly `exactly` when that is not 0).
struct SelectionList {
  const char* const* labels;
  int count;
  int firstColumn;
  int row;
  int endKey;
  int fewest;
  int exactly;
};

int labelColumn(const SelectionList& list, int position) {
  return list.firstColumn + 3 * (position - 1);
}

void drawSelectionLabel(const SelectionList& list, const std::int16_t* selected, int position) {
  moveCursor(labelColumn(list, position), list.row);
  setReverse(selected[position - 1] == 1 ? colourMagenta : colourGreen);
  screenWrite(list.labels[position - 1]);
}

bool selectionAccepted(const SelectionList& list, const std::int16_t* selected) {
  int chosen = 0;
  for (int i = 0; i < list.count; ++i) chosen += selected[i] == 1 ? 1 : 0;
  if (list.exactly != 0) return chosen == list.exactly;
  return chosen >= list.fewest;
}

// selected[0 .. count - 1] belong to the labels in order.
void runSelectionList(const SelectionList& list, std::int16_t* selected) {
  for (int position = 1; position <= list.count; ++position)
    drawSelectionLabel(list, selected, position);
  int cursor = 1;
  int key = 0;
  do {
    eraseFieldMarker(labelColumn(list, cursor), list.row + 1, 2);
    // A set without electives has no label to move to or flip.
    if (list.count > 0) {
      if (key == keyLeft) cursor = stepWithWrap(cursor, -1, list.count, 4, 3);
      if (key == keyRight) cursor = stepWithWrap(cursor, 1, list.count, 4, 3);
      if (key == keyUp || key == keyDown) {
        selected[cursor - 1] = selected[cursor - 1] == 1 ? 0 : 1;
        drawSelectionLabel(list, selected, cursor);
        pause(4);
      }
    }
    drawFieldMarker(labelColumn(list, cursor), list.row + 1);
    key = readKey();
  } while ((key != list.endKey || !selectionAccepted(list, selected)) && !endsTheScreen(key));
}

// Bounds are shown rounded to two decimals; the 16-bit rounding holds only up to 327.67, and
// a larger bound (the editor has no upper limit) is rounded by the format itself.
void drawBound(int column, int row, double value, int colour) {
  bool roundable = value > -327.675 && value < 327.675;
  moveCursor(column, row);
  setReverse(colour);
  screenPrintf("%6.2f", roundable ? roundTo2(value) : value);
}

struct RangeFields {
  int lowerColumn;
  int row;
  double floor;
};

int boundColumn(const RangeFields& fields, int bound) {
  return fields.lowerColumn + bound * (upperColumn - lowerColumn);
}

double stepOf(int key) {
  switch (key) {
    case keyRollUp:
      return 0.01;
    case keyRollDown:
      return -0.01;
    case keyUp:
      return 1.0;
    case keyDown:
      return -1.0;
    default:
      return 0.0;
  }
}

void drawBounds(const RangeFields& fields, double lower, double upper) {
  drawBound(boundColumn(fields, 0), fields.row, lower, colourGreen);
  drawBound(boundColumn(fields, 1), fields.row, upper, colourGreen);
}

// Returns the field the cursor ended on; its marker is left standing for the caller.
int runRangeEditor(const RangeFields& fields, double& lower, double& upper) {
  double* bounds[2] = {&lower, &upper};
  int bound = 0;
  int key = 0;
  do {
    eraseFieldMarker(boundColumn(fields, bound) + boundMarkerOffset, fields.row + 1, 2);
    drawBound(boundColumn(fields, bound), fields.row, *bounds[bound], colourGreen);
    if (key == keyLeft || key == keyRight) {
      bound = 1 - bound;
      pause(7);
    }
    double step = stepOf(key);
    if (step != 0.0) {
      *bounds[bound] += step;
      if (*bounds[bound] < fields.floor) *bounds[bound] = fields.floor;
      if (key == keyRollUp || key == keyRollDown) pause(1);
    }
    drawBound(boundColumn(fields, bound), fields.row, *bounds[bound], colourMagenta);
    drawFieldMarker(boundColumn(fields, bound) + boundMarkerOffset, fields.row + 1);
    key = readKey();
  } while ((key != keyEsc || lower > upper) && !endsTheScreen(key));
  return bound;
}

void chooseSearchType(SearchConditions& conditions) {
  const int columns[2] = {3, 12};
  setReverse(colourGreen);
  moveCursor(columns[0], searchTypeRow);
  screenWrite("１Ｗｉｎ"_sj);
  moveCursor(columns[1], searchTypeRow);
  screenWrite("２Ｗｉｎ"_sj);
  int choice = 1;
  int key = 0;
  // Two windows need two classes: with one class the marker stays on one window.
  int choices = classCount >= 2 ? 2 : 1;
  do {
    eraseFieldMarker(columns[choice - 1] + searchTypeMarkerOffset, searchTypeRow + 1, 2);
    if (key == keyLeft && choices == 2) choice = stepWithWrap(choice, -1, 2, 4, 3);
    if (key == keyRight && choices == 2) choice = stepWithWrap(choice, 1, 2, 4, 3);
    conditions.searchType = static_cast<std::int16_t>(choice - 1);
    drawFieldMarker(columns[choice - 1] + searchTypeMarkerOffset, searchTypeRow + 1);
    key = readKey();
  } while (key != keySpace && !endsTheScreen(key));
  pause(10);
}

void chooseClasses(SearchConditions& conditions) {
  setCyan();
  moveCursor(26, 2);
  screenWrite("[2]対象クラス番号の指定\n"_sj);
  const char* labels[maxClasses];
  for (int c = 1; c <= classCount; ++c) labels[c - 1] = classLabel(c);
  int exactly = conditions.searchType == twoWindowSearch ? 2 : 0;
  runSelectionList({labels, classCount, 26, searchTypeRow, keyEsc, 1, exactly},
                   &conditions.classSelected[1]);
  pause(10);
}

void chooseSexes(SearchConditions& conditions) {
  const int column = 3 * classCount + 27;
  resetAttributes();
  moveCursor(column, 2);
  screenWrite("[3]性別の指定\n"_sj);
  const char* labels[2] = {"男"_sj, "女"_sj};
  runSelectionList({labels, 2, column, searchTypeRow, keySpace, 1, 0}, conditions.sexSelected);
  pause(10);
}

void drawBoundHeadings(int column) {
  setReverse(colourCyan);
  moveCursor(column + lowerColumn, 6);
  screenWrite("下限"_sj);
  moveCursor(column + upperColumn, 6);
  screenWrite("上限"_sj);
}

void editKeyRange(SearchConditions& conditions) {
  setCyan();
  moveCursor(3, 5);
  screenWrite(" [4]得点の範囲指定"_sj);
  drawBoundHeadings(0);
  setCyan();
  moveCursor(3, keyRow);
  screenWrite("【キー】"_sj);
  setYellow();
  moveCursor(11, keyRow);
  screenWrite("〔表  示〕"_sj);
  RangeFields fields{lowerColumn, keyRow, keyRangeFloor()};
  drawBounds(fields, conditions.keyLower, conditions.keyUpper);
  int bound = runRangeEditor(fields, conditions.keyLower, conditions.keyUpper);
  eraseFieldMarker(boundColumn(fields, bound) + boundMarkerOffset, fields.row + 1, 2);
  pause(10);
}

// Subjects 0 .. 4 stand under the key row; with six or more subjects the rest fill a right
// column from row 7.
void subjectPlace(int subject, int& shift, int& row) {
  bool right = subjectCount >= 6 && subject >= subjectsInTheLeftColumn;
  shift = right ? rightColumnShift : 0;
  row = right ? 2 + subject : keyRow + 1 + subject;
}

void editSubject(SearchConditions& conditions, int subject) {
  int shift = 0;
  int row = 0;
  subjectPlace(subject, shift, row);
  if (shift != 0 && subject == subjectsInTheLeftColumn) drawBoundHeadings(shift);
  setCyan();
  moveCursor(3 + shift, row);
  screenPrintf("【%s】  "_sj, subjectNames[subject]);
  ToggleRow toggle{.labelColumn = 11 + shift,
                   .labelRow = row,
                   .shownText = "〔表  示〕"_sj,
                   .setShownAttribute = setYellow,
                   .hiddenText = "〔非表示〕"_sj,
                   .markerColumn = 11 + shift + showHideMarkerOffset,
                   .markerRow = row + 1,
                   .endKey = keySpace,
                   .closingPause = false,
                   .endsEarly = endsTheScreen};
  runToggleRow(toggle, conditions.shown.subjectShown[subject]);
  if (conditions.shown.subjectShown[subject] == 1 && !stopped()) {
    RangeFields fields{lowerColumn + shift, row, subjectRangeFloor(subject)};
    drawBounds(fields, conditions.subjectLower[subject], conditions.subjectUpper[subject]);
    runRangeEditor(fields, conditions.subjectLower[subject], conditions.subjectUpper[subject]);
  }
  resetAttributes();
  pause(10);
}

// The first row of the elective blocks: under the last subject of the left column, never
// above row 13.
int firstElectiveRow() {
  if (subjectCount < 6) return keyRow + 1 + subjectCount;
  return subjectCount + 4 < 13 ? 13 : subjectCount + 4;
}

struct ElectivePrompt {
  const char* heading;
  const char* modeLabels[4];
  char letters[4];  // the answer for each ElectiveMatchMode, in either case
  void (*setArrowColour)();
};

const ElectivePrompt& electivePrompt(int set) {
  static const ElectivePrompt prompts[electiveSetCount] = {
      {"[5]選択科目Ａの指示："_sj,
       {"全  部(Q)"_sj, "どれか(W)"_sj, "一  致(E)"_sj, "高  々(R)"_sj},
       {'Q', 'W', 'E', 'R'},
       setMagenta},
      {"[6]選択科目Ｂの指定："_sj,
       {"全  部(A)"_sj, "どれか(S)"_sj, "一  致(D)"_sj, "高  々(F)"_sj},
       {'A', 'S', 'D', 'F'},
       setRed},
      {"[7]選択科目Ｃの指定："_sj,
       {"全  部(Z)"_sj, "どれか(X)"_sj, "一  致(C)"_sj, "高  々(V)"_sj},
       {'Z', 'X', 'C', 'V'},
       setBlue},
  };
  return prompts[set];
}

void drawModePrompt(const ElectivePrompt& prompt, int row) {
  setCyan();
  moveCursor(3, row);
  screenWrite(prompt.heading);
  for (const char* label : prompt.modeLabels) {
    setReverse(colourYellow);
    screenWrite(label);
    resetAttributes();
    screenWrite(" ");
  }
  prompt.setArrowColour();
  screenWrite(" ==>");
}

// The answer stands after the prompt. Only a printable character is echoed: a control byte
// would act on the console instead of showing.
ElectiveMatchMode askMode(const ElectivePrompt& prompt, int row) {
  for (;;) {
    drawModePrompt(prompt, row);
    int answer = readCharacter();
    if (endsTheScreen(answer == 27 ? keyEsc : keyOther, answer)) return matchAll;
    if (answer >= 0x20 && answer < 0x7F) {
      char echo = static_cast<char>(answer);
      screenWrite(&echo, 1);
    }
    for (int mode = 0; mode < 4; ++mode)
      if (answer >= 0 && answer < 0x80 && std::toupper(answer) == prompt.letters[mode])
        return static_cast<ElectiveMatchMode>(mode);
  }
}

void chooseElectives(SearchConditions& conditions, int set, int row) {
  const ElectivePrompt& prompt = electivePrompt(set);
  showCursor();
  conditions.electiveMode[set] = askMode(prompt, row);
  hideCursor();
  if (stopped()) return;
  int count = electiveSets[set].count;
  const char* labels[maxElectives];
  for (int j = 1; j <= count; ++j) labels[j - 1] = electiveSets[set].shortNames[j];
  runSelectionList({labels, count, 6, row + 1, keySpace, 0, 0},
                   &conditions.electiveSelected[set][1]);
  if (stopped()) return;
  conditions.shown.*electiveSetShown[set] = 1;
  ToggleRow toggle{.labelColumn = 3 * count + 6,
                   .labelRow = row + 1,
                   .shownText = "〔表  示〕"_sj,
                   .setShownAttribute = setYellow,
                   .hiddenText = "〔非表示〕"_sj,
                   .markerColumn = 3 * count + 6 + showHideMarkerOffset,
                   .markerRow = row + 2,
                   .endKey = keyEsc,
                   .closingPause = false,
                   .endsEarly = endsTheScreen};
  runToggleRow(toggle, conditions.shown.*electiveSetShown[set]);
}

void chooseOptionColumn(SearchConditions& conditions, int row) {
  ToggleRow toggle{.labelColumn = 3,
                   .labelRow = row,
                   .shownText = "〔ｵﾌﾟｼｮﾝ表  示〕"_sj,
                   .setShownAttribute = setYellow,
                   .hiddenText = "〔ｵﾌﾟｼｮﾝ非表示〕"_sj,
                   .markerColumn = 10,
                   .markerRow = row + 1,
                   .endKey = keySpace,
                   .closingPause = false,
                   .endsEarly = endsTheScreen};
  runToggleRow(toggle, conditions.shown.optionShown);
}

int confirmationRow;

void drawConfirmation() {
  moveCursor(43, confirmationRow);
  setBlinkReverseMagenta();
  screenWrite(" 次へ進む／設定変更（ｙ／ｎ） "_sj);
  resetAttributes();
}

// The screen's own keys, named on the row below the confirmation, which no step uses.
void drawCommandKeys(int row) {
  moveCursor(43, row);
  setCyan();
  screenWrite("RET:すぐ検索 /:生徒を探す BS:戻る"_sj);
  resetAttributes();
}

// The confirmation takes the screen's own keys besides y and n.
ConditionsOutcome confirm() {
  for (;;) {
    drawConfirmation();
    int answer = readCharacter();
    if (answer == 'Y' || answer == 'y') return conditionsConfirmed;
    if (answer == 'N' || answer == 'n') return conditionsStartAgain;
    if (endsTheScreen(answer == 27 ? keyEsc : keyOther, answer)) return command;
  }
}

// The steps in order until one ends the screen early.
void runSteps(SearchConditions& conditions, int firstRow, int lastRow) {
  chooseSearchType(conditions);
  if (!stopped()) chooseClasses(conditions);
  if (!stopped()) chooseSexes(conditions);
  if (!stopped()) editKeyRange(conditions);
  for (int k = 0; k < subjectCount && !stopped(); ++k) editSubject(conditions, k);
  for (int set = 0; set < electiveSetsInUse() && !stopped(); ++set)
    chooseElectives(conditions, set, firstRow + 3 * set);
  if (hasOption == 1 && !stopped()) chooseOptionColumn(conditions, lastRow);
}

// One pass of the whole screen from the defaults.
ConditionsOutcome fillConditions(SearchConditions& conditions) {
  conditions = defaultSearchConditions();
  editing = &conditions;
  command = conditionsConfirmed;
  clearScreen();
  hideCursor();
  setMagenta();
  moveCursor(3, 1);
  screenWrite("条件指定：→←↑↓キーで指定、スペース・キーまたはＥＳＣキーで次へ。\n"_sj);
  resetAttributes();
  int row = firstElectiveRow();
  int lastRow = row + 3 * (electiveSetsInUse() - 1) + 3;
  drawCommandKeys(lastRow + 1);
  moveCursor(3, 2);
  screenWrite("[1]検索組タイプの指定\n"_sj);
  runSteps(conditions, row, lastRow);
  if (stopped()) return command;
  pause(20);
  confirmationRow = lastRow;
  return confirm();
}

// What is not chosen yet does not narrow the search: no class chosen is every class, no sex
// chosen both sexes.
void openWhatIsNotChosen(SearchConditions& conditions) {
  bool anyClass = false;
  for (int c = 1; c <= classCount; ++c) anyClass = anyClass || conditions.classSelected[c] == 1;
  if (!anyClass)
    for (int c = 1; c <= classCount; ++c) conditions.classSelected[c] = 1;
  if (conditions.sexSelected[0] == 0 && conditions.sexSelected[1] == 0)
    conditions.sexSelected[0] = conditions.sexSelected[1] = 1;
}

}  // namespace

ConditionsOutcome askSearchConditions(SearchConditions& conditions) {
  ConditionsOutcome outcome;
  do outcome = fillConditions(conditions);
  while (outcome == conditionsStartAgain);
  if (outcome == conditionsQuickSearch) openWhatIsNotChosen(conditions);
  buildElectiveMasks(conditions);
  return outcome;
}
