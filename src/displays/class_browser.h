// The bar of class labels that the class browsers walk, the marker under the class shown, and
// the step from one class to the next.
#pragma once

// Where a browser keeps its bar: the label of class c starts at column + 2 (c - 1) and its
// marker sits under it, one row below.
struct ClassBar {
  int column;
  int row;
};

// The labels of classes 1 .. classCount in reverse green, one after the other.
void drawClassBar(const ClassBar& bar);
void drawClassMarker(const ClassBar& bar, int classNumber);
void eraseClassMarker(const ClassBar& bar, int classNumber);

// → the next class and ← the previous, each with pause(movePause), wrapping past either end
// with pause(wrapPause) more; any other key keeps the class.
int stepClass(int classNumber, int key, int movePause, int wrapPause);
