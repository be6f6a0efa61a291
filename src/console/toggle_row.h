// The show/hide row of the column dialog and the search screen: ↑ or ↓ flips the state and
// redraws the label, a marker stands under the label, and one key ends the row.
#pragma once

#include <cstdint>

struct ToggleRow {
  int labelColumn;
  int labelRow;
  const char* shownText;
  void (*setShownAttribute)();
  const char* hiddenText;  // always drawn in red
  int markerColumn;        // one row below the label, under its middle
  int markerRow;
  int endKey;         // keySpace, or keyEsc for the search screen's elective rows
  bool closingPause;  // pause 10 after the row (the dialog's rows; not the search screen's)
  // A key that ends the row besides endKey (the search screen's own keys); none when null.
  bool (*endsEarly)(int key) = nullptr;
};

// Draws the label for the state once, then lets the user flip the state until the end key.
// A key acts at the top of the next pass, so the key that ended the previous row flips nothing.
void runToggleRow(const ToggleRow& row, std::int16_t& state);
