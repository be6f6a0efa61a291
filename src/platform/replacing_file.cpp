/*
 * Keeps the last noted file error, words it in Japanese, and builds whole-file operations on the
 * platform's writer functions. Each writer begun here is ended on every path, by finishReplacing
 * or abandonReplacing, since it holds a temporary file until then. Failures come back as false,
 * and the reason is read afterwards through lastFileError.
 */
#include "platform/replacing_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/file_checks.h"

namespace {

int lastError = 0;

}  // namespace

void noteFileError(int error) { lastError = error; }
int lastFileError() { return lastError; }

std::string fileErrorReason(int error) {
  switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return "ディスクがいっぱいです";
    case EACCES:
    case EPERM:
      return "書き込みが許可されていません";
    case EROFS:
      return "書き込みのできないディスクです";
    case EEXIST:
      return "同じ名前のファイルが既にあります";
    case EISDIR:
      return "同じ名前のフォルダがあります";
    case ENOENT:
    case ENOTDIR:
      return "フォルダが見つかりません";
    case EFBIG:
      return "ファイルが大きすぎます";
    case ENAMETOOLONG:
      return "名前が長すぎます";
    case EIO:
      return "ディスクの読み書きに失敗しました（抜かれていませんか）";
    case EMFILE:
    case ENFILE:
      return "開いているファイルが多すぎます";
    default:
      return std::string("書き込めません（") + std::strerror(error) + "）";
  }
}

bool finishReplacing(ReplacingFile* file) {
  if (sealReplacing(file)) return putInPlace(file);
  abandonReplacing(file);
  return false;
}

bool copyReplacing(const char* source, const char* target) {
  FILE* in = openToRead(source);
  if (in == nullptr) {
    noteFileError(errno);
    return false;
  }
  ReplacingFile* out = beginReplacing(target);
  bool ok = out != nullptr;
  char buffer[65536];
  while (ok) {
    std::size_t n = std::fread(buffer, 1, sizeof buffer, in);
    // Zero means the end of the file or a read error; ferror tells them apart after the loop.
    if (n == 0) break;
    ok = writeReplacing(out, buffer, n);
  }
  bool readWhole = std::ferror(in) == 0;
  // Noted before fclose, which may change errno.
  if (!readWhole) noteFileError(errno);
  std::fclose(in);
  if (out == nullptr) return false;
  // A source cut short by a read error must not replace the target, even when each write
  // succeeded.
  if (ok && readWhole) return finishReplacing(out);
  abandonReplacing(out);
  return false;
}

bool folderTakesFiles() {
  // Created, then replaced, then removed: what every save of the program does.
  constexpr const char* probe = "HARUNIWA.CHK";
  bool ok = true;
  for (int round = 0; round < 2 && ok; ++round) {
    ReplacingFile* file = beginReplacing(probe);
    if (file == nullptr) return false;
    ok = writeReplacing(file, "\r\n", 2);
    if (ok)
      ok = finishReplacing(file);
    else
      abandonReplacing(file);
  }
  std::remove(probe);
  return ok;
}
