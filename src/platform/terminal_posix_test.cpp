#include "platform/terminal.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/dos_file.h"
#include "support/temp_dir.h"

namespace {

// The session on a pseudo-terminal of its own, so that the test's own terminal is left alone.
void startSessionOnAPseudoTerminal() {
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) std::abort();
  dup2(slave, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  setenv("TERM", "xterm", 1);
  startTerminalSession();
}

// A file being written when the program ends by a signal, a crash or not, leaves no
// temporary file behind, and the old file whole.
TEST(TerminalSessionDeathTest, NoTemporaryFileStaysAfterAnEndBySignal) {
  rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  for (int signalNumber :
       {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    ScopedTempDir folder;
    writeFileBytes("KOUTEN.DAT", "old");
    EXPECT_EXIT(
        {
          startSessionOnAPseudoTerminal();
          FILE* file = createDosFile("KOUTEN.DAT");
          std::fputs("new", file);
          std::fflush(file);
          raise(signalNumber);
        },
        testing::KilledBySignal(signalNumber), "")
        << signalNumber;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      files += entry.exists();
    EXPECT_EQ(files, 1) << signalNumber;
    EXPECT_EQ(readFileBytes("KOUTEN.DAT"), "old") << signalNumber;
  }
}

}  // namespace
