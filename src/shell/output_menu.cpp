/*
 * Runs the output menu, from which the reports on the assignment are written to files.
 * runOutputMenu lists the items and goes back and forth between the menu and actOn until the leave
 * item is chosen. actOn puts up the notice, calls the report writer and passes its success or
 * failure on to reportWritten.
 */
#include "assignment/hairyo.h"
#include "console/keys.h"
#include "console/menu.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "platform/screen_sink.h"
#include "reports/hairyo_report.h"
#include "reports/reports.h"
#include "shell/simulation_menu.h"
#include "shell/write_failure.h"
#include "students/student_table.h"

namespace {

// With HAIRYO.DEF present its file is item 3 and the leave item moves to 4.
enum OutputItem { itemText = 0, itemK3 = 1, itemLatex = 2, itemHairyo = 3 };

// Drawn again after a key that is neither y nor n. The text is written without placing the cursor,
// so the screen has to be cleared first each time.
void drawFuriganaQuestion() {
  clearScreen();
  setYellow();
  screenWrite("ふりがな出力する／しない"_sj);
  setMagenta();
  screenWrite("（ｙ／ｎ）"_sj);
  resetAttributes();
}

// The menu names what was written, or a failure says which file and why; either way the
// output menu comes back.
void reportWritten(bool written, const char* fileName, const char* note) {
  if (written)
    setMenuNote(note);
  else
    showWriteFailure(fileName, "を書けません"_sj);
}

void writeLatexPair() {
  // Without furigana in the data there is nothing to ask: the pair without it.
  int withFurigana = hasKana == 1 ? askYesNo(drawFuriganaQuestion) : 0;
  showOutputNotice();
  const char* landscape = withFurigana == 1 ? "KUMIWAL1.TEX" : "KUMIWAL0.TEX";
  const char* portrait = withFurigana == 1 ? "KUMIWAP1.TEX" : "KUMIWAP0.TEX";
  // The portrait file is not tried after a failure here, and the note naming both files appears
  // only when both were written.
  if (!writeLatexLandscape(landscape, withFurigana)) {
    reportWritten(false, landscape, nullptr);
    return;
  }
  reportWritten(writeLatexPortrait(portrait, withFurigana), portrait,
                withFurigana == 1 ? "KUMIWAL1.TEX と KUMIWAP1.TEX を書きました。"_sj
                                  : "KUMIWAL0.TEX と KUMIWAP0.TEX を書きました。"_sj);
}

void actOn(int item, int back) {
  // This test must come before the switch: without HAIRYO.DEF the leave item is number 3, the same
  // as itemHairyo, and leaving would write HAIRYO.TXT.
  if (item == back) return;
  switch (item) {
    case itemText:
      showOutputNotice();
      reportWritten(writeTextReport("KUMIWAKE.TXT"), "KUMIWAKE.TXT",
                    "KUMIWAKE.TXT を書きました。"_sj);
      break;
    case itemK3:
      showOutputNotice();
      reportWritten(writeK3Report("KUMIWAKE.K3"), "KUMIWAKE.K3", "KUMIWAKE.K3 を書きました。"_sj);
      break;
    case itemLatex:
      writeLatexPair();
      break;
    case itemHairyo:
      showOutputNotice();
      reportWritten(writeHairyoReport("HAIRYO.TXT"), "HAIRYO.TXT", "HAIRYO.TXT を書きました。"_sj);
      break;
    default:
      return;
  }
  clearScreen();
}

}  // namespace

void runOutputMenu() {
  const char* items[] = {"[1] テキストファイル "_sj, "[2] Ｋ３ファイル     "_sj,
                         "[3] LaTeX ファイル   "_sj, nullptr, nullptr};
  // Counting on from the three fixed items, the list has five with HAIRYO.DEF and back is 4;
  // without it there are four and back is 3.
  int count = itemHairyo;
  if (hairyo.present) items[count++] = "[4] 配慮確認ファイル "_sj;
  items[count++] = hairyo.present ? "[5] 前ﾒﾆｭｰ画面へ     "_sj : "[4] 前ﾒﾆｭｰ画面へ     "_sj;
  const int back = count - 1;
  clearScreen();
  int current = itemText;
  do {
    // The item just used is passed in again, so the highlight stays on it when the menu returns.
    current = runStandardMenu(21, count, items, current);
    actOn(current, back);
  } while (current != back);
  pause(10);
  clearScreen();
}
