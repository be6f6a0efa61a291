/*
 * Lays the faults found in HAIRYO.DEF out in pages and shows them one after another. listedLines
 * groups the faults by line, with the wording from faultText, and pages spreads these groups over
 * the rows of the screen. listHairyoFaults needs all pages built before the first is drawn,
 * because the prompt of the last one differs from the others.
 */
#include "shell/hairyo_faults.h"

#include <cstdio>
#include <string>

#include "console/keys.h"
#include "console/labels.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "platform/screen_sink.h"
#include "platform/text_encoding.h"
#include "students/student_table.h"

namespace {

// The list takes rows 3 to 22, twenty in all, which leaves row 23 blank above the prompt on row
// 24.
constexpr int firstListRow = 3;
constexpr std::size_t listRows = 20;
constexpr std::size_t rowWidth = 78;

// What number holds depends on the kind: the fewest students allowed, the highest class number,
// the class a student is already fixed to, or how many are to be kept apart. A new kind needs its
// case here, or its row comes out blank after the indent.
std::string faultText(const HairyoFault& f) {
  const char* subject = f.subject.c_str();
  switch (f.kind) {
    case HairyoFaultKind::cannotRead:
      return "HAIRYO.DEF を読めません。"_sj;
    case HairyoFaultKind::unknownKind:
      return formattedText(
          "「%s」は分かりません。行は 離す・一緒・固定・印 のどれかで始めます。"_sj, subject);
    case HairyoFaultKind::badStudent:
      return formattedText("「%s」は 組-番 の形ではありません。"_sj, subject);
    case HairyoFaultKind::notInData:
      return formattedText("%s の生徒は HARUNIWA.DAT にいません。"_sj, subject);
    case HairyoFaultKind::sharedInData:
      return formattedText("%s は HARUNIWA.DAT の二人以上に付いています（%s）。"_sj, subject,
                           f.other.c_str());
    case HairyoFaultKind::tooFewStudents:
      return formattedText("%s には生徒が %d 人以上要ります。"_sj, subject, f.number);
    case HairyoFaultKind::twiceInLine:
      return formattedText("%s が一つの行に二度あります。"_sj, subject);
    case HairyoFaultKind::missingClass:
      return "固定する組がありません。"_sj;
    case HairyoFaultKind::badClass:
      return formattedText("固定する組「%s」は 1 から %d の組番号ではありません。"_sj, subject,
                           f.number);
    case HairyoFaultKind::extraField:
      return formattedText("「%s」は余分です。固定は 組-番 と組だけです。"_sj, subject);
    case HairyoFaultKind::fixedTwice:
      return formattedText("%s は %d 行目で %d 組に固定されています。"_sj, subject, f.otherLine,
                           f.number);
    case HairyoFaultKind::togetherFixedApart:
      return formattedText("%s と一緒の %s は %d 行目で %d 組に固定されています。"_sj, subject,
                           f.other.c_str(), f.otherLine, f.number);
    case HairyoFaultKind::apartTogether:
      return formattedText("%s と %s は一緒にする生徒同士です。"_sj, subject, f.other.c_str());
    case HairyoFaultKind::tooManyApart:
      return formattedText("離す生徒 %d 人が組の数 %d より多くいます。"_sj, f.number, classCount);
    case HairyoFaultKind::markNameMissing:
      return "印の名前がありません。"_sj;
    case HairyoFaultKind::markNameTooLong:
      return formattedText("印の名前「%s」が長すぎます（全角 4 字、半角 8 字まで）。"_sj, subject);
  }
  return {};
}

// A tab or another control byte of the file moves no cursor: it shows as a blank.
std::string shownLine(std::string line) {
  // The cast matters where char is signed: the lead bytes of two-byte characters, 0x81 and up,
  // would be negative there and turn into blanks. Trail bytes start at 0x40 and leave out 0x7F, so
  // no character is broken.
  for (char& b : line)
    if (static_cast<unsigned char>(b) < 0x20 || b == 0x7F) b = ' ';
  return line;
}

// Each faulty line once, as it stands in the file, with its faults under it: the rows of one
// line, which stay on one page.
std::vector<std::vector<std::string>> listedLines(const std::vector<HairyoFault>& faults) {
  std::vector<std::vector<std::string>> lines;
  int lastLine = -1;
  for (const HairyoFault& f : faults) {
    // Only neighbouring faults are joined, so those of one line must follow each other in the
    // list; otherwise the line would be shown again for each separate run.
    if (lines.empty() || f.lineNumber != lastLine) {
      lines.emplace_back();
      // A fault without a positive line number has no line to quote, and its group is the fault
      // row alone.
      if (f.lineNumber > 0)
        lines.back().push_back(formattedText("%4d: %s", f.lineNumber, shownLine(f.line).c_str()));
    }
    lastLine = f.lineNumber;
    lines.back().push_back("      " + faultText(f));
  }
  return lines;
}

std::vector<std::vector<std::string>> pages(const std::vector<HairyoFault>& faults) {
  // One empty page to begin with keeps back() valid, and without any fault it still gives a page
  // with heading and prompt.
  std::vector<std::vector<std::string>> pages(1);
  for (const std::vector<std::string>& line : listedLines(faults)) {
    // With 19 rows taken, a line with one fault needs two and starts a new page. An empty page is
    // never skipped, even for a group longer than a page.
    if (!pages.back().empty() && pages.back().size() + line.size() > listRows) pages.emplace_back();
    // A line of more faults than a page holds goes on over the next.
    for (const std::string& row : line) {
      if (pages.back().size() == listRows) pages.emplace_back();
      // A long row is cut, not wrapped: wrapping would take a second screen row that the count of
      // rows does not know of.
      pages.back().push_back(row.substr(0, cp932CutLength(row, rowWidth)));
    }
  }
  return pages;
}

void showPage(const std::vector<std::string>& rows, bool last) {
  clearScreen();
  moveCursor(2, 1);
  screenWrite("HAIRYO.DEF の次の行に誤りがあります。"_sj);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    moveCursor(2, static_cast<std::int16_t>(firstListRow + i));
    screenWrite(rows[i].c_str());
  }
  moveCursor(2, 24);
  screenWrite(last ? "何かキーを押すと初期メニューに戻ります。"_sj
                   : "何かキーを押すと続きを表示します。"_sj);
  readKey();
}

}  // namespace

void listHairyoFaults(const std::vector<HairyoFault>& faults) {
  std::vector<std::vector<std::string>> all = pages(faults);
  for (std::size_t p = 0; p < all.size(); ++p) showPage(all[p], p + 1 == all.size());
  clearScreen();
}
