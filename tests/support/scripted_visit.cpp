/*
 * Turns a written script into keys, runs a screen function on them and names the screens that
 * appear. playScript queues the whole script before the screen starts, and runScripted then checks
 * that the screen used up exactly those keys. Separately, WatchedScreen passes each stream to the
 * virtual screen and asks its recognisers, which go by fixed texts at fixed rows, what is showing.
 */
#include "support/scripted_visit.h"

#include <sstream>
#include <utility>

#include "console/keys.h"
#include "platform/screen_sink.h"

namespace {

// "1>7": the highlight moves by the difference, then Return chooses.
bool playMenuStep(ScriptedKeyboard& keyboard, const std::string& step) {
  // False for a step without '>' or with nothing on one side of it, which playScript then hands to
  // playKeys. "1>7" gives six downs and Return, "3>1" two ups and Return, "2>2" Return alone.
  std::size_t arrow = step.find('>');
  if (arrow == std::string::npos || arrow == 0 || arrow + 1 == step.size()) return false;
  int from = std::stoi(step.substr(0, arrow));
  int to = std::stoi(step.substr(arrow + 1));
  if (to != from) keyboard.press(to > from ? keyDown : keyUp, to > from ? to - from : from - to);
  keyboard.press(keyReturn);
  return true;
}

// Items start at row 3, so a highlight on row 5 is item 3; 0 means that no row from 3 to 12 has
// the highlight's attribute in column 3.
int highlightedItem(const VirtualScreen& screen) {
  for (int row = 3; row <= 12; ++row)
    if (screen.attributeAt(3, row) == (CellAttribute{true, false, 35})) return row - 2;
  return 0;
}

std::string menuName(const VirtualScreen& screen) {
  std::string first = screen.rowText(3);
  if (first.find("新  規  作  成") != std::string::npos) return "top";
  if (first.find("度 数 分 布") != std::string::npos) return "sim";
  if (first.find("男子・女子") != std::string::npos) return "stu";
  if (first.find("テキストファイル") != std::string::npos) return "out";
  return "?";
}

}  // namespace

void playScript(ScriptedKeyboard& keyboard, std::string_view script) {
  std::istringstream steps{std::string(script)};
  std::string step;
  while (steps >> step)
    if (!playMenuStep(keyboard, step)) playKeys(keyboard, step);
}

::testing::AssertionResult runScripted(ScriptedKeyboard& keyboard, std::string_view script,
                                       const std::function<void()>& screen) {
  playScript(keyboard, script);
  try {
    screen();
  } catch (const ScriptExhausted&) {
    // Flushed on this path too, so that what the screen wrote before running out of keys still
    // reaches the sink.
    screenFlush();
    return ::testing::AssertionFailure()
           << "the script \"" << script << "\" ran out before the screen returned";
  }
  screenFlush();
  // Leftover keys stay queued, and a later run on the same keyboard would read them first.
  if (keyboard.remaining() != 0)
    return ::testing::AssertionFailure() << "the screen returned with " << keyboard.remaining()
                                         << " scripted keys left of \"" << script << "\"";
  return ::testing::AssertionSuccess();
}

// The first match wins; the menus come first, known by the key help on row 24.
std::string recogniseMenuScreen(const VirtualScreen& screen) {
  if (screen.rowText(24).find("↓キー、↑キーで選択して") != std::string::npos)
    return menuName(screen) + std::to_string(highlightedItem(screen));
  if (screen.rowText(2).find("次の組の生徒数が上限") != std::string::npos) return "warn";
  if (screen.rowText(2).find("データ修正後、保存されていません。") != std::string::npos)
    return "save?";
  if (screen.rowText(1).find("ふりがな出力する／しない") != std::string::npos) return "kana?";
  if (screen.rowText(2).find("このまま出力しますか") != std::string::npos) return "hairyo?";
  if (screen.rowText(1).find("HAIRYO.DEF の次の行に誤りがあります") != std::string::npos)
    return "faults";
  if (screen.rowText(1).find("《配慮の確認》") != std::string::npos) return "check";
  if (screen.rowText(4).find("このファイルは元のままです。") != std::string::npos) return "fail";
  if (screen.rowText(2).find("保存されていない修正が") != std::string::npos) return "restore?";
  if (screen.rowText(2).find("と合わないため、復元しません。") != std::string::npos) return "unfit";
  return "";
}

WatchedScreen::WatchedScreen(std::vector<ScreenRecogniser> recognisers, Notes notes)
    : recognisers_(std::move(recognisers)), notes_(notes) {}

void WatchedScreen::consume(std::string_view stream) {
  // The cells must be updated first, because the recognisers read them and not the stream.
  VirtualScreen::consume(stream);
  bool fresh = stream.find("\033[2J") != std::string_view::npos;
  if (notes_ == Notes::freshScreens && !fresh) return;
  std::string seen = recognised();
  if (seen.empty()) return;
  // Compares with the last noted name, so a screen that returns after an unrecognised one is not
  // noted again.
  if (notes_ == Notes::everyChange && !shown_.empty() && shown_.back() == seen) return;
  shown_.push_back(seen);
}

std::string WatchedScreen::shownText() const {
  std::string text;
  for (const std::string& s : shown_) {
    if (!text.empty()) text += ' ';
    text += s;
  }
  return text;
}

std::string WatchedScreen::recognised() const {
  for (const ScreenRecogniser& recognise : recognisers_) {
    std::string seen = recognise(*this);
    if (!seen.empty()) return seen;
  }
  return "";
}
