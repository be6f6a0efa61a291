#include "shell/program.h"

#include <filesystem>
#include <string>

#include "console/screen.h"
#include "console/sjis.h"
#include "platform/folder_lock.h"
#include "platform/replacing_file.h"
#include "platform/screen_sink.h"
#include "platform/terminal.h"
#include "platform/text_encoding.h"
#include "shell/title.h"
#include "shell/top_menu.h"
#include "students/data_file.h"
#include "students/student_table.h"

namespace {

std::string cp932(const std::string& utf8) { return utf8ToCp932(utf8); }

// Shown in the title's place, and kept for the shell once the screen is gone.
void refuse(const std::string& file, const std::string& headline, const std::string& first,
            const std::string& second) {
  showRefusal(headline, first, second);
  repeatForTheShell(file.c_str(), headline + first + " " + second);
}

// Another session in this folder would save over this one's work, and a folder that takes no
// files would lose the first save: either is said before anything is read or written.
bool folderIsOurs() {
  LockHolder holder;
  FolderLock lock = lockFolder(".", holder);
  if (lock == FolderLock::held) {
    refuse(lockFileName, "この学年のフォルダは使用中です。"_sj,
           cp932("ホスト " + holder.host + "、プロセス " + std::to_string(holder.processId)),
           cp932(holder.since + " から使われています。"));
    return false;
  }
  if (lock == FolderLock::taken && folderTakesFiles()) return true;
  std::error_code unknown;
  std::string folder = cp932(std::filesystem::current_path(unknown).string());
  refuse(folder, "このフォルダにファイルを書けません。"_sj, folder,
         cp932(fileErrorReason(lastFileError())));
  return false;
}

}  // namespace

int runProgram() {
  hideFunctionKeyLine();
  hideCursor();
  if (!folderIsOurs()) {
    showCursor();
    showFunctionKeyLine();
    screenFlush();
    return 1;
  }
  showTitle();
  std::int16_t invalid = validateStudentFile("HARUNIWA.DAT");
  // The allocation sizes depend on what the validation found, valid or not.
  allocateStudentTable();
  if (invalid == 0) {
    loadStudentFile("HARUNIWA.DAT");
    runTopMenu();
  } else {
    // The listing leaves with the program's screen; the shell gets it to keep.
    screenFlush();
    repeatScreenForTheShell("HARUNIWA.DAT");
  }
  releaseStudentTable();
  showCursor();
  showFunctionKeyLine();
  screenFlush();
  return 0;
}
