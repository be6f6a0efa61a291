/*
 * Asks row by row whether each subject, elective set and the option is shown, and returns the
 * answers as one ColumnVisibility. A reference to each flag goes through the helpers to
 * runToggleRow, so the answers land directly in the result. Each row is drawn and asked before the
 * next. A final question either returns the flags or starts the whole dialog again.
 */
#include "displays/column_visibility.h"

#include "console/keys.h"
#include "console/menu.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "console/toggle_row.h"
#include "platform/screen_sink.h"
#include "students/student_table.h"

namespace {

constexpr int top = 1;  // the dialog's first row
constexpr int electiveColumn = 43;

void runShowHideRow(int labelColumn, int labelRow, const char* shownText,
                    void (*setShownAttribute)(), const char* hiddenText, int markerOffset,
                    std::int16_t& state) {
  runToggleRow(ToggleRow{labelColumn, labelRow, shownText, setShownAttribute, hiddenText,
                         labelColumn + markerOffset, labelRow + 1, keySpace, true},
               state);
}

// The marker of one subject falls on the next subject's row, inside that label's ten cells, so
// drawing all labels before asking would let markers overwrite them.
void askSubjects(ColumnVisibility& shown, int toggleColumn) {
  for (int i = 0; i < subjectCount; ++i) {
    setCyan();
    moveCursor(3, top + 4 + i);
    screenPrintf("【%s】  "_sj, subjectNames[i]);
    runShowHideRow(toggleColumn, top + 4 + i, "〔表  示〕"_sj, setYellow, "〔非表示〕"_sj, 4,
                   shown.subjectShown[i]);
  }
  pause(2);
}

void askElectiveSet(const char* name, int row, std::int16_t& state) {
  setYellow();
  moveCursor(electiveColumn, row);
  screenWrite(name);
  runShowHideRow(54, row, "〔表  示〕"_sj, setGreen, "〔非表示〕"_sj, 4, state);
}

void askOption(ColumnVisibility& shown) {
  // Without set C the option moves up from row 11 to row 9.
  const int row = hasElectiveC == 1 ? top + 10 : top + 8;
  runShowHideRow(electiveColumn, row, "〔ｵﾌﾟｼｮﾝ表  示〕"_sj, setGreen, "〔ｵﾌﾟｼｮﾝ非表示〕"_sj, 8,
                 shown.optionShown);
}

void drawConfirmation() {
  moveCursor(3, 24);
  setBlinkReverseMagenta();
  screenWrite(" 次へ進む／設定変更（ｙ／ｎ）"_sj);
  resetAttributes();
}

}  // namespace

ColumnVisibility runColumnDialog(const char* title, int titleColour, int toggleColumn) {
  ColumnVisibility shown;
  do {
    clearScreen();
    hideCursor();
    pause(20);
    // "n" drops every choice made: each run starts from the defaults.
    shown = defaultColumnVisibility();
    moveCursor(3, top);
    setReverse(titleColour);
    screenWrite(title);
    setCyan();
    moveCursor(3, top + 1);
    screenWrite("科目および選択科目の得点の表示／非表示を指定します。"_sj);
    moveCursor(3, top + 2);
    screenWrite("↑↓キーで指定、スペースキーで次へ。\n"_sj);
    askSubjects(shown, toggleColumn);
    askElectiveSet("選択科目Ａ"_sj, top + 4, shown.electiveAShown);
    askElectiveSet("選択科目Ｂ"_sj, top + 6, shown.electiveBShown);
    if (hasElectiveC == 1) {
      askElectiveSet("選択科目Ｃ"_sj, top + 8, shown.electiveCShown);
    } else {
      // Takes the time the missing row would have taken; electiveCShown keeps its default 1.
      pause(10);
    }
    if (hasOption == 1) {
      askOption(shown);
    } else {
      pause(10);
    }
  } while (askYesNo(drawConfirmation) == 0);
  clearScreen();
  return shown;
}
