// The keyboard a test plays: one ordered script of key presses and typed characters. While
// one exists it is the keyboard device. When the script runs out the device throws
// ScriptExhausted, so a test can leave a screen loop that never ends by itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the scripted keyboard has no more keys") {}
};

class ScriptedKeyboard : public KeyboardDevice {
 public:
  ScriptedKeyboard();
  ~ScriptedKeyboard();
  ScriptedKeyboard(const ScriptedKeyboard&) = delete;
  ScriptedKeyboard& operator=(const ScriptedKeyboard&) = delete;

  // Keys held together for one readKey, as KeyCode values (keyOther for a key outside the
  // nine).
  void pressKeys(std::initializer_list<int> keyCodes);
  void press(int keyCode, int times = 1);
  void typeCharacter(char character);
  void typeText(std::string_view text);

  // Events taken from the script so far, and those still waiting.
  std::size_t consumed() const { return consumed_; }
  std::size_t remaining() const { return script_.size(); }

  void initialise() override {}
  void waitForKey() override;
  void readKeyStates(std::uint8_t groups[16]) override;
  int readCharacter() override;
  int lastKeyCharacter() override { return lastCharacter_; }

 private:
  struct Event {
    std::vector<int> keyCodes;  // empty for a typed character
    int character = 0;
  };
  Event take();

  std::deque<Event> script_;
  std::size_t consumed_ = 0;
  int lastCharacter_ = 0;
};
