#include "platform/terminal_keyboard.h"

#include <cstdint>

#include "platform/keyboard.h"
#include "platform/text_encoding.h"

namespace {

// A terminal repeats a held key every 25 to 50 ms. Keys of one run read further apart than
// runGap are presses of their own (no screen works longer than that between two looks at the
// keyboard); a run that has come faster than repeatSpacing for heldAfter is a held key, as no
// person types one key ten times in half a second.
constexpr auto runGap = std::chrono::milliseconds(250);
constexpr auto repeatSpacing = std::chrono::milliseconds(60);
constexpr auto heldAfter = std::chrono::milliseconds(500);

}  // namespace

int cp932KeyCharacter(std::string_view utf8) {
  std::string cp932;
  std::size_t failedAt;
  if (!convertText(TextCode::cp932, TextCode::utf8, utf8, cp932, failedAt)) return 0;
  auto lead = static_cast<unsigned char>(cp932[0]);
  if (cp932.size() == 2 && isLeadByte(lead))
    return lead << 8 | static_cast<unsigned char>(cp932[1]);
  if (cp932.size() == 1 && lead >= 0xA1 && lead <= 0xDF) return lead;
  return 0;
}

bool TypedAheadKeys::runIsHeld(Clock::time_point when) const {
  Clock::duration lasted = when - runStart_;
  return lasted >= heldAfter && lasted < (runLength_ - 1) * repeatSpacing;
}

void TypedAheadKeys::arrive(const TerminalKey& key, std::string_view bytes,
                            Clock::time_point when) {
  if (runLength_ > 0 && bytes == runBytes_ && when - lastArrival_ <= runGap) {
    ++runLength_;
  } else {
    runBytes_ = bytes;
    runStart_ = when;
    runLength_ = 1;
  }
  lastArrival_ = when;
  if (runIsHeld(when))
    while (!waiting_.empty() && waiting_.back().bytes == bytes) waiting_.pop_back();
  waiting_.push_back(Waiting{key, std::string(bytes)});
}

TerminalKey TypedAheadKeys::take() {
  TerminalKey first = waiting_.front().key;
  waiting_.pop_front();
  return first;
}

void TypedAheadKeyboard::waitForKey() {
  if (!haveKey) key = take();
  haveKey = true;
}

void TypedAheadKeyboard::readKeyStates(std::uint8_t groups[16]) {
  waitForKey();
  haveKey = false;
  for (int g = 0; g < 16; ++g) groups[g] = 0;
  if (key.oldKey >= 0) groups[key.oldKey / 8] = static_cast<std::uint8_t>(1 << (key.oldKey % 8));
}

int TypedAheadKeyboard::readCharacter() {
  waitForKey();
  haveKey = false;
  return key.character;
}

int TypedAheadKeyboard::lastKeyCharacter() { return key.character; }
