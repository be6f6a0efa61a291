/*
 * Checks the conditions in hairyo against the current newClass and runs the screen that lists the
 * unmet ones. The rows are built once as text, each tagged with the index of its condition, so a
 * key pressed on a row can find the condition again. Moving the pointer changes only the view; the
 * exchange keys can change newClass, after which the rows no longer hold and must be built anew
 * before drawing.
 */
#include "displays/hairyo_screen.h"

#include <algorithm>
#include <cstdio>

#include "assignment/exchanges.h"
#include "assignment/hairyo_check.h"
#include "assignment/hairyo_file.h"
#include "console/field_marker.h"
#include "console/keys.h"
#include "console/labels.h"
#include "console/list_paging.h"
#include "console/menu.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "displays/exchange_candidates.h"
#include "displays/exchange_summary.h"
#include "platform/screen_sink.h"
#include "platform/text_encoding.h"
#include "students/student_table.h"

namespace {

// The list fills rows 3 to 22, between the title in row 1 and the key help in rows 23 and 24; a
// longer page would run into the help.
constexpr int firstListRow = 3;
constexpr int pageRows = 20;
constexpr int textColumn = 4;
// From column 4, 76 columns end at column 79, so a full row does not reach the screen's edge.
constexpr std::size_t rowWidth = 76;
// Students stand under the first one, right of the line number and the kind.
constexpr const char* studentIndent = "              ";

std::string studentText(const HairyoMember& member) {
  // A member whose student number is outside the table still gets a row, with an empty name and
  // the label of class 0.
  bool inTable = member.student >= 1 && member.student <= studentCount;
  int cls = inTable ? newClass[member.student] : 0;
  // The leading :: reaches the student table's array; without it the name would mean this
  // function.
  return formattedText("%2d-%02d %-14s %s組"_sj, member.oldClass, member.oldNumber,
                       inTable ? ::studentText[member.student].studentName : "",
                       classLabel(cls >= 0 && cls <= classSizeLimit ? cls : 0));
}

// What the condition asks beyond its students: a fixed student's class, a mark's range.
std::string request(const HairyoCondition& condition) {
  if (condition.kind == HairyoKind::fixed)
    return formattedText("%s組へ"_sj, classLabel(condition.fixedClass));
  if (condition.kind == HairyoKind::mark)
    return formattedText("%s 各組 %d～%d 人"_sj, condition.markName.c_str(),
                         hairyoMarkFloor(condition), hairyoMarkCeiling(condition));
  // The other kinds ask nothing beyond their students, so their heading ends after the kind.
  return {};
}

std::string markCounts(const HairyoCondition& condition) {
  // Indexed by class number from 1, hence the extra element.
  int counts[maxClasses + 1];
  hairyoMarkCounts(condition, newClass, counts);
  // Less indented than the students: ten classes of up to 45 each still fit the row.
  std::string text = std::string("      ") + "組毎の人数"_sj;
  for (int c = 1; c <= classCount; ++c) text += formattedText(" %s:%d", classLabel(c), counts[c]);
  return text;
}

// Adds a heading, one row per member and, for a mark, the class counts. All carry the same index,
// so K works from any of them; a condition with two students takes three rows.
void addUnmet(std::vector<HairyoCheckRow>& rows, int index) {
  const HairyoCondition& condition = hairyo.conditions[index];
  rows.push_back({formattedText("%4d行目 %-4s %s"_sj, condition.lineNumber,
                                hairyoKindWord(condition.kind), request(condition).c_str()),
                  index, true});
  for (const HairyoMember& member : condition.members)
    rows.push_back({studentIndent + studentText(member), index, true});
  if (condition.kind == HairyoKind::mark) rows.push_back({markCounts(condition), index, true});
}

std::string metCounts() {
  const HairyoKind kinds[] = {HairyoKind::apart, HairyoKind::together, HairyoKind::fixed,
                              HairyoKind::mark};
  std::string text = "条件に合っている所"_sj;
  for (HairyoKind kind : kinds) {
    int met = 0;
    int all = 0;
    // Goes through all conditions once per kind, so a kind without conditions still appears, as
    // 0／0.
    for (const HairyoCondition& c : hairyo.conditions) {
      if (c.kind != kind) continue;
      ++all;
      met += hairyoConditionMet(c, newClass) ? 1 : 0;
    }
    text += formattedText("　%s %d／%d"_sj, hairyoKindWord(kind), met, all);
  }
  return text;
}

void drawRow(const HairyoCheckView& view, int position) {
  // Positions count from 1 over the whole list: position 21 on the page starting at 21 lands in
  // row 3.
  moveCursor(textColumn, static_cast<std::int16_t>(firstListRow + position - view.pageStart));
  const HairyoCheckRow& row = view.rows[position - 1];
  if (row.unmet) setRed();
  screenWrite(row.text.c_str());
  resetAttributes();
}

void drawPage(const HairyoCheckView& view) {
  // The last page may be shorter than the one before it, whose rows would otherwise remain. This
  // also wipes the pointer column's lines, so the pointer is drawn after the page.
  clearLines(firstListRow, firstListRow + pageRows - 1);
  int count = static_cast<int>(view.rows.size());
  for (int p = view.pageStart; p < view.pageStart + pageRows && p <= count; ++p) drawRow(view, p);
  // Rounds up: 26 rows give (26 + 19) / 20 = 2 pages.
  int pages = (count + pageRows - 1) / pageRows;
  moveCursor(66, 1);
  screenPrintf("%3d／%3d 頁"_sj, pageNumber(view.pageStart, pageRows), pages);
}

void drawFrame(int unmet) {
  moveCursor(2, 1);
  setReverse(colourMagenta);
  screenWrite("《配慮の確認》"_sj);
  resetAttributes();
  screenPrintf(" 条件に合わない所 %d 件／全 %d 件"_sj, unmet,
               static_cast<int>(hairyo.conditions.size()));
  moveCursor(2, 23);
  setBlinkReverseMagenta();
  screenWrite(" Ｋ：この条件に近づく交換  Ｈ：配慮だけ直す  Ｔ：整える "_sj);
  moveCursor(2, 24);
  screenWrite(" ↑↓キー：１行  Page Up・Page Down：１頁  ＥＳＣキー：メニューへ "_sj);
  resetAttributes();
}

void drawScreen(const HairyoCheckView& view) {
  clearScreen();
  // The count comes from newClass but the list from the view, so the two agree only if the view
  // was built after the last exchange.
  drawFrame(hairyoUnmetCount(newClass));
  drawPage(view);
}

// The exchange keys: candidates for the condition under the pointer, 配慮だけ直す and 整える,
// each seen before it is made. True when exchanges were made.
bool actOnExchangeKey(const HairyoCheckView& view, int key) {
  if (isLetterKey(key, 'K')) {
    int condition = pointedHairyoCondition(view);
    // The closing rows belong to no condition and have index -1; K does nothing there.
    if (condition < 0 || hairyoConditionMet(hairyo.conditions[condition], newClass)) return false;
    const HairyoCondition& c = hairyo.conditions[condition];
    return runExchangeCandidates(
        candidatesForCondition(hairyo, condition), measureAims(hairyo),
        formattedText("%d行目 %s"_sj, c.lineNumber, hairyoKindWord(c.kind)));
  }
  bool arrange = isLetterKey(key, 'T');
  if (!arrange && !isLetterKey(key, 'H')) return false;
  showExchangingNotice();
  // Puts the notice on the screen before the planning starts, which reads no key and draws nothing
  // here.
  screenFlush();
  ExchangePlan plan = arrange ? arrangeClasses(hairyo) : mendConditions(hairyo);
  return runExchangeSummary(plan, hairyo, arrange ? "《整える》"_sj : "《配慮だけ直す》"_sj,
                            arrange ? defaultTolerance : 0);
}

int pointerRow(const HairyoCheckView& view) {
  return firstListRow + view.position - view.pageStart;
}

}  // namespace

