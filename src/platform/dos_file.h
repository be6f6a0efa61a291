// Text files as the old runtime kept them. Lines end in CR LF on disk and read back as one
// line feed (a bare LF reads the same); a Ctrl-Z byte ends a file on reading. The handles are
// ordinary FILE streams, so the readers use fgets with their fixed buffers (an over-long line
// comes in pieces, as it did there) and the writers use fprintf.
#pragma once

#include <cstdio>
#include <string>

// nullptr when the file cannot be opened for reading. Close with fclose.
FILE* openDosFile(const char* name);

// A new file that replaces name only when closeDosFile succeeds: the text goes to a temporary
// file beside it (platform/replacing_file.h), and the old file stays whole until then. nullptr
// when it cannot be created.
FILE* createDosFile(const char* name);

// Closes a file from createDosFile and puts it in place. False when a write, the flush, the
// close or the rename failed (lastFileError says why): then the temporary file is gone and the
// old file is untouched.
bool closeDosFile(FILE* file);

// Files written as one set. From holdDosFiles on, a file closed with closeDosFile is complete
// on the disk under its temporary name but not yet in place, and openDosFile of its name reads
// it; placeHeldDosFiles then puts the set in place, in the order the files were closed, or
// dropHeldDosFiles removes it, so that one file that cannot be written leaves the previous
// set whole.
void holdDosFiles();
// False when a rename failed (lastFileError says why, failedName names the file): the files
// before it are in place, the others dropped.
bool placeHeldDosFiles(std::string& failedName);
void dropHeldDosFiles();

// For the forms of this stand-in: a writer's end, put in place or held with the set, and the
// name to open for reading (a held file's temporary one).
struct ReplacingFile;
bool finishDosWriter(ReplacingFile* file);
const char* placeToRead(const char* name);
