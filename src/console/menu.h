// The vertical menu used by every menu of the program, the busy notices and the yes/no prompt.
#pragma once

// Runs a menu of count items, each exactly width columns wide, inside a shadowed box at
// (column, row); returns the index chosen with RETURN.
int runMenu(int column, int row, int width, int count, const char* const items[], int itemColour,
            int style, int highlightColour, int initial);

// Every menu of the program sits at column 2, row 2, in box style 2, green items and a
// magenta highlight.
int runStandardMenu(int width, int count, const char* const items[], int initial);
// The same with drawBelow run once the box and the hint stand, before the first key is read:
// a line of the menu's own under its box, which resets the attributes it sets.
int runStandardMenu(int width, int count, const char* const items[], int initial,
                    void (*drawBelow)());

// A line the next menu shows below its box, saying what the last item did ("KUMIWAKE.TXT を
// 書きました。"), until the first key moves or chooses; the text must outlive that menu.
void setMenuNote(const char* text);

void showUpdatingNotice();
void showOutputNotice();
void showCreatingNotice();
void showExchangingNotice();

// Draws the question and reads characters until Y, y, N or n; 1 for yes, 0 for no.
int askYesNo(void (*drawQuestion)());
