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

struct Mistake {
  std::vector<std::string> arguments;
  std::string named;  // the line before the usage line
};

struct Program {
  std::string name;
  std::string path;
  std::string usage;
  std::string japanese;           // a phrase of the Japanese help
  std::vector<Mistake> mistakes;  // arguments the program does not take
};

const std::vector<Program>& installedPrograms() {
  static const std::vector<Program> programs = {
      {"haruniwa",
       HARUNIWA_BINARY,
       "usage: haruniwa [--help | --version]\n",
       "のあるフォルダで起動してください",
       {{{"-v"}, "haruniwa: unknown option '-v'\n"},
        {{"--versions"}, "haruniwa: unknown option '--versions'\n"},
        {{"HARUNIWA.DAT"}, "haruniwa: unexpected argument 'HARUNIWA.DAT'\n"},
        {{"--version", "--version"}, "haruniwa: unexpected argument '--version'\n"}}},
      {"haruniwa-pdf",
       HARUNIWA_SOURCE_DIR "/tools/haruniwa-pdf",
       "usage: haruniwa-pdf [--help | --version]\n",
       "を組版し",
       {{{"-v"}, "haruniwa-pdf: unknown option '-v'\n"},
        {{"--versions"}, "haruniwa-pdf: unknown option '--versions'\n"},
        {{"KUMIWAL0.TEX"}, "haruniwa-pdf: unexpected argument 'KUMIWAL0.TEX'\n"},
        {{"--version", "--version"}, "haruniwa-pdf: unexpected argument '--version'\n"}}},
      {"haruniwa-import",
       HARUNIWA_IMPORT_BINARY,
       "usage: haruniwa-import INPUT.csv [-o OUTPUT] [--encoding utf-8|cp932] "
       "[--key-from HEADING,...] [--ignore HEADING]... [--sort] [--force]\n",
       "表計算ソフトの CSV から作ります",
       {{{}, ""},
        {{"-v"}, "haruniwa-import: unknown option '-v'\n"},
        {{"--versions"}, "haruniwa-import: unknown option '--versions'\n"},
        {{"a.csv", "b.csv"}, "haruniwa-import: unexpected argument 'b.csv'\n"},
        {{"--encoding", "latin1", "a.csv"},
         "haruniwa-import: invalid value for --encoding: 'latin1'\n"}}},
      {"haruniwa-export",
       HARUNIWA_SOURCE_DIR "/tools/haruniwa-export",
       "usage: haruniwa-export [--bom] HARUNIWA.DAT\n",
       "表計算ソフトに戻すとき",
       {{{}, ""},
        {{"-v"}, "haruniwa-export: unknown option '-v'\n"},
        {{"a.DAT", "b.DAT"}, "haruniwa-export: unexpected argument 'b.DAT'\n"},
        {{"--version", "--version"}, "haruniwa-export: unexpected argument '--version'\n"}}},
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

    // The help follows the locale: English, or Japanese under a Japanese one; -h is --help.
    const struct {
      const char* asked;
      std::vector<std::string> locale;
      std::string phrase;
    } helps[] = {
        {"--help", {"LC_ALL=", "LC_MESSAGES=", "LANG=C.UTF-8"}, "show this help and exit"},
        {"-h", {"LC_ALL=", "LC_MESSAGES=", "LANG=C.UTF-8"}, "show this help and exit"},
        {"--help", {"LC_ALL=", "LC_MESSAGES=", "LANG=ja_JP.UTF-8"}, program.japanese},
    };
    for (const auto& asked : helps) {
      CommandResult help = runCommand({program.path, asked.asked}, asked.locale);
      SCOPED_TRACE(program.name + " " + asked.asked + " " + asked.locale.back());
      EXPECT_EQ(help.status, 0);
      EXPECT_EQ(help.out.rfind(program.usage, 0), 0u) << help.out;
      EXPECT_NE(help.out.find(asked.phrase), std::string::npos) << help.out;
      // The programs need an 80-column terminal: their help must not wrap on one (the usage
      // line stays one line, however long).
      EXPECT_LT(widestLine(help.out.substr(program.usage.size())), 80u) << help.out;
      EXPECT_EQ(help.err, "");
    }

    for (const Mistake& wrong : program.mistakes) {
      std::vector<std::string> command = {program.path};
      command.insert(command.end(), wrong.arguments.begin(), wrong.arguments.end());
      CommandResult refused = runCommand(command);
      EXPECT_EQ(refused.status, 2) << program.name << " " << wrong.named;
      EXPECT_EQ(refused.out, "") << program.name << " " << wrong.named;
      EXPECT_EQ(refused.err, wrong.named + program.usage) << program.name;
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
      {{"--bogus"}, 2, "haruniwa: unknown option '--bogus'\r\n"},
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
