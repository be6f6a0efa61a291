/*
 * Offers the unsaved steps of the journal back and either applies them or gives them up.
 * offerUnsavedCorrections asks with their number and on yes leaves the work to restoreSteps, whose
 * result and failed step tell reportMismatch what to explain. True goes back only when the steps
 * were applied.
 */
#include "shell/journal_offer.h"

#include <string>

#include "assignment/class_change.h"
#include "console/keys.h"
#include "console/menu.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "platform/screen_sink.h"

namespace {

// askYesNo takes a drawing function without arguments, so the number reaches it through this
// variable, which must be set before the question.
int unsavedCount;

void drawRestoreQuestion() {
  moveCursor(2, 2);
  screenPrintf("保存されていない修正が %d 件あります。復元しますか？（ｙ／ｎ）"_sj, unsavedCount);
}

// Says why the journal is left as it is, until a key.
void reportMismatch(RestoreResult result, const JournalStep* step, const char* loadedFile) {
  clearScreen();
  moveCursor(2, 2);
  screenPrintf("%s の修正は %s と合わないため、復元しません。"_sj, journalFileName, loadedFile);
  moveCursor(2, 3);
  // step is not read for this result; the other two need it to point at the step that did not fit.
  if (result == RestoreResult::madeOnAnotherFile)
    screenWrite("（別の高点順データに対する修正です）"_sj);
  else if (result == RestoreResult::studentNotFound)
    screenPrintf("（%d-%d %s が見つかりません）"_sj, step->oldClass, step->oldNumber,
                 step->name.c_str());
  else
    screenPrintf("（%d-%d %s は %d 組ではありません）"_sj, step->oldClass, step->oldNumber,
                 step->name.c_str(), step->from);
  moveCursor(2, 5);
  screenWrite("キーを押すと続けます。"_sj);
  readKey();
}

}  // namespace

bool offerUnsavedCorrections(const char* loadedFile) {
  UnsavedSteps unsaved = readUnsavedSteps();
  if (unsaved.steps.empty()) return false;
  unsavedCount = static_cast<int>(unsaved.steps.size());
  clearScreen();
  // A key typed before the question appeared must not decide about the steps.
  discardTypedAhead();
  bool restore = askYesNo(drawRestoreQuestion) == 1;
  clearScreen();
  if (!restore) {
    journalDiscarded();
    return false;
  }
  const JournalStep* failed = nullptr;
  RestoreResult result = restoreSteps(unsaved, loadedFile, failed);
  if (result == RestoreResult::applied) return true;
  reportMismatch(result, failed, loadedFile);
  // Asked once: the journal keeps the steps, and the next start does not ask again.
  journalDiscarded();
  clearScreen();
  return false;
}
