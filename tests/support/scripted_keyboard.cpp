/*
 * Plays a test's keys and characters from one queue. Both reading paths, key states and single
 * characters, draw from it through take(), so events are used up in script order whichever reader
 * asks. An event is translated from key to character, or the reverse, when it is read.
 */
#include "support/scripted_keyboard.h"

#include "console/keys.h"

namespace {

// A key of the old keyboard that is none of the nine the program reads.
constexpr int oldKeyOutsideTheNine = 0x20;

int oldKeyOf(int keyCode) {
  switch (keyCode) {
    case keyUp:
      return oldKeyUp;
    case keyDown:
      return oldKeyDown;
    case keyLeft:
      return oldKeyLeft;
    case keyRight:
      return oldKeyRight;
    case keyReturn:
      return oldKeyReturn;
    case keyEsc:
      return oldKeyEsc;
    case keySpace:
      return oldKeySpace;
    case keyRollUp:
      return oldKeyRollUp;
    case keyRollDown:
      return oldKeyRollDown;
    default:
      return oldKeyOutsideTheNine;
  }
}

// The key a typed character comes from, as the terminal's keyboard maps it.
int keyCodeOf(int character) {
  switch (character) {
    case '\r':
      return keyReturn;
    case ' ':
      return keySpace;
    case 27:
      return keyEsc;
    default:
      return keyOther;
  }
}

// The character a key types: the three that type one, 0 for the others.
int characterOf(int keyCode) {
  switch (keyCode) {
    case keyReturn:
      return '\r';
    case keySpace:
      return ' ';
    case keyEsc:
      return 27;
    default:
      return 0;
  }
}

}  // namespace

ScriptedKeyboard::ScriptedKeyboard() { setKeyboardDevice(this); }

ScriptedKeyboard::~ScriptedKeyboard() { setKeyboardDevice(nullptr); }

void ScriptedKeyboard::pressKeys(std::initializer_list<int> keyCodes) {
  script_.push_back(Event{std::vector<int>(keyCodes)});
}

void ScriptedKeyboard::press(int keyCode, int times) {
  for (int i = 0; i < times; ++i) pressKeys({keyCode});
}

void ScriptedKeyboard::typeCharacter(char character) {
  // The cast keeps bytes above 0x7F positive when they widen to int.
  script_.push_back(Event{{}, static_cast<unsigned char>(character)});
}

void ScriptedKeyboard::typeText(std::string_view text) {
  for (char c : text) typeCharacter(c);
}

// Looks without taking, so the event is still there for the read that follows.
void ScriptedKeyboard::waitForKey() {
  if (script_.empty()) throw ScriptExhausted();
}

ScriptedKeyboard::Event ScriptedKeyboard::take() {
  if (script_.empty()) throw ScriptExhausted();
  Event event = script_.front();
  script_.pop_front();
  ++consumed_;
  return event;
}

// Clears the whole map first, because the keys of this one event are then OR-ed into it.
void ScriptedKeyboard::readKeyStates(std::uint8_t groups[16]) {
  for (int g = 0; g < 16; ++g) groups[g] = 0;
  Event event = take();
  // Must come before the next line fills keyCodes, since an empty list is what marks a typed
  // character: 'y' is kept as 'y' here, but as keyOther it would give 0.
  lastCharacter_ = event.keyCodes.empty() ? event.character : characterOf(event.keyCodes.front());
  if (event.keyCodes.empty()) event.keyCodes.push_back(keyCodeOf(event.character));
  for (int keyCode : event.keyCodes) {
    int oldKey = oldKeyOf(keyCode);
    // Eight keys to a group, one bit each: 0x20 is 32, so it sets bit 0 of group 4.
    groups[oldKey / 8] |= static_cast<std::uint8_t>(1 << (oldKey % 8));
  }
}

int ScriptedKeyboard::readCharacter() {
  Event event = take();
  return event.keyCodes.empty() ? event.character : characterOf(event.keyCodes.front());
}
