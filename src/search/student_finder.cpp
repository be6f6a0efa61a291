/*
 * Turns a typed answer into a list of students. askFindText is a one-line editor that redraws the
 * answer before it reads a key and keeps it within 14 bytes. findStudents reads a finished text
 * either as class and number or as the start of a name, never as both, and leaves the matching
 * table rows in the shared searchIndex. Bytes are compared as they stand, so the text must be in
 * the encoding of the student table.
 */
#include "search/student_finder.h"

#include <charconv>
#include <cstring>

#include "console/keys.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "platform/screen_sink.h"
#include "students/student_table.h"

namespace {

constexpr int promptRow = 1;
constexpr int answerColumn = 3;
constexpr int answerRow = 3;
constexpr int longestText = 14;  // a name's bytes

// "class-number" with both in digits; false for any other text.
bool parseClassAndNumber(std::string_view text, int& classNumber, int& number) {
  std::size_t dash = text.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == text.size()) return false;
  const char* end = text.data() + text.size();
  auto first = std::from_chars(text.data(), text.data() + dash, classNumber);
  auto second = std::from_chars(text.data() + dash + 1, end, number);
  // Both parses must stop exactly at their ends: "3a-12" fails because the first stops at 'a'. A
  // number too large for int fails through ec.
  return first.ptr == text.data() + dash && first.ec == std::errc{} && second.ptr == end &&
         second.ec == std::errc{};
}

bool startsWith(const char* field, std::string_view text) {
  // The length comes from the view, so text needs no terminator. An empty text would match every
  // field, so findStudents rules it out beforehand.
  return std::strncmp(field, text.data(), text.size()) == 0;
}

bool named(int student, std::string_view text) {
  if (startsWith(studentText[student].studentName, text)) return true;
  return hasKana == 1 && startsWith(studentText[student].kanaFamily, text);
}

// The gap from 0xA0 to 0xDF holds the half-width kana, which are single bytes.
bool isLeadByte(int c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

void drawAnswer(const char* text) {
  moveCursor(answerColumn, answerRow);
  setReverse(colourGreen);
  // Padding to the full 14 columns wipes what an erased character left on the screen.
  screenPrintf("%-14s", text);
  resetAttributes();
}

// Removes the last character, both bytes of a double-byte one.
void eraseLast(char* text, int& length) {
  int last = 0;
  // Walks from the front, since a trail byte can look like a lead byte or ASCII when seen alone.
  // With "A" and one kanji (3 bytes), i takes 0 and 1, so last is 1 and only the "A" stays.
  for (int i = 0; i < length; i += isLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1)
    last = i;
  length = length == 0 ? 0 : last;
  text[length] = '\0';
}

// Appends the bytes of one typed character when they fit: ASCII, a half-width kana, or a
// double-byte character given whole (above 0xFF) or as its lead byte then its trail.
void append(char* text, int& length, int character) {
  unsigned char bytes[2];
  int count = 1;
  if (character > 0xFF) {
    bytes[0] = static_cast<unsigned char>(character >> 8);
    bytes[1] = static_cast<unsigned char>(character);
    count = 2;
  } else if (isLeadByte(character)) {
    bytes[0] = static_cast<unsigned char>(character);
    // The trail byte is read before the length check, so a character that does not fit is dropped
    // whole and its second half is not taken for a new key.
    bytes[1] = static_cast<unsigned char>(readCharacter());
    count = 2;
  } else if ((character >= 0x20 && character < 0x7F) || (character >= 0xA1 && character <= 0xDF)) {
    bytes[0] = static_cast<unsigned char>(character);
  } else {
    return;
  }
  if (length + count > longestText) return;
  for (int i = 0; i < count; ++i) text[length++] = static_cast<char>(bytes[i]);
  text[length] = '\0';
}

}  // namespace

int findStudents(std::string_view text) {
  int classNumber = 0;
  int number = 0;
  bool byNumber = parseClassAndNumber(text, classNumber, number);
  int count = 0;
  for (int s = 1; s <= studentCount; ++s) {
    bool found = byNumber ? oldClass[s] == classNumber && oldNumber[s] == number
                          : !text.empty() && named(s, text);
    // The count is raised first, so entries start at 1 and index 0 is left alone.
    if (found) searchIndex[++count] = static_cast<std::int16_t>(s);
  }
  return count;
}

bool askFindText(char (&text)[15]) {
  clearScreen();
  moveCursor(3, promptRow);
  setMagenta();
  screenWrite("生徒を探す：旧組-番（例 3-12）または氏名の始めを入れてリターン。ＥＳＣで戻る。"_sj);
  resetAttributes();
  int length = 0;
  text[0] = '\0';
  for (;;) {
    drawAnswer(text);
    showCursor();
    moveCursor(answerColumn + length, answerRow);
    int c = readCharacter();
    hideCursor();
    if (c == 27) return false;
    // Return on an empty answer goes on to append, which drops it as a control character.
    if (c == '\r' && length > 0) return true;
    if (c == 0x08 || c == 0x7F)
      eraseLast(text, length);
    else
      append(text, length, c);
  }
}
