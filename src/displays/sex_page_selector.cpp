#include "displays/sex_page_selector.h"

#include "console/field_marker.h"
#include "console/keys.h"
#include "console/list_paging.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "platform/screen_sink.h"

namespace {

constexpr int firstLabelRow = 23;
constexpr int pageCount = 3;
constexpr int noPage = pageCount;  // before the first page is shown

}  // namespace

void drawSexPageLabels() {
  setReverse(colourGreen);
  moveCursor(4, firstLabelRow);
  screenWrite("男子"_sj);
  moveCursor(4, firstLabelRow + 1);
  screenWrite("女子"_sj);
  moveCursor(4, firstLabelRow + 2);
  screenWrite("全体"_sj);
  resetAttributes();
}

void runSexPageSelector(const SexPageDrawer& drawer) {
  resetAttributes();
  drawSexPageLabels();
  // The selector starts past its last page, so it wraps to the boys' page at once.
  int previous = noPage;
  int page = pageBoys;
  pause(3);
  int key = 0;  // no key read yet
  do {
    // Before the first page there is no pointer to remove (its row would lie below the screen).
    if (previous != noPage) eraseFieldMarker(1, firstLabelRow + previous, 2);
    if (key == keyUp || key == keyDown)
      page = stepWithWrap(page + 1, key == keyUp ? -1 : 1, pageCount, 4, 3) - 1;
    bool scrolled = (key == keyRollUp || key == keyRollDown) && drawer.scroll && drawer.scroll(key);
    if (page != previous || scrolled) drawer.drawPage(static_cast<SexPage>(page));
    drawRowPointer(1, firstLabelRow + page);
    previous = page;
    key = readKey();
  } while (key != keyEsc);
  resetAttributes();
}
