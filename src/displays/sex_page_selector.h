// The page selector of the displays that show one table three times, for the boys, the girls
// and all students: three labels at the bottom left, ↑ and ↓ move the pointer between them
// (wrapping at either end), ESC leaves.
#pragma once

#include <functional>

#include "console/screen.h"
#include "students/student_group.h"

enum SexPage : int { pageBoys = 0, pageGirls = 1, pageAll = 2 };

// The students whose figures a page shows.
constexpr StudentGroup groupOf(SexPage page) {
  return page == pageAll ? StudentGroup::all : sexGroup(page);
}

// What a display hands the selector.
struct SexPageDrawer {
  std::function<void(SexPage)> drawPage;
  // For a table taller than the screen: moves it for ROLL UP or ROLL DOWN and says whether it
  // moved, so the page is drawn again. Empty when the table always fits.
  std::function<bool(int key)> scroll;
};

// Shows the boys' page first and returns when ESC is pressed. A page is drawn only when the
// page changes (or scrolls); every other key only redraws the pointer.
void runSexPageSelector(const SexPageDrawer& drawer);

// A page's title at (column, row), in its page's colour: the boys' reverse magenta, the girls'
// reverse red, all students' reverse cyan. titles holds the boys', the girls' and all students'.
void drawSexPageTitle(int column, int row, SexPage page, const char* const titles[3]);

// "男子", "女子" or "全体".
const char* sexPageLabel(SexPage page);

// The three labels in reverse green (the frequency display's in reverse cyan) at column 4,
// rows 23 to 25; a page drawer that clears the screen draws them again.
void drawSexPageLabels(int colour = colourGreen);
