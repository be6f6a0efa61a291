/*
 * Makes a write fail through a file size limit and checks that closing reports it, with the old
 * file unchanged and no temporary file left.
 */
#include "platform/dos_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "platform/replacing_file.h"
#include "support/temp_dir.h"

namespace {

TEST(DosFile, AFailedWriteLeavesTheOldFileWhole) {
  ScopedTempDir folder;
  writeFileBytes("OUT.DAT", "old\r\n");
  // A file size limit makes the write itself fail, whoever runs the test.
  rlimit previous;
  getrlimit(RLIMIT_FSIZE, &previous);
  rlimit small = previous;
  small.rlim_cur = 16;
  // Crossing the limit raises SIGXFSZ, which by default ends the process; ignored, it lets the
  // write fail with EFBIG.
  auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  FILE* file = createDosFile("OUT.DAT");
  ASSERT_NE(file, nullptr);
  std::fprintf(file, "%s\n", std::string(100, 'z').c_str());
  bool closed = closeDosFile(file);
  // Restored before the checks, so that nothing after this point runs under the limit.
  setrlimit(RLIMIT_FSIZE, &previous);
  signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(closed);
  EXPECT_EQ(lastFileError(), EFBIG);
  EXPECT_EQ(readFileBytes("OUT.DAT"), "old\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

}  // namespace
