// The keyboard as the old machine offered it: a key-state BIOS and a character input.
// The program's stand-in reads the terminal; tests script a device of their own.
#pragma once

#include <cstdint>

struct KeyboardDevice {
  // Forget every key typed ahead (whole key sequences, never half of one). Keys are otherwise
  // kept, in order, however long the program takes to read them.
  virtual void initialise() = 0;
  // Wait, without spinning, until a key is in the buffer.
  virtual void waitForKey() = 0;
  // Fill the 16 key groups: bit b of group g is key code 8 g + b, 1 = held down.
  // The key that woke waitForKey is reported as held.
  virtual void readKeyStates(std::uint8_t groups[16]) = 0;
  // The next typed character, without echo; waits for one. A whole key sequence (an
  // arrow, say) is one character that is no letter (0).
  virtual int readCharacter() = 0;
  // The character typed by the key readKeyStates reported last (0 for a key sequence), so a
  // letter outside the nine keys can still be told apart.
  virtual int lastKeyCharacter() { return 0; }

 protected:
  ~KeyboardDevice() = default;
};

void setKeyboardDevice(KeyboardDevice* device);
KeyboardDevice& keyboardDevice();

// Key codes of the old keyboard as group and bit (key code = 8 group + bit).
enum OldKeyCode : int {
  oldKeyEsc = 0x00,
  oldKeyReturn = 0x1C,
  oldKeySpace = 0x34,
  oldKeyRollUp = 0x36,
  oldKeyRollDown = 0x37,
  oldKeyUp = 0x3A,
  oldKeyLeft = 0x3B,
  oldKeyRight = 0x3C,
  oldKeyDown = 0x3D,
};