void buildHairyoCheckView(HairyoCheckView& view) {
  // Also sets the pointer back to the first row, so a caller that wants to keep its place must
  // save it first.
  view = {};
  int unmet = 0;
  for (int i = 0; i < static_cast<int>(hairyo.conditions.size()); ++i) {
    if (hairyoConditionMet(hairyo.conditions[i], newClass)) continue;
    addUnmet(view.rows, i);
    ++unmet;
  }
  if (unmet == 0) view.rows.push_back({"条件に合わない所はありません。"_sj, -1, false});
  // This blank row and the counts close every list, so the view is never empty and position 1 is
  // valid.
  view.rows.push_back({"", -1, false});
  view.rows.push_back({metCounts(), -1, false});
  // A CP932 character can take two bytes, so the cut length is computed from the text instead of
  // cutting at 76 outright.
  for (HairyoCheckRow& row : view.rows) row.text.resize(cp932CutLength(row.text, rowWidth));
}

int pointedHairyoCondition(const HairyoCheckView& view) {
  return view.rows[view.position - 1].condition;
}

bool actOnHairyoCheckKey(HairyoCheckView& view, int key) {
  const int count = static_cast<int>(view.rows.size());
  switch (key) {
    case keyEsc:
      return false;
    case keyUp:
    case keyDown:
      // The arrows wrap round the ends of the list, while the page keys below stop there: in 26
      // rows, a page down from 21 gives 41, held to 26.
      view.position = stepWithWrap(view.position, key == keyUp ? -1 : 1, count, 2, 3);
      break;
    case keyRollUp:
    case keyRollDown:
      view.position =
          std::clamp(view.position + (key == keyRollUp ? -pageRows : pageRows), 1, count);
      pause(3);
      break;
    default:
      break;
  }
  // The page follows from the position alone: position 26 gives the page starting at 21. Keys not
  // handled above leave both unchanged.
  view.pageStart = listPageStart(view.position, pageRows);
  return true;
}

bool runHairyoCheckScreen() {
  HairyoCheckView view;
  buildHairyoCheckView(view);
  drawScreen(view);
  bool exchanged = false;
  int key = 0;
  for (;;) {
    // The pointer is erased before the key moves it, while its old row is still known. The first
    // pass has key 0 and only draws the pointer.
    eraseFieldMarker(1, pointerRow(view), 2);
    int shownStart = view.pageStart;
    if (key != 0 && !actOnHairyoCheckKey(view, key)) break;
    if (view.pageStart != shownStart) drawPage(view);
    // Asked before the exchange screens read keys of their own, which change the last letter.
    bool exchangeKey = isLetterKey(key, 'K') || isLetterKey(key, 'H') || isLetterKey(key, 'T');
    if (actOnExchangeKey(view, key)) {
      exchanged = true;
      int position = view.position;
      buildHairyoCheckView(view);
      // Mended conditions shorten the list: from position 26, losing one three-row condition
      // leaves 23 rows and the pointer moves to 23.
      view.position = std::min(position, static_cast<int>(view.rows.size()));
      view.pageStart = listPageStart(view.position, pageRows);
      drawScreen(view);
    } else if (exchangeKey) {
      // Nothing was exchanged, so the rows still hold and only the picture is restored.
      drawScreen(view);
    }
    drawRowPointer(1, pointerRow(view));
    key = readKey();
  }
  clearScreen();
  return exchanged;
}
