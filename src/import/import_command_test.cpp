/*
 * Runs the import command inside the test process, on small sheets written to a temporary folder,
 * and compares status, messages and files with what a teacher should find. Most tests go through
 * run, which collects the three results, and end with onlyTheseFiles, which catches a stray
 * temporary file as well as an output that should not be there. The full-disk test runs in a child
 * process, because its size limit would otherwise hold for the tests after it. The last test takes
 * the sample through the export command and back.
 */
#include "import/import_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "import/export_command.h"
#include "platform/folder_lock.h"
#include "platform/text_encoding.h"
#include "support/temp_dir.h"

namespace {

using Arguments = std::vector<std::string>;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Starts from empty out and err each time, since the command only appends to them.
Outcome run(const Arguments& arguments) {
  Outcome r;
  r.status = runImportCommand(arguments, r.out, r.err);
  return r;
}

// Written out again here and not shared with the command, so that a change to the usage line has
// to be made knowingly in both places.
const std::string usage =
    "usage: haruniwa-import INPUT.csv [-o OUTPUT] [--encoding utf-8|cp932] "
    "[--key-from HEADING,...] [--ignore HEADING]... [--sort] [--force]\n";

// Begins with the UTF-8 byte-order mark and ends its lines with CR LF. It holds two students of
// class 1 and one subject, 国語, which the summary reports as 2, 1 and 1.
const std::string goodSheet =
    "\xEF\xBB\xBF組,番,性,氏名,キー,国語\r\n1,1,0,山田,50,60\r\n1,2,1,佐藤,55,70\r\n";

TEST(ImportCommand, AnswersHelpAndVersionAndRefusesAWrongCommandLine) {
  Outcome help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  // rfind from position 0 finds the text only at the very start, so this checks how the help
  // begins and leaves the rest open.
  EXPECT_EQ(help.out.rfind(usage, 0), 0u);
  EXPECT_EQ(help.err, "");
  Outcome version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "haruniwa-import Ver.2.06\n");

  // named is the line expected before the usage. It is empty for the empty command line, where
  // nothing but the input is missing; "," fails because no heading is left once empty parts are
  // dropped.
  const struct {
    Arguments arguments;
    std::string named;
  } wrong[] = {
      {{}, ""},
      {{"a.csv", "b.csv"}, "haruniwa-import: unexpected argument 'b.csv'\n"},
      {{"--bogus", "a.csv"}, "haruniwa-import: unknown option '--bogus'\n"},
      {{"a.csv", "--encoding", "latin1"},
       "haruniwa-import: invalid value for --encoding: 'latin1'\n"},
      {{"a.csv", "-o"}, "haruniwa-import: a value is missing after '-o'\n"},
      {{"a.csv", "--key-from", ","}, "haruniwa-import: invalid value for --key-from: ','\n"},
      {{"--help=yes"}, "haruniwa-import: unknown option '--help=yes'\n"},
  };
  for (const auto& [arguments, named] : wrong) {
    Outcome r = run(arguments);
    EXPECT_EQ(r.status, 2) << testing::PrintToString(arguments);
    EXPECT_EQ(r.err, named + usage);
    EXPECT_EQ(r.out, "");
  }
}

// Compares the whole content of the current folder, in any order, so one file too many fails as
// surely as one too few. A subfolder counts by its name.
bool onlyTheseFiles(const std::vector<std::string>& names) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    found.push_back(entry.path().filename().string());
  std::sort(found.begin(), found.end());
  std::vector<std::string> wanted = names;
  std::sort(wanted.begin(), wanted.end());
  return found == wanted;
}

