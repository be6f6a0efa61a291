/*
 * Lists possible exchanges on two rows each and lets the user pick one with a pointer.
 * drawCandidates paints the whole screen once; after that the key loop only erases and redraws the
 * pointer. RETURN makes the chosen exchange and reports true, while ESC leaves the classes as they
 * are and reports false. The two text functions build CP932 strings and also serve callers outside
 * this screen.
 */
#include "displays/exchange_candidates.h"

#include "console/field_marker.h"
#include "console/keys.h"
#include "console/labels.h"
#include "console/list_paging.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "platform/screen_sink.h"
#include "students/student_table.h"

namespace {

constexpr int firstRow = 4;
constexpr int rowsPerCandidate = 2;

// Positions count from 1: position 1 is on row 4, position 2 on row 6, and position 9 on rows 20
// and 21, clear of the key line on row 24.
int candidateRow(int position) { return firstRow + (position - 1) * rowsPerCandidate; }

// The figures before the exchange are the same for every candidate; those after it are the
// candidate's own.
void drawCandidate(int position, const ExchangeCandidate& candidate, const AimFigures& now) {
  const Exchange& e = candidate.exchange;
  const AimFigures& after = candidate.after;
  moveCursor(4, static_cast<std::int16_t>(candidateRow(position)));
  screenPrintf("%d %s ⇔ %s"_sj, position, exchangeStudentText(e.student, e.studentClass).c_str(),
               exchangeStudentText(e.partner, e.partnerClass).c_str());
  moveCursor(6, static_cast<std::int16_t>(candidateRow(position) + 1));
  setCyan();
  screenPrintf("印の偏り %d→%d  旧組の偏り %d→%d  平均の最大差 %.3f→%.3f（%s）"_sj,
               now.marksOutOfRange, after.marksOutOfRange, now.oldClassesOutOfRange,
               after.oldClassesOutOfRange, now.largestGap, after.largestGap,
               largestGapPlaceText(after).c_str());
  resetAttributes();
}

void drawCandidates(const std::vector<ExchangeCandidate>& candidates, const AimFigures& now,
                    const std::string& title) {
  clearScreen();
  moveCursor(2, 1);
  setReverse(colourMagenta);
  screenWrite("《交換の候補》"_sj);
  resetAttributes();
  screenWrite(" ");
  screenWrite(title.c_str());
  if (candidates.empty()) {
    moveCursor(4, firstRow);
    screenWrite("条件に近づく交換はありません。"_sj);
  }
  for (std::size_t k = 0; k < candidates.size(); ++k)
    drawCandidate(static_cast<int>(k) + 1, candidates[k], now);
  moveCursor(2, 24);
  setBlinkReverseMagenta();
  screenWrite(candidates.empty()
                  ? " ＥＳＣキー：戻る "_sj
                  : " ↑↓キー：選択  ＲＥＴＵＲＮキー：この交換をする  ＥＳＣキー：戻る "_sj);
  resetAttributes();
}

}  // namespace

// The name is padded by bytes. In CP932 a double-width character is two bytes and two cells, so
// the columns after it line up. The class is the one passed in, not the student's current entry in
// newClass.
std::string exchangeStudentText(int student, int cls) {
  return formattedText("%2d-%02d %-14s %s組 %6.2f"_sj, oldClass[student], oldNumber[student],
                       studentText[student].studentName, classLabel(cls), keyScore[student]);
}

std::string largestGapPlaceText(const AimFigures& aims) {
  // A negative index stands for the key score, which has no entry in subjectNames.
  const char* score = aims.largestGapScore < 0 ? "キー"_sj : subjectNames[aims.largestGapScore];
  return formattedText("%s %s組"_sj, score, classLabel(aims.largestGapClass));
}

bool runExchangeCandidates(const std::vector<ExchangeCandidate>& candidates, const AimFigures& now,
                           const std::string& title) {
  drawCandidates(candidates, now, title);
  int count = static_cast<int>(candidates.size());
  int position = 1;
  int key = 0;
  // Each pass handles the key read at the end of the previous one. Key 0 matches nothing, so the
  // first pass just draws the pointer. With an empty list no pointer is drawn, RETURN is ignored
  // and only ESC ends the loop.
  for (;;) {
    if (count > 0) eraseFieldMarker(1, candidateRow(position), 2);
    if (key == keyEsc) break;
    if (key == keyReturn && count > 0) {
      // The pointer counts from 1, the vector from 0.
      makeExchange(candidates[position - 1].exchange);
      clearScreen();
      return true;
    }
    if (count > 0 && (key == keyUp || key == keyDown))
      position = stepWithWrap(position, key == keyUp ? -1 : 1, count, 2, 3);
    if (count > 0) drawRowPointer(1, candidateRow(position));
    key = readKey();
  }
  clearScreen();
  return false;
}
