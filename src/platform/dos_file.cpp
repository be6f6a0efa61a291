/*
 * Decides what becomes of a finished writer: put in place at once or, while a set is held, sealed
 * and queued. The queue also serves name lookup, so a reader opened meanwhile gets the newest held
 * text. Placing or dropping the set empties it.
 */
#include "platform/dos_file.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/replacing_file.h"

namespace {

bool holding = false;
std::vector<ReplacingFile*> heldFiles;

}  // namespace

bool finishDosWriter(ReplacingFile* file) {
  if (!holding) return finishReplacing(file);
  if (sealReplacing(file)) {
    heldFiles.push_back(file);
    return true;
  }
  abandonReplacing(file);
  return false;
}

// The last one written of a name counts.
const char* placeToRead(const char* name) {
  for (auto held = heldFiles.rbegin(); held != heldFiles.rend(); ++held)
    if (std::strcmp(targetName(*held), name) == 0) return temporaryName(*held);
  return name;
}

void holdDosFiles() { holding = true; }

bool placeHeldDosFiles(std::string& failedName) {
  holding = false;
  std::size_t placed = 0;
  bool ok = true;
  for (; placed < heldFiles.size() && ok; ++placed) {
    std::string name = targetName(heldFiles[placed]);
    ok = putInPlace(heldFiles[placed]);
    if (!ok) failedName = name;
  }
  // The first loop has already stepped past a file that failed: if the second of three fails,
  // placed is 2 and only the third is abandoned here.
  for (; placed < heldFiles.size(); ++placed) abandonReplacing(heldFiles[placed]);
  heldFiles.clear();
  return ok;
}

void dropHeldDosFiles() {
  holding = false;
  for (ReplacingFile* file : heldFiles) abandonReplacing(file);
  heldFiles.clear();
}
