#include "displays/frequency_display.h"

#include "console/field_marker.h"
#include "console/keys.h"
#include "console/labels.h"
#include "console/list_paging.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "displays/class_browser.h"
#include "displays/displays.h"
#include "displays/sex_page_selector.h"
#include "platform/screen_sink.h"
#include "students/student_table.h"

namespace {

constexpr int movePause = 4;
constexpr int wrapPause = 3;
constexpr int barCutoff = 66;
// A bar's "|" stands in column 47 (35 + "100--100|" + "%3d"); the stars after it stop at
// the screen's edge, so the widest band never runs into the next row.
constexpr int starsOnARow = 80 - 47;
constexpr ClassBar frequencyClassBar{10, 23};

int bandMarkerColumn(int width) { return 9 * width + 4; }
// The sex level offers the boys, the girls and all students on rows 23, 24 and 25.
int sexPointerRow(int choice) { return 23 + choice; }

void drawBandLabels() {
  setReverse(colourGreen);
  moveCursor(4, 21);
  screenWrite("刻み幅５"_sj);
  moveCursor(13, 21);
  screenWrite("刻み幅10"_sj);
  resetAttributes();
}

void drawCaption(int classNumber, SexPage page, int width) {
  setYellow();
  moveCursor(1, 1);
  screenWrite(width == bandWidth5 ? "刻み幅５"_sj : "刻み幅10"_sj);
  moveCursor(1, 2);
  screenWrite(sexPageLabel(page));
  moveCursor(1, 3);
  screenPrintf("%s組"_sj, classLabel(classNumber));
  resetAttributes();
}

void redrawForClass(int classNumber, SexPage page, int width) {
  clearScreen();
  drawBandLabels();
  drawSexPageLabels(colourCyan);
  drawClassBar(frequencyClassBar);
  drawClassMarker(frequencyClassBar, classNumber);
  drawCaption(classNumber, page, width);
  drawHistogram(classNumber, groupOf(page), width);
}

void chooseFrequencyClass(SexPage page, int width) {
  resetAttributes();
  int current = classCount;
  int lastDrawn = classCount;
  // The starting class gets its chart at once, as in the other class browsers; a year group
  // of one class would never see one otherwise.
  bool drawn = false;
  int key = 0;
  do {
    eraseClassMarker(frequencyClassBar, lastDrawn);
    current = stepClass(current, key, movePause, wrapPause);
    if (!drawn || current != lastDrawn) redrawForClass(current, page, width);
    drawn = true;
    drawClassMarker(frequencyClassBar, current);
    lastDrawn = current;
    key = readKey();
  } while (key != keySpace);
  resetAttributes();
}

void chooseFrequencySex(int width) {
  resetAttributes();
  drawSexPageLabels(colourCyan);
  int choice = pageGirls;
  int key = 0;
  do {
    eraseFieldMarker(1, sexPointerRow(choice), 2);
    if (key == keyUp || key == keyDown)
      choice = stepWithWrap(choice + 1, key == keyUp ? -1 : 1, 3, movePause, wrapPause) - 1;
    if (key == keyRight) chooseFrequencyClass(static_cast<SexPage>(choice), width);
    drawRowPointer(1, sexPointerRow(choice));
    key = readKey();
  } while (key != keyEsc);
  resetAttributes();
}

// The band of a key score for bands 0 .. bandCount - 1 of the width; -1 when none holds it.
// The comparisons are made on the stored values, so 99.99 is in the band below 100.
int bandOf(double key, int bandSize, int bandCount) {
  for (int j = 0; j < bandCount; ++j)
    if (key >= bandSize * j && key < bandSize * j + bandSize) return j;
  return -1;
}

}  // namespace

void drawBar(int count, int cutoff) {
  setBlue();
  screenWrite("|");
  for (int i = 1; i <= count && i <= starsOnARow; ++i) {
    if (i == cutoff) {
      setYellow();
      screenWrite("*");
      break;
    }
    setCyan();
    screenWrite("*");
  }
  resetAttributes();
}

void drawHistogram(int classNumber, StudentGroup group, int width) {
  const int bandSize = width == bandWidth5 ? 5 : 10;
  const int bandCount = 100 / bandSize;
  int bands[20] = {};
  int topBand = 0;
  for (int s = 1; s <= studentCount; ++s) {
    if (newClass[s] != classNumber || !inGroup(s, group)) continue;
    int j = bandOf(keyScore[s], bandSize, bandCount);
    if (j >= 0) ++bands[j];
    if (keyScore[s] == 100) ++topBand;
  }
  moveCursor(35, 1);
  if (group == StudentGroup::all) {
    setReverse(colourCyan);
    screenPrintf("《%s組全体キー・データ度数表示》"_sj, classLabel(classNumber));
  } else if (group == StudentGroup::boys) {
    setReverse(colourMagenta);
    screenPrintf("《%s組男子キー・データ度数表示》"_sj, classLabel(classNumber));
  } else {
    setReverse(colourRed);
    screenPrintf("《%s組女子キー・データ度数表示》"_sj, classLabel(classNumber));
  }
  setGreen();
  moveCursor(35, 2);
  screenWrite("100--100|");
  setMagenta();
  screenPrintf("%3d", topBand);
  drawBar(topBand, barCutoff);
  const int bottomRow = bandCount + 2;
  for (int j = bandCount - 1; j >= 0; --j) {
    setGreen();
    moveCursor(35, bottomRow - j);
    screenPrintf("%3d--%3d|", bandSize * j, bandSize * j + bandSize - 1);
    setMagenta();
    screenPrintf("%3d", bands[j]);
    drawBar(bands[j], barCutoff);
  }
}

void runFrequencyDisplay() {
  resetAttributes();
  drawBandLabels();
  int width = bandWidth5;
  int key = 0;
  do {
    eraseFieldMarker(bandMarkerColumn(width), 22, 2);
    if (key == keyLeft || key == keyRight)
      width = stepWithWrap(width + 1, key == keyLeft ? -1 : 1, 2, movePause, wrapPause) - 1;
    if (key == keyDown) chooseFrequencySex(width);
    drawFieldMarker(bandMarkerColumn(width), 22);
    key = readKey();
  } while (key != keySpace);
  resetAttributes();
}
