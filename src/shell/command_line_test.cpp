/*
 * Runs answerCommandLine on one argument list after another and checks the exit status together
 * with what lands on each of the two streams. The answer helper puts the program name in front,
 * passes two temporary files in place of the standard streams and hands back their text, so a case
 * lists only what follows the name. The last test calls the function directly, because it needs an
 * output stream that refuses writes.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Answer {
  int status;
  std::string out;
  std::string err;
};

// Rewinds first, since the function under test leaves the position after its last byte. The file
// is closed here, so each stream can be read once only.
std::string contents(std::FILE* file) {
  std::string text;
  std::rewind(file);
  // c is an int so that EOF stays distinct from every byte value; the Japanese help has bytes
  // above 0x7F.
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  std::fclose(file);
  return text;
}

Answer answer(std::vector<const char*> arguments, bool japanese = false) {
  arguments.insert(arguments.begin(), "haruniwa");
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  int status =
      answerCommandLine(static_cast<int>(arguments.size()), arguments.data(), japanese, out, err);
  return {status, contents(out), contents(err)};
}

TEST(CommandLine, WithoutArgumentsTheProgramRuns) {
  Answer plain = answer({});
  EXPECT_EQ(plain.status, -1);
  EXPECT_EQ(plain.out + plain.err, "");
}

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutput) {
  Answer version = answer({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "haruniwa Ver.2.06\n");
  EXPECT_EQ(version.err, "");

  for (const char* asked : {"--help", "-h"}) {
    Answer help = answer({asked});
    EXPECT_EQ(help.status, 0) << asked;
    // rfind with position 0 can match only at the very start, so 0 means that the text begins with
    // the usage line.
    EXPECT_EQ(help.out.rfind("usage: haruniwa [--help | --version]\n", 0), 0u) << asked;
    EXPECT_NE(help.out.find("Start it in the folder that holds"), std::string::npos) << asked;
    EXPECT_EQ(help.err, "") << asked;
  }
  Answer japanese = answer({"-h"}, true);
  EXPECT_EQ(japanese.out.rfind("usage: haruniwa [--help | --version]\n", 0), 0u);
  EXPECT_NE(japanese.out.find("HARUNIWA.DAT のあるフォルダで起動してください"), std::string::npos);
}

TEST(CommandLine, AWrongArgumentIsNamedBeforeTheUsageLine) {
  const struct {
    std::vector<const char*> arguments;
    const char* named;
  } mistakes[] = {
      {{"-x"}, "haruniwa: unknown option '-x'\n"},
      {{"--HELP"}, "haruniwa: unknown option '--HELP'\n"},
      {{"--help="}, "haruniwa: unknown option '--help='\n"},
      {{"--"}, "haruniwa: unknown option '--'\n"},
      {{"-x", "--help"}, "haruniwa: unknown option '-x'\n"},
      {{"--help", "--version"}, "haruniwa: unexpected argument '--version'\n"},
      {{"--version", "x"}, "haruniwa: unexpected argument 'x'\n"},
      {{"HARUNIWA.DAT"}, "haruniwa: unexpected argument 'HARUNIWA.DAT'\n"},
      {{""}, "haruniwa: unexpected argument ''\n"},
  };
  for (const auto& mistake : mistakes) {
    Answer wrong = answer(mistake.arguments);
    EXPECT_EQ(wrong.status, 2) << mistake.named;
    EXPECT_EQ(wrong.out, "") << mistake.named;
    EXPECT_EQ(wrong.err, std::string(mistake.named) + "usage: haruniwa [--help | --version]\n");
  }
}

TEST(CommandLine, AnAnswerThatCannotBeWrittenIsAFailure) {
  // Opening /dev/full succeeds and writing to it fails for want of space. As the stream is
  // buffered, a short text may fail only when it is flushed.
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  std::FILE* err = std::tmpfile();
  const char* arguments[] = {"haruniwa", "--help"};
  EXPECT_EQ(answerCommandLine(2, arguments, false, full, err), 1);
  std::fclose(full);
  EXPECT_EQ(contents(err), "haruniwa: cannot write to standard output\n");
}

}  // namespace
