// The on-screen views of the assignment, reached from the simulation menu.
#pragma once

void runFrequencyDisplay();
void showClassTotals();
void showOldNewTable();
void runTopBottomDisplay();
void runClassLists();
