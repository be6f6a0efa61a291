// A file the teacher asked for could not be written: the screen says which and why, and after
// a key the menu that asked comes back with everything in memory as it was.
#pragma once

// "KOUTEN.DAT を保存できません：ディスクがいっぱいです" with the reason of lastFileError; failed is
// the CP932 text after the name ("を保存できません").
void showWriteFailure(const char* fileName, const char* failed);
