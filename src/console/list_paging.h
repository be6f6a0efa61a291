// Paging of lists shown a page at a time, and the step with wrap-around that every cursor,
// class number and page selector of the screens uses.
#pragma once

// The first position of the page of pageSize positions that holds position: 1, S + 1, 2S + 1 ...
int listPageStart(int position, int pageSize);
// The page number (from 1) of the page that starts at pageStart.
int pageNumber(int pageStart, int pageSize);

// value (1 .. count) moved by step, wrapping from count to 1 and from 1 to count. Pauses
// movePause after the move and wrapPause more after a wrap; a pause below 0 waits nothing.
int stepWithWrap(int value, int step, int count, int movePause, int wrapPause);
