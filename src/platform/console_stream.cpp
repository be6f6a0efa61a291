/*
 * Walks a CP932 stream once from front to back and turns characters, line feeds and escape
 * sequences into events, keeping the cursor and attribute in step. Parser::run chooses by the byte
 * at hand and hands escape bytes to escapeSequence, which passes finished sequences to
 * controlSequence. The caller's ConsoleState carries cursor and attribute from one call to the
 * next, but not a half-read sequence or character.
 */
#include "platform/console_stream.h"

#include <algorithm>

#include "platform/text_encoding.h"

namespace {

constexpr unsigned char escape = 0x1B;

// A second byte may have an ASCII value, such as 0x5C, so run must take both bytes of a pair
// together.
bool isTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }
bool isHalfWidthKana(unsigned char b) { return b >= 0xA1 && b <= 0xDF; }

// UTF-8 of one double-byte character; empty when CP932 has no character there.
std::string doubleByteToUtf8(std::string_view bytes) {
  std::string utf8;
  std::size_t failedAt;
  if (!convertText(TextCode::utf8, TextCode::cp932, bytes, utf8, failedAt)) return {};
  return utf8;
}

// Decodes two- and three-byte UTF-8, which covers CP932's double-byte characters: E2 99 82 gives
// U+2642. Any other length gives 0.
char32_t firstCodePoint(const std::string& utf8) {
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
  if (utf8.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  if (utf8.size() == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  return 0;
}

// Every double-byte character of CP932 below U+2E80 (signs, Greek, Cyrillic, arrows,
// mathematical signs, box drawing, shapes, ♂ ♀ ♪) and every user-defined one is of East Asian
// ambiguous width; all the others are wide everywhere.
bool isAmbiguousWidth(const std::string& utf8) {
  char32_t c = firstCodePoint(utf8);
  return c < 0x2E80 || (c >= 0xE000 && c <= 0xF8FF);
}

std::string halfWidthKanaToUtf8(unsigned char b) {
  // The kana block runs in the same order in both codes: 0xB1 is U+FF71, written EF BD B1.
  char32_t c = 0xFF61 + (b - 0xA1);
  return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
          static_cast<char>(0x80 | (c & 0x3F))};
}

struct Parser {
  std::string_view stream;
  ConsoleState& state;
  std::vector<ConsoleEvent>& events;

  // The reference holds only until the next push, which may move the vector's storage. That is why
  // character calls newLine before it takes its event.
  ConsoleEvent& push(ConsoleEventKind kind) {
    events.emplace_back();
    events.back().kind = kind;
    return events.back();
  }

  void newLine() {
    bool scroll = state.row == consoleRows;
    push(ConsoleEventKind::newLine).scroll = scroll;
    if (!scroll) ++state.row;
    state.column = 1;
  }

  // A character that does not fit before the right edge goes to the start of the next row.
  void character(std::string_view bytes, std::string utf8, int width, bool ambiguous) {
    // Writing in column 80 leaves column at 81, and the wrap waits for the next character; a line
    // feed in between moves down just one row. A double-width character at column 80 would need
    // column 81, so it wraps first.
    if (state.column + width - 1 > consoleColumns) newLine();
    ConsoleEvent& event = push(ConsoleEventKind::character);
    event.column = state.column;
    event.row = state.row;
    event.bytes = bytes;
    event.utf8 = std::move(utf8);
    event.width = width;
    event.ambiguous = ambiguous;
    event.attribute = state.attribute;
    state.column += width;
  }

  static std::vector<int> numbers(std::string_view parameters) {
    // Starts with one 0, so there is at least one value: "" gives {0}, ";5" gives {0, 5}.
    std::vector<int> values(1, 0);
    for (char c : parameters) {
      if (c == ';') {
        values.push_back(0);
      } else if (c >= '0' && c <= '9') {
        // The cap keeps a long run of digits from overflowing int.
        values.back() = std::min(values.back() * 10 + (c - '0'), 9999);
      }
    }
    return values;
  }

  void selectGraphicRendition(const std::vector<int>& values) {
    // Starts from the defaults, so 0 or no parameter is a reset. "33;131" gives colour 33 with
    // colourlessAs 31.
    CellAttribute attribute;
    for (int value : values) {
      if (value == 5) attribute.blink = true;
      if (value == 7) attribute.reverse = true;
      if (value >= 30 && value <= 37) attribute.colour = value;
      if (value >= 130 && value <= 137) attribute.colourlessAs = value - 100;
    }
    state.attribute = attribute;
    push(ConsoleEventKind::attribute).attribute = attribute;
  }

  void moveCursor(const std::vector<int>& values) {
    int row = values[0];
    int column = values.size() > 1 ? values[1] : 1;
    // A missing or zero position becomes 1 and one too large the last: "30;5" goes to row 25,
    // column 5.
    state.row = std::clamp(row, 1, consoleRows);
    state.column = std::clamp(column, 1, consoleColumns);
    ConsoleEvent& event = push(ConsoleEventKind::moveCursor);
    event.column = state.column;
    event.row = state.row;
  }

  void toggle(ConsoleEventKind kind, bool& flag, bool hidden) {
    flag = hidden;
    push(kind).hidden = hidden;
  }

  void controlSequence(std::string_view parameters, char final) {
    // Taken first, since the digit check below would reject '>'. h hides and l shows.
    if (!parameters.empty() && parameters[0] == '>') {
      bool hidden = final == 'h';
      if (final != 'h' && final != 'l') return;
      if (parameters == ">1")
        toggle(ConsoleEventKind::functionKeyLine, state.functionKeyLineHidden, hidden);
      if (parameters == ">5")
        toggle(ConsoleEventKind::cursorVisibility, state.cursorHidden, hidden);
      return;
    }
    if (parameters.find_first_not_of("0123456789;") != std::string_view::npos) return;
    std::vector<int> values = numbers(parameters);
    switch (final) {
      case 'm':
        selectGraphicRendition(values);
        break;
      case 'H':
      case 'f':
        moveCursor(values);
        break;
      case 'J':
        if (parameters == "2") {
          state.column = 1;
          state.row = 1;
          push(ConsoleEventKind::clearScreen);
        }
        break;
      case 'K':
        // Blanks the row but leaves the cursor where it is.
        if (parameters == "2") push(ConsoleEventKind::eraseLine).row = state.row;
        break;
    }
  }

  // Reads the sequence that starts at the escape byte at position i; returns the position
  // after it. A sequence that a control byte or the end of the stream cuts short is dropped.
  std::size_t escapeSequence(std::size_t i) {
    // Without a '[' only the escape byte is dropped; the byte after it is read as ordinary input.
    if (i + 1 >= stream.size() || stream[i + 1] != '[') return i + 1;
    std::size_t start = i + 2;
    std::size_t j = start;
    while (j < stream.size()) {
      auto b = static_cast<unsigned char>(stream[j]);
      if (b >= 0x40 && b <= 0x7E) {
        controlSequence(stream.substr(start, j - start), static_cast<char>(b));
        return j + 1;
      }
      // Returns j itself, so run still handles the byte that broke the sequence: a line feed there
      // still starts a new row.
      if (b < 0x20 || b > 0x7E) return j;
      ++j;
    }
    return j;
  }

  void run() {
    std::size_t i = 0;
    while (i < stream.size()) {
      auto b = static_cast<unsigned char>(stream[i]);
      if (b == escape) {
        i = escapeSequence(i);
      } else if (b == '\n') {
        newLine();
        ++i;
      } else if (b < 0x20 || b == 0x7F) {
        // A carriage return is skipped here too. "\r\n" still works, as newLine sets the column to
        // 1.
        ++i;
      } else if (b < 0x80) {
        character(stream.substr(i, 1), std::string(1, static_cast<char>(b)), 1, false);
        ++i;
      } else if (isHalfWidthKana(b)) {
        character(stream.substr(i, 1), halfWidthKanaToUtf8(b), 1, false);
        ++i;
      } else if (isLeadByte(b) && i + 1 < stream.size() &&
                 isTrailByte(static_cast<unsigned char>(stream[i + 1]))) {
        std::string utf8 = doubleByteToUtf8(stream.substr(i, 2));
        bool ambiguous = !utf8.empty() && isAmbiguousWidth(utf8);
        character(stream.substr(i, 2), std::move(utf8), 2, ambiguous);
        i += 2;
      } else {
        // A byte that fits no pattern still takes one column, with utf8 empty, and the byte after
        // it is read afresh.
        character(stream.substr(i, 1), std::string(), 1, false);
        ++i;
      }
    }
  }
};

}  // namespace

void parseConsoleStream(std::string_view stream, ConsoleState& state,
                        std::vector<ConsoleEvent>& events) {
  Parser{stream, state, events}.run();
}
