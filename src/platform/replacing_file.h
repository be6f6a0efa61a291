// Replacing a file as a whole. The bytes go to a temporary file beside the target; it is
// flushed to the disk before it is renamed over the target, and the folder is flushed after
// the rename, so a stick pulled after a save holds the new file or the old one, never an empty
// one. Every file the program and the importer write goes through here.
#pragma once

#include <cstddef>
#include <string>

struct ReplacingFile;

// Whether an existing target may be replaced; never: the target's existence is a failure
// (the error is "file exists"), decided by the rename itself.
enum class Existing { replace, never };

// nullptr when the temporary file cannot be created; lastFileError says why.
ReplacingFile* beginReplacing(const char* target, Existing existing = Existing::replace);
// False once a write failed; the writes after it do nothing.
bool writeReplacing(ReplacingFile* file, const char* bytes, std::size_t length);
// Flushes the bytes to the disk and closes the temporary file, which then holds them whole
// under temporaryName. False when a write, the flush or the close failed: the temporary file
// is removed and the writer is still to be ended with abandonReplacing.
bool sealReplacing(ReplacingFile* file);
const char* temporaryName(const ReplacingFile* file);
const char* targetName(const ReplacingFile* file);
// Renames the sealed temporary file over the target and flushes the folder. The writer is
// ended either way; false when the rename failed, and then the target is untouched.
bool putInPlace(ReplacingFile* file);
// sealReplacing, then putInPlace; the writer is ended either way.
bool finishReplacing(ReplacingFile* file);
// Ends the writer without touching the target; its temporary file is removed.
void abandonReplacing(ReplacingFile* file);

// The bytes of one file as another, replaced as above: the kept copy of a saved file.
bool copyReplacing(const char* source, const char* target);

// True when files can be created and replaced in the current folder, as a save does; tried
// with a file of its own (HARUNIWA.CHK) that is removed again. lastFileError says why not.
bool folderTakesFiles();

// Removes the temporary files of every writer not yet ended; safe inside a signal handler.
void removePendingReplacements();
// From now on SIGINT, SIGTERM and SIGHUP remove the pending temporary files before they end
// the process (for a program without a terminal session, which does this itself).
void removePendingOnInterrupt();

// The system's error number of the last failure of a writer above (or of the folder lock,
// which notes its own).
int lastFileError();
void noteFileError(int error);
// Why a file could not be written, in Japanese (UTF-8), from the error number:
// 「ディスクがいっぱいです」, 「書き込みが許可されていません」, ...
std::string fileErrorReason(int error);
