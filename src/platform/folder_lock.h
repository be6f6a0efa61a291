// One session per year group's folder: the program holds an exclusive lock on HARUNIWA.LCK in
// its folder while it runs, and the importer while it writes. The kernel releases the lock when
// the process ends, however it ends, so a crash never leaves a folder locked; the file stays,
// holding who took the lock last.
#pragma once

#include <string>

inline constexpr const char* lockFileName = "HARUNIWA.LCK";

// What the holder of a lock wrote into the lock file.
struct LockHolder {
  std::string host;
  long processId = 0;
  std::string since;  // local time, "2026-04-07 08:15"
};

enum class FolderLock {
  taken,  // ours until the process ends or unlockFolder
  held,   // another process has it: holder says who
  failed  // the lock file cannot be opened or locked: lastFileError says why
};

// Takes the lock of the folder and records this process in the lock file. A held lock is not
// waited for.
FolderLock lockFolder(const std::string& folder, LockHolder& holder);
// Gives the lock back (the importer, once it has written).
void unlockFolder();

// This process as it records itself in a lock it takes: the host, the process, now.
LockHolder thisProcess();

// What a lock file holds, one line: "host pid YYYY-MM-DD HH:MM".
std::string holderLine(const LockHolder& holder);
// The holder of such a line; empty when the text is none.
LockHolder holderOfLine(const char* text);
// Now, local time, as since holds it.
std::string lockTimeNow();
