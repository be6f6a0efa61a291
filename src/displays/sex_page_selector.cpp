#include "displays/sex_page_selector.h"

#include <cstdint>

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

void drawSexPageTitle(int column, int row, SexPage page, const char* const titles[3]) {
  static const int colours[3] = {colourMagenta, colourRed, colourCyan};
  moveCursor(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
  setReverse(colours[page]);
  screenWrite(titles[page]);
}

const char* sexPageLabel(SexPage page) {
  if (page == pageAll) return "全体"_sj;
  return page == pageBoys ? "男子"_sj : "女子"_sj;
}

void drawSexPageLabels(int colour) {
  setReverse(colour);
  for (int page = pageBoys; page <= pageAll; ++page) {
    moveCursor(4, static_cast<std::int16_t>(firstLabelRow + page));
    screenWrite(sexPageLabel(static_cast<SexPage>(page)));
  }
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
