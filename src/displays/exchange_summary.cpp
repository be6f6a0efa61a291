/*
 * Shows what a plan of exchanges would change, with figures before and after, and asks whether to
 * keep it. The plan is only a proposal: the classes change at the very end, after y, when its
 * exchanges are made one by one. A plan without exchanges has nothing to confirm and just waits
 * for ESC. The result is true only when the exchanges were made.
 */
#include "displays/exchange_summary.h"

#include "assignment/hairyo_file.h"
#include "console/keys.h"
#include "console/labels.h"
#include "console/menu.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "displays/exchange_candidates.h"
#include "platform/screen_sink.h"

namespace {

constexpr int labelColumn = 4;
constexpr int figureColumn = 34;

void countRow(int row, const char* label, int before, int after) {
  moveCursor(labelColumn, static_cast<std::int16_t>(row));
  setGreen();
  screenWrite(label);
  resetAttributes();
  moveCursor(figureColumn, static_cast<std::int16_t>(row));
  // Red depends on the figure after the exchange alone: 1 → 0 stays plain, 0 → 2 turns red.
  if (after > 0) setRed();
  screenPrintf("%6d  →  %6d"_sj, before, after);
  resetAttributes();
}

// The conditions of a list by line number and kind, on one row, as many as fit.
void conditionRow(int row, const char* label, const std::vector<int>& conditions,
                  const HairyoFile& file) {
  if (conditions.empty()) return;
  moveCursor(labelColumn, static_cast<std::int16_t>(row));
  setRed();
  screenWrite(label);
  // Bytes serve as cells here, as CP932 uses two bytes for a double-width character. A ten-byte
  // label from column 4 makes 14 the next free column.
  int used = labelColumn + static_cast<int>(std::string(label).size());
  for (int k : conditions) {
    // The numbers are indices into file.conditions, so file must be the one the plan was computed
    // from.
    const HairyoCondition& c = file.conditions[k];
    std::string text = formattedText(" %d行目%s"_sj, c.lineNumber, hairyoKindWord(c.kind));
    // Stopping at 76 leaves room for the three cells of " …" on an 80-column row.
    if (used + static_cast<int>(text.size()) > 76) {
      screenWrite(" …"_sj);
      break;
    }
    screenWrite(text.c_str());
    used += static_cast<int>(text.size());
  }
  resetAttributes();
}

// askYesNo calls drawQuestion without arguments, so the plan reaches it through this pointer. It
// must be set before either use of drawQuestion, and it refers to the caller's plan, so it is
// valid only while runExchangeSummary runs.
const ExchangePlan* shownPlan;

void drawQuestion() {
  moveCursor(labelColumn, 20);
  screenWrite(shownPlan->exchanges.empty() ? "動かす生徒はいません。ＥＳＣキー：戻る"_sj
                                           : "この交換を修正として残しますか？（ｙ／ｎ）"_sj);
}

}  // namespace

bool runExchangeSummary(const ExchangePlan& plan, const HairyoFile& file, const std::string& title,
                        double tolerance) {
  clearScreen();
  moveCursor(2, 1);
  setReverse(colourMagenta);
  screenWrite(title.c_str());
  resetAttributes();
  if (tolerance > 0) screenPrintf(" 平均の差は %.2f 標準偏差まで"_sj, tolerance);
  moveCursor(figureColumn, 3);
  screenWrite("  交換前      交換後"_sj);
  const AimFigures& b = plan.before;
  const AimFigures& a = plan.after;
  countRow(4, "４５人を超える組"_sj, b.classesOverLimit, a.classesOverLimit);
  countRow(5, "合わない 離す・一緒"_sj, b.unmetLines, a.unmetLines);
  countRow(6, "合わない 固定"_sj, b.unmetFixed, a.unmetFixed);
  countRow(7, "偏った 印"_sj, b.marksOutOfRange, a.marksOutOfRange);
  countRow(8, "偏った 旧組"_sj, b.oldClassesOutOfRange, a.oldClassesOutOfRange);
  // Written out here because countRow prints whole numbers and the gap needs three decimals.
  moveCursor(labelColumn, 9);
  setGreen();
  screenWrite("平均の最大差（標準偏差）"_sj);
  resetAttributes();
  moveCursor(figureColumn, 9);
  screenPrintf("%6.3f  →  %6.3f"_sj, b.largestGap, a.largestGap);
  moveCursor(figureColumn, 10);
  screenPrintf("%s → %s"_sj, largestGapPlaceText(b).c_str(), largestGapPlaceText(a).c_str());
  moveCursor(labelColumn, 11);
  setGreen();
  screenWrite("動かす生徒"_sj);
  resetAttributes();
  moveCursor(figureColumn, 11);
  screenPrintf("%6d 人（交換 %d 回）"_sj, a.moved, static_cast<int>(plan.exchanges.size()));
  conditionRow(13, "満たせない条件："_sj, plan.unmeetable, file);
  conditionRow(14, "残る条件："_sj, plan.unmet, file);
  shownPlan = &plan;
  if (plan.exchanges.empty()) {
    drawQuestion();
    while (readKey() != keyEsc) {
    }
    clearScreen();
    return false;
  }
  // Comes right before the question, so that a key pressed earlier is not taken as the answer.
  discardTypedAhead();
  bool keep = askYesNo(drawQuestion) == 1;
  // All exchanges of the plan are made in its order, or none.
  if (keep)
    for (const Exchange& exchange : plan.exchanges) makeExchange(exchange);
  clearScreen();
  return keep;
}
