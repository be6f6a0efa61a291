// The key reader, the delay unit and pause.
#pragma once

#include <cstdint>

enum KeyCode : int {
  keyUp = 10,
  keyDown = 20,
  keyLeft = 30,
  keyRight = 40,
  keyReturn = 50,
  keyEsc = 60,
  keySpace = 70,
  keyRollUp = 80,
  keyRollDown = 90,
  keyOther = 99,
};

// Waits for a key press and reports which of the nine keys are held at that moment.
int readKey();

// The character the key readKey reported last types: a letter read as keyOther, say.
int lastKeyCharacter();
// True when the key readKey reported was the letter, in either case (letter is upper case).
bool isLetterKey(int key, char letter);

// The next typed character without echo (for letters and yes/no answers).
int readCharacter();

// Throws away the keys typed ahead, whole key sequences only. Called just before a yes/no
// question whose yes replaces or discards files, so that a key meant for the screen before it
// cannot answer it; everywhere else typed-ahead keys are kept.
void discardTypedAhead();

// One fixed delay; callers count delays in these units.
void delayUnit();
// delayUnit n + 1 times; none when n is below 0.
void pause(std::int16_t n);

// Units run since the program started (tests read it to check the pacing of moves).
extern long delayUnitsRun;
