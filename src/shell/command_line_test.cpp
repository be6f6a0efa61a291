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

std::string contents(std::FILE* file) {
  std::string text;
  std::rewind(file);
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  std::fclose(file);
  return text;
}

Answer answer(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "haruniwa");
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  int status = answerCommandLine(static_cast<int>(arguments.size()), arguments.data(), out, err);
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

  Answer help = answer({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: haruniwa [--help | --version]\n", 0), 0u);
  EXPECT_NE(help.out.find("HARUNIWA.DAT"), std::string::npos);
  EXPECT_EQ(help.err, "");
}

TEST(CommandLine, AnyOtherArgumentIsOneUsageLineOnStandardError) {
  const std::vector<std::vector<const char*>> mistakes = {
      {"-h"}, {"--HELP"},  {"--help", "--version"}, {"--version", "x"}, {"HARUNIWA.DAT"}, {""},
      {"--"}, {"--help="},
  };
  for (const auto& arguments : mistakes) {
    Answer wrong = answer(arguments);
    EXPECT_EQ(wrong.status, 2) << arguments[0];
    EXPECT_EQ(wrong.out, "") << arguments[0];
    EXPECT_EQ(wrong.err, "usage: haruniwa [--help | --version]\n") << arguments[0];
  }
}

TEST(CommandLine, AnAnswerThatCannotBeWrittenIsAFailure) {
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  std::FILE* err = std::tmpfile();
  const char* arguments[] = {"haruniwa", "--help"};
  EXPECT_EQ(answerCommandLine(2, arguments, full, err), 1);
  std::fclose(full);
  EXPECT_EQ(contents(err), "haruniwa: cannot write to standard output\n");
}

}  // namespace
