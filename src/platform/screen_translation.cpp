#include "platform/screen_translation.h"

#include <vector>

#include "platform/screen_sink.h"
#include "platform/write_all.h"

namespace {

void appendCharacter(const ConsoleEvent& event, const TerminalTraits& traits, std::string& out) {
  if (event.utf8.empty()) {
    out.append(event.width, '?');
  } else if (traits.shiftJis) {
    out.append(event.bytes);
  } else {
    out.append(event.utf8);
    // Later text keeps its column only if the character takes its two columns.
    if (event.ambiguous && !traits.ambiguousWide) out.push_back(' ');
  }
}

// The setters replace the whole attribute, so every one starts from a reset.
void appendAttribute(const CellAttribute& attribute, std::string& out) {
  out.append("\033[0");
  if (attribute.blink) out.append(";5");
  if (attribute.reverse) out.append(";7");
  // White stays the terminal's own text colour, except in reverse, where the old screen
  // showed a white block.
  if (attribute.reverse || attribute.colour != CellAttribute{}.colour) {
    out.push_back(';');
    out.append(std::to_string(attribute.colour));
  }
  out.push_back('m');
}

void appendEvent(const ConsoleEvent& event, const TerminalTraits& traits, std::string& out) {
  switch (event.kind) {
    case ConsoleEventKind::character:
      appendCharacter(event, traits, out);
      break;
    case ConsoleEventKind::newLine:
      // Also what moves a character past the right edge, so the terminal's own margin
      // never decides where text goes.
      out.append("\r\n");
      break;
    case ConsoleEventKind::moveCursor:
      out.append("\033[").append(std::to_string(event.row)).push_back(';');
      out.append(std::to_string(event.column)).push_back('H');
      break;
    case ConsoleEventKind::clearScreen:
      out.append("\033[H\033[2J");
      break;
    case ConsoleEventKind::eraseLine:
      out.append("\033[2K");
      break;
    case ConsoleEventKind::attribute:
      appendAttribute(event.attribute, out);
      break;
    case ConsoleEventKind::cursorVisibility:
      out.append(event.hidden ? "\033[?25l" : "\033[?25h");
      break;
    case ConsoleEventKind::functionKeyLine:
      // A terminal has no function-key line.
      break;
  }
}

struct TerminalScreen : ScreenSink {
  int fd = -1;
  TerminalTraits traits;
  ConsoleState state;
  std::string out;

  void consume(std::string_view stream) override {
    out.clear();
    translateConsoleStream(stream, state, traits, out);
    writeAll(fd, out.data(), out.size());
  }
};

TerminalScreen terminalScreen;

}  // namespace

void translateConsoleStream(std::string_view stream, ConsoleState& state,
                            const TerminalTraits& traits, std::string& out) {
  std::vector<ConsoleEvent> events;
  parseConsoleStream(stream, state, events);
  for (const ConsoleEvent& event : events) appendEvent(event, traits, out);
}

void installScreenTranslation(int fd, const TerminalTraits& traits) {
  terminalScreen.fd = fd;
  terminalScreen.traits = traits;
  setScreenSink(&terminalScreen);
}
