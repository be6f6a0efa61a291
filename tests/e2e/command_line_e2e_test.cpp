#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/labels.h"
#include "support/command_run.h"
#include "support/program_visit.h"
#include "support/pty_runner.h"
#include "support/temp_dir.h"

namespace {

using std::chrono::milliseconds;

struct Program {
  std::string name;
  std::string path;
  std::string usage;
  std::vector<std::vector<std::string>> mistakes;  // arguments the program does not take
};

const std::vector<Program>& installedPrograms() {
  static const std::vector<Program> programs = {
      {"haruniwa",
       HARUNIWA_BINARY,
       "usage: haruniwa [--help | --version]\n",
       {{"-v"}, {"--versions"}, {"HARUNIWA.DAT"}, {"--version", "--version"}}},
      {"haruniwa-pdf",
       HARUNIWA_SOURCE_DIR "/tools/haruniwa-pdf",
       "usage: haruniwa-pdf [--help | --version]\n",
       {{"-v"}, {"--versions"}, {"KUMIWAL0.TEX"}, {"--version", "--version"}}},
      {"haruniwa-import",
       HARUNIWA_IMPORT_BINARY,
       "usage: haruniwa-import INPUT.csv [-o OUTPUT] [--encoding utf-8|cp932] "
       "[--key-from HEADING,...] [--ignore HEADING]... [--sort] [--force]\n",
       {{}, {"-v"}, {"--versions"}, {"a.csv", "b.csv"}, {"--encoding", "latin1", "a.csv"}}},
      {"haruniwa-export",
       HARUNIWA_EXPORT_BINARY,
       "usage: haruniwa-export [--bom] HARUNIWA.DAT\n",
       {{}, {"-v"}, {"a.DAT", "b.DAT"}, {"--version", "--version"}}},
  };
  return programs;
}

// The columns a line takes on the terminal: a character beyond ASCII (Japanese) takes two.
std::size_t widestLine(const std::string& utf8) {
  std::size_t widest = 0;
  std::size_t width = 0;
  for (unsigned char byte : utf8) {
    if (byte == '\n') {
      widest = std::max(widest, width);
      width = 0;
    } else if (byte < 0x80) {
      width += 1;
    } else if (byte >= 0xC0) {
      width += 2;
    }
  }
  return std::max(widest, width);
}

// Every program a teacher or the IT staff may start follows the same rules, so that a
// script can ask any of them for its version.
TEST(InstalledPrograms, EveryProgramAnswersHelpAndVersionAndRefusesOtherArguments) {
  ScopedTempDir folder;
  for (const Program& program : installedPrograms()) {
    CommandResult version = runCommand({program.path, "--version"});
    EXPECT_EQ(version.status, 0) << program.name;
    EXPECT_EQ(version.out, program.name + " " + versionText + "\n");
    EXPECT_EQ(version.err, "") << program.name;

    CommandResult help = runCommand({program.path, "--help"});
    EXPECT_EQ(help.status, 0) << program.name;
    EXPECT_EQ(help.out.rfind(program.usage, 0), 0u) << help.out;
    EXPECT_GT(help.out.size(), program.usage.size()) << program.name;
    // The programs need an 80-column terminal: their help must not wrap on one (the usage
    // line stays one line, however long).
    EXPECT_LT(widestLine(help.out.substr(program.usage.size())), 80u) << help.out;
    EXPECT_EQ(help.err, "") << program.name;

    for (const std::vector<std::string>& wrong : program.mistakes) {
      std::vector<std::string> command = {program.path};
      command.insert(command.end(), wrong.begin(), wrong.end());
      CommandResult refused = runCommand(command);
      EXPECT_EQ(refused.status, 2) << program.name << " " << wrong.size();
      EXPECT_EQ(refused.out, "") << program.name << " " << wrong.size();
      EXPECT_EQ(refused.err, program.usage) << program.name << " " << wrong.size();
    }
  }
}

// In a terminal the answers are plain lines: no screen is drawn, nothing is asked of the
// terminal, and its modes are as they were.
TEST(InstalledPrograms, AnswersLeaveTheTerminalAsItWas) {
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string shown;
  } cases[] = {
      {{"--version"}, 0, std::string("haruniwa ") + versionText + "\r\n"},
      {{"--help"}, 0, "usage: haruniwa [--help | --version]\r\n"},
      {{"--bogus"}, 2, "usage: haruniwa [--help | --version]\r\n"},
  };
  for (const auto& c : cases) {
    ScopedTempDir folder;
    PtyOptions options = inFolder(folder);
    options.arguments = c.arguments;
    PtyRunner program(options);
    EXPECT_EQ(program.waitForExit(milliseconds(5000)), c.status) << c.arguments[0];
    EXPECT_EQ(program.output().rfind(c.shown, 0), 0u) << program.output();
    EXPECT_EQ(program.output().find('\033'), std::string::npos) << c.arguments[0];
    EXPECT_TRUE(program.echoOn()) << c.arguments[0];
    EXPECT_TRUE(program.canonicalOn()) << c.arguments[0];
  }
}

}  // namespace
