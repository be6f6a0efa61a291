/*
 * Joins file name, caller's phrase and error reason into one message, then holds the screen until
 * a key is read.
 */
#include "shell/write_failure.h"

#include <string>

#include "console/keys.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "platform/replacing_file.h"
#include "platform/screen_sink.h"
#include "platform/text_encoding.h"

void showWriteFailure(const char* fileName, const char* failed) {
  // The reason is converted because the rest of the line is already CP932.
  std::string line = std::string(fileName) + " " + failed + "："_sj +
                     utf8ToCp932(fileErrorReason(lastFileError()));
  clearScreen();
  moveCursor(2, 2);
  setYellow();
  screenWrite(line.c_str());
  resetAttributes();
  moveCursor(2, 4);
  screenWrite("このファイルは元のままです。"_sj);
  moveCursor(2, 6);
  screenWrite("何かキーを押して下さい。"_sj);
  readKey();
  clearScreen();
}