TEST(ImportCommand, WritesTheDataFileWithTheModeOfANewFile) {
  if (!filesHaveUnixModes()) GTEST_SKIP() << "files have no Unix modes here";
  ScopedTempDir folder;
  writeFileBytes("students.csv", goodSheet);
  // With a mask of 022 a new file of mode 0666 gets 0644, whatever mask the tests were started
  // with. The old mask is put back before the first check.
  mode_t mask = umask(022);
  Outcome r = run({"students.csv"});
  umask(mask);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "HARUNIWA.DAT に生徒 2 人を書きました（旧組 1、科目 1、選択科目 A 0・B 0）。\n"
            "HAIRYO.DEF に配慮の条件 0 行を書きました。\n");
  // The conditions file is written even when the sheet has no column for it, with its opening
  // comment and 0 conditions.
  EXPECT_EQ(readFileBytes("HAIRYO.DEF").rfind(dosText("% 配慮の条件"), 0), 0u);
  EXPECT_EQ(
      readFileBytes("HARUNIWA.DAT").rfind(dosText("% 『はるのにわ』 Ver.2.06 students.csv"), 0),
      0u);
  struct stat info;
  ASSERT_EQ(stat("HARUNIWA.DAT", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  EXPECT_TRUE(onlyTheseFiles({"students.csv", "HARUNIWA.DAT", "HAIRYO.DEF"}));
}

// The teacher's HARUNIWA.DAT and HAIRYO.DEF may hold corrections made by hand: they are
// replaced only on request, and neither is written while the other is refused.
TEST(ImportCommand, KeepsAnExistingFileUnlessForced) {
  ScopedTempDir folder;
  writeFileBytes("students.csv", goodSheet);
  writeFileBytes("OUT.DAT", "typed by hand\r\n");
  // HAIRYO.DEF does not exist yet, so OUT.DAT alone causes the refusal and only one line is
  // expected.
  Outcome refused = run({"students.csv", "-o", "OUT.DAT"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "OUT.DAT は既にあります。置き換えるときは --force を付けて下さい。\n");
  EXPECT_EQ(readFileBytes("OUT.DAT"), "typed by hand\r\n");

  // Also covers the value joined by "=" and options standing before the input.
  Outcome forced = run({"--force", "--output=OUT.DAT", "students.csv"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_NE(readFileBytes("OUT.DAT"), "typed by hand\r\n");
  EXPECT_TRUE(onlyTheseFiles({"students.csv", "OUT.DAT", "HAIRYO.DEF"}));

  // With OUT.DAT gone, HAIRYO.DEF is the only obstacle. The folder must still lack OUT.DAT
  // afterwards, which shows that one refused file holds back both.
  std::filesystem::remove("OUT.DAT");
  writeFileBytes("HAIRYO.DEF", "離す 1-01 1-02\r\n");
  Outcome keptConditions = run({"students.csv", "-o", "OUT.DAT"});
  EXPECT_EQ(keptConditions.status, 1);
  EXPECT_EQ(keptConditions.err,
            "HAIRYO.DEF は既にあります。置き換えるときは --force を付けて下さい。\n");
  EXPECT_EQ(readFileBytes("HAIRYO.DEF"), "離す 1-01 1-02\r\n");
  EXPECT_TRUE(onlyTheseFiles({"students.csv", "HAIRYO.DEF"}));

  // --force gets past the check for existing files, so it is the comparison of input and output
  // that has to stop this run.
  Outcome overInput = run({"students.csv", "-o", "students.csv", "--force"});
  EXPECT_EQ(overInput.status, 1);
  EXPECT_EQ(overInput.err, "students.csv は読み込む CSV そのものです。別の名前にして下さい。\n");
  EXPECT_EQ(readFileBytes("students.csv"), goodSheet);
}

// A teacher names the sheet in Japanese: the names come in as UTF-8 and are the files' own on
// every system.
TEST(ImportCommand, ReadsAndWritesFilesOfJapaneseNames) {
  ScopedTempDir folder;
  {
    // A path made from a u8 literal is converted from UTF-8 to the system's own form, whereas a
    // plain string would be read in the code page on Windows.
    std::ofstream sheet(std::filesystem::path(u8"名簿.csv"), std::ios::binary);
    sheet << goodSheet;
  }
  Outcome r = run({"名簿.csv", "-o", "学年.DAT"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(u8"学年.DAT")));
  // The second run meets both files of the first and has to name both in one answer.
  EXPECT_EQ(run({"名簿.csv", "-o", "学年.DAT"}).err,
            "学年.DAT は既にあります。置き換えるときは --force を付けて下さい。\n"
            "HAIRYO.DEF は既にあります。置き換えるときは --force を付けて下さい。\n");
}

TEST(ImportCommand, WritesNothingWhenAnyRowIsWrong) {
  ScopedTempDir folder;
  // The second student stands in row 3, as the heading row counts as row 1. Both its sex "3" and
  // its key "x" are wrong, and both have to be reported, not just the first.
  writeFileBytes("students.csv", "組,番,性,氏名,キー\n1,1,0,山田,50\n1,2,3,佐藤,x\n");
  Outcome r = run({"students.csv"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "students.csv の 3 行目「性」: 「3」は性別として読めません。男子は 0・男・男子・M、"
            "女子は 1・女・女子・F のどれかで書いて下さい。\n"
            "students.csv の 3 行目「キー」: 「x」は得点として読めません。数で書いて下さい。\n"
            "誤りが 2 件あったので、HARUNIWA.DAT は書きませんでした。\n");
  EXPECT_TRUE(onlyTheseFiles({"students.csv"}));

  // A file that cannot be opened ends the run before any fault is collected, so no line counting
  // the faults follows.
  Outcome missing = run({"absent.csv"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "absent.csv を開けません（No such file or directory）。\n");
}

// How the file was read, where it is not a plain CSV, is said beside what was written.
TEST(ImportCommand, SaysHowItReadTheSheet) {
  ScopedTempDir folder;
  // The title fills row 1 and the headings stand in row 2, so one row is skipped. Tabs and title
  // each give a note in err although the status is 0.
  writeFileBytes("meibo.txt",
                 "学年名簿\t\t\t\t\r\n組\t番\t性\t氏名\tキー\r\n1\t1\t0\t山田\t50\r\n");
  Outcome r = run({"meibo.txt"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "meibo.txt: タブ区切りのファイルとして読みました。\n"
            "meibo.txt: 見出しは 2 行目にあるので、その上の 1 行を読み飛ばしました。\n");
  EXPECT_EQ(r.out,
            "HARUNIWA.DAT に生徒 1 人を書きました（旧組 1、科目 0、選択科目 A 0・B 0）。\n"
            "HAIRYO.DEF に配慮の条件 0 行を書きました。\n");
}

// HAIRYO.DEF beside the data file, wherever that is written, read by the program's own reader:
// what no single cell shows is named at the cell its line comes from, and nothing is written.
TEST(ImportCommand, WritesTheConditionsBesideTheDataFileAndChecksThem) {
  ScopedTempDir folder;
  std::filesystem::create_directory("year");
  writeFileBytes("students.csv",
                 "組,番,性,氏名,キー,離す,一緒,固定,印:ピアノ\n1,1,0,山田,50,2-01,,,○\n"
                 "2,1,1,佐藤,50,,1-02,2,\n1,2,0,鈴木,50,,,,\n");
  Outcome r = run({"students.csv", "-o", "year/HARUNIWA.DAT"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Drops the first line of the summary, leaving the one that counts the conditions: one each from
  // 離す, 一緒, 固定 and 印 makes 4.
  EXPECT_EQ(r.out.substr(r.out.find('\n') + 1),
            "year/HAIRYO.DEF に配慮の条件 4 行を書きました。\n");
  std::string written = readFileBytes("year/HAIRYO.DEF");
  EXPECT_NE(
      written.find(dosText("\n離す 1-01 2-01\n一緒 2-01 1-02\n固定 2-01 2\n印 ピアノ 1-01\n")),
      std::string::npos)
      << written;

  // Each sheet is readable cell by cell and fails only in the check of the conditions. In the
  // second, 1-01 and 2-01 are to stay together but are fixed to classes 1 and 2.
  const struct {
    const char* what;
    std::string csv;
    std::string err;
  } cases[] = {
      {"kept apart and together",
       "組,番,性,氏名,キー,離す,一緒\n1,1,0,山田,50,2-01,\n2,1,1,佐藤,50,,1-01\n",
       "students.csv の 2 行目「離す」: 1-01 と 2-01 は「離す」にも「一緒」にもなっています。\n"},
      {"kept together and fixed apart",
       "組,番,性,氏名,キー,一緒,固定\n1,1,0,山田,50,2-01,1\n2,1,1,佐藤,50,,2\n",
       "students.csv の 3 行目「固定」: 2-01 は、一緒にする 1-01 (1 組に固定) と違う組に固定"
       "されています。\n"},
      {"kept apart with one class", "組,番,性,氏名,キー,離す\n1,1,0,山田,50,1-02\n1,2,1,佐藤,50,\n",
       "students.csv の 2 行目「離す」: 組が 1 つしかないので、離せません。\n"},
  };
  for (const auto& c : cases) {
    // A folder for each case, so that the year folder and files of other cases cannot disturb the
    // comparison.
    ScopedTempDir faulty;
    writeFileBytes("students.csv", c.csv);
    Outcome refused = run({"students.csv"});
    EXPECT_EQ(refused.status, 1) << c.what;
    EXPECT_EQ(refused.err, c.err + "誤りが 1 件あったので、HARUNIWA.DAT は書きませんでした。\n")
        << c.what;
    EXPECT_TRUE(onlyTheseFiles({"students.csv"})) << c.what;
  }
}

// A haruniwa at work in the folder would save over the new data file with the year group it
// loaded: the importer waits for it to end. The lock conflicts within one process as between
// two, so this test holds it in place of the program.
TEST(ImportCommand, WritesNothingWhileTheProgramHoldsTheFolder) {
  ScopedTempDir folder;
  writeFileBytes("students.csv", goodSheet);
  LockHolder holder;
  ASSERT_EQ(lockFolder(".", holder), FolderLock::taken);
  Outcome refused = run({"students.csv"});
  // Released before the checks, so that the last run of this test can take the lock itself and
  // show that the same command succeeds.
  unlockFolder();
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err.rfind("HARUNIWA.DAT のフォルダは はるのにわ が使っています（", 0), 0u)
      << refused.err;
  EXPECT_TRUE(onlyTheseFiles({"students.csv"}));
  EXPECT_EQ(run({"students.csv"}).status, 0);
}

// The importer on a disk that fills up after 100 bytes: its messages on standard error.
[[noreturn]] void importOnFullDisk() {
  // The limit stays with the process, so this function must run only in the child that EXPECT_EXIT
  // starts.
  limitFileSizesLikeAFullDisk(100);
  std::string out, err;
  int status = runImportCommand({"students.csv", "--force"}, out, err);
  std::fputs(err.c_str(), stderr);
  std::exit(status);
}

TEST(ImportCommandDeathTest, AFullDiskLeavesTheOldFileWholeAndNoTemporaryFile) {
  if (!canLimitFileSizes()) GTEST_SKIP() << "this system cannot limit file sizes";
  ScopedTempDir folder;
  writeFileBytes("students.csv", goodSheet);
  // The old file is there so that its survival can be checked; --force in the child gets past the
  // refusal it would cause. The data file fails first, so HAIRYO.DEF never appears.
  writeFileBytes("HARUNIWA.DAT", "the year group as it was\r\n");
  EXPECT_EXIT(importOnFullDisk(), ::testing::ExitedWithCode(1),
              "^HARUNIWA.DAT を書けません：ファイルが大きすぎます。\n$");
  EXPECT_EQ(readFileBytes("HARUNIWA.DAT"), "the year group as it was\r\n");
  EXPECT_TRUE(onlyTheseFiles({"students.csv", "HARUNIWA.DAT"}));
}

// Keeps the lines whose first byte is one of the markers and drops the rest, among them the "%"
// comment, which names the source file and so differs after an import. A last line without CR LF
// is still taken, as substr stops at the end.
std::vector<std::string> declarationAndStudentLines(const std::string& dataFile) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < dataFile.size()) {
    std::size_t end = dataFile.find("\r\n", start);
    std::string line = dataFile.substr(start, end - start);
    if (line.find_first_of("$#[]&^!") == 0) lines.push_back(line);
    start = end == std::string::npos ? dataFile.size() : end + 2;
  }
  return lines;
}

// The sample year group, exported as a teacher would take it to a spreadsheet and imported
// again, gives back its own lines to the byte.
TEST(ImportCommand, TheSampleComesBackFromItsExport) {
  ScopedTempDir folder;
  const std::string sample = std::string(HARUNIWA_SOURCE_DIR) + "/examples/HARUNIWA.DAT";
  std::string csv, notes;
  ASSERT_EQ(runExportCommand({sample}, csv, notes), 0) << notes;
  // The export has nothing to remark on in the sample, so a difference found below cannot be put
  // down to something it announced.
  EXPECT_EQ(notes, "");
  writeFileBytes("students.csv", csv);
  Outcome r = run({"students.csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> imported = declarationAndStudentLines(readFileBytes("HARUNIWA.DAT"));
  // Six declarations and 320 students. The count is checked first because two empty lists would
  // also compare equal.
  EXPECT_EQ(imported.size(), 6u + 320u);
  EXPECT_EQ(imported, declarationAndStudentLines(readFileBytes(sample)));
}

}  // namespace
