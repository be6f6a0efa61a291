// The check screen of HAIRYO.DEF ([0] of the simulation menu): every condition the assignment
// does not meet, in red with its students and their new classes, then the count of those met
// by kind; a page at a time, with a row pointer, and the keys of the exchanges.
#pragma once

#include <string>
#include <vector>

struct HairyoCheckRow {
  std::string text;  // CP932
  int condition;     // index in hairyo.conditions, -1 for the rows that belong to none
  bool unmet;        // drawn in red
};

// The screen's whole state: its rows and the pointer's place (1 .. rows, and the first row of
// its page).
struct HairyoCheckView {
  std::vector<HairyoCheckRow> rows;
  int position = 1;
  int pageStart = 1;
};

// The rows for the current newClass.
void buildHairyoCheckView(HairyoCheckView& view);

// The condition of the row the pointer stands on, -1 for none.
int pointedHairyoCondition(const HairyoCheckView& view);

// Every key of the screen: ↑ ↓ move the pointer a row, ROLL UP and ROLL DOWN a page; false for
// ESC, which leaves.
bool actOnHairyoCheckKey(HairyoCheckView& view, int key);

// Until ESC. K lists the exchanges that bring the condition under the pointer closer to met,
// H (配慮だけ直す) and T (整える) plan exchanges for all of them; true when exchanges were made.
bool runHairyoCheckScreen();
