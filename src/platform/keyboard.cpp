/*
 * Keeps the one device that keys are read from; it must be set before keyboardDevice is called, or
 * the program aborts.
 */
#include "platform/keyboard.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Not owned: whoever sets the device keeps it alive while it is in use.
KeyboardDevice* currentDevice = nullptr;

}  // namespace

void setKeyboardDevice(KeyboardDevice* device) { currentDevice = device; }

KeyboardDevice& keyboardDevice() {
  if (currentDevice == nullptr) {
    std::fputs("haruniwa: no keyboard\n", stderr);
    std::abort();
  }
  return *currentDevice;
}
