/*
 * Reads keys and characters from the keyboard device and counts out delays. Both readers flush the
 * screen first, so the user sees what was drawn before the program waits. Pauses run through
 * delayUnit, which counts the units in delayUnitsRun.
 */
#include "console/keys.h"

#include "platform/delay.h"
#include "platform/keyboard.h"
#include "platform/screen_sink.h"

long delayUnitsRun = 0;

namespace {

bool held(const std::uint8_t groups[16], int oldKey) {
  // Eight keys share a byte: key 13 is bit 5 of groups[1].
  return (groups[oldKey / 8] >> (oldKey % 8)) & 1;
}

}  // namespace

int readKey() {
  KeyboardDevice& keyboard = keyboardDevice();
  // Keys typed while the program paused are kept: the pause delays them, it never drops one.
  screenFlush();
  keyboard.waitForKey();
  std::uint8_t groups[16] = {};
  keyboard.readKeyStates(groups);
  // Later keys of this list win when several are held.
  static const struct {
    int oldKey;
    int code;
  } order[] = {{oldKeyUp, keyUp},       {oldKeyLeft, keyLeft},     {oldKeyRight, keyRight},
               {oldKeyDown, keyDown},   {oldKeyEsc, keyEsc},       {oldKeyReturn, keyReturn},
               {oldKeySpace, keySpace}, {oldKeyRollUp, keyRollUp}, {oldKeyRollDown, keyRollDown}};
  // Stays when none of the nine listed keys is held.
  int result = keyOther;
  for (const auto& key : order)
    if (held(groups, key.oldKey)) result = key.code;
  return result;
}

int lastKeyCharacter() { return keyboardDevice().lastKeyCharacter(); }

bool isLetterKey(int key, char letter) {
  // A key with its own code compares as 0 and matches no letter.
  int c = key == keyOther ? lastKeyCharacter() : 0;
  return c == letter || c == letter - 'A' + 'a';
}

int readCharacter() {
  screenFlush();
  return keyboardDevice().readCharacter();
}

void discardTypedAhead() { keyboardDevice().initialise(); }

void delayUnit() {
  ++delayUnitsRun;
  sleepDelayUnit();
}

void pause(std::int16_t n) {
  for (int i = 0; i <= n; ++i) delayUnit();
}
