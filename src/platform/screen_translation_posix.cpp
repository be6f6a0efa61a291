#include "platform/screen_translation.h"

#include <algorithm>
#include <vector>

#include "platform/screen_grid.h"
#include "platform/screen_sink.h"
#include "platform/write_all.h"

namespace {

void appendCharacter(std::string_view bytes, const std::string& utf8, int width, bool ambiguous,
                     const TerminalTraits& traits, std::string& out) {
  if (utf8.empty()) {
    out.append(static_cast<std::size_t>(width), '?');
  } else if (traits.shiftJis) {
    out.append(bytes);
  } else {
    out.append(utf8);
    // Later text keeps its column only if the character takes its two columns.
    if (ambiguous && !traits.ambiguousWide) out.push_back(' ');
  }
}

// Without colour, what each colour meant is kept by reverse and bold (NO_COLOR). The
// highlight and the selected items are reverse magenta, markers and pointers yellow: reverse
// and bold. Moved students and titles are reverse cyan: reverse. Warnings are red and counts
// magenta: bold. The rest (boxes, shadows, the other items, plain texts) is plain.
const char* attributeWithoutColour(const CellAttribute& attribute) {
  constexpr int red = 31, yellow = 33, magenta = 35, cyan = 36;
  switch (attribute.colourlessAs != 0 ? attribute.colourlessAs : attribute.colour) {
    case yellow:
      return ";7;1";
    case magenta:
      return attribute.reverse ? ";7;1" : ";1";
    case cyan:
      return attribute.reverse ? ";7" : "";
    case red:
      return attribute.reverse ? "" : ";1";
    default:
      return "";
  }
}

// The setters replace the whole attribute, so every one starts from a reset.
void appendAttribute(const CellAttribute& attribute, const TerminalTraits& traits,
                     std::string& out) {
  out.append("\033[0");
  if (attribute.blink) out.append(";5");
  if (traits.noColour) {
    out.append(attributeWithoutColour(attribute)).push_back('m');
    return;
  }
  if (attribute.reverse) out.append(";7");
  // White stays the terminal's own text colour, except in reverse, where the old screen
  // showed a white block.
  if (attribute.reverse || attribute.colour != CellAttribute{}.colour) {
    out.push_back(';');
    out.append(std::to_string(attribute.colour));
  }
  out.push_back('m');
}

void appendCursorMove(int column, int row, std::string& out) {
  out.append("\033[").append(std::to_string(row)).push_back(';');
  out.append(std::to_string(column)).push_back('H');
}

void appendCursorVisibility(bool hidden, std::string& out) {
  out.append(hidden ? "\033[?25l" : "\033[?25h");
}

void appendEvent(const ConsoleEvent& event, const TerminalTraits& traits, std::string& out) {
  switch (event.kind) {
    case ConsoleEventKind::character:
      appendCharacter(event.bytes, event.utf8, event.width, event.ambiguous, traits, out);
      break;
    case ConsoleEventKind::newLine:
      // Also what moves a character past the right edge, so the terminal's own margin
      // never decides where text goes.
      out.append("\r\n");
      break;
    case ConsoleEventKind::moveCursor:
      appendCursorMove(event.column, event.row, out);
      break;
    case ConsoleEventKind::clearScreen:
      out.append("\033[H\033[2J");
      break;
    case ConsoleEventKind::eraseLine:
      out.append("\033[2K");
      break;
    case ConsoleEventKind::attribute:
      appendAttribute(event.attribute, traits, out);
      break;
    case ConsoleEventKind::cursorVisibility:
      appendCursorVisibility(event.hidden, out);
      break;
    case ConsoleEventKind::functionKeyLine:
      // A terminal has no function-key line.
      break;
  }
}

// Everything the grid holds, from a blank screen: rows without content stay as the clear
// left them, and the state comes last (attribute, cursor, whether the cursor shows).
void appendWholeScreen(const ScreenGrid& grid, const TerminalTraits& traits, std::string& out) {
  CellAttribute inForce;
  appendAttribute(inForce, traits, out);
  out.append("\033[H\033[2J");
  for (int row = 1; row <= consoleRows; ++row) {
    int last = consoleColumns;
    while (last >= 1 && grid.cell(last, row).isBlank()) --last;
    if (last == 0) continue;
    appendCursorMove(1, row, out);
    for (int column = 1; column <= last; ++column) {
      const ScreenCell& cell = grid.cell(column, row);
      if (cell.bytes.empty()) continue;
      if (cell.attribute != inForce) {
        inForce = cell.attribute;
        appendAttribute(inForce, traits, out);
      }
      appendCharacter(cell.bytes, cell.utf8, cell.width, cell.ambiguous, traits, out);
    }
  }
  const ConsoleState& state = grid.state();
  appendAttribute(state.attribute, traits, out);
  // One past the last column is where the next character wraps from; the terminal gets
  // there from the last column too.
  appendCursorMove(std::min(state.column, consoleColumns), state.row, out);
  appendCursorVisibility(state.cursorHidden, out);
}

struct TerminalScreen : ScreenSink {
  int fd = -1;
  TerminalTraits traits;
  ScreenGrid grid;
  std::vector<ConsoleEvent> events;
  std::string out;

  void consume(std::string_view stream) override {
    events.clear();
    grid.read(stream, events);
    out.clear();
    for (const ConsoleEvent& event : events) appendEvent(event, traits, out);
    writeAll(fd, out.data(), out.size());
  }

  void repaint() {
    out.clear();
    appendWholeScreen(grid, traits, out);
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

void repaintTranslatedScreen() { terminalScreen.repaint(); }

std::vector<std::string> translatedScreenRows() { return terminalScreen.grid.textRows(); }
