// The built Debian package, unpacked as dpkg would install it, and its programs run from
// there: what IT staff install is what the teachers get.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "console/labels.h"
#include "support/command_run.h"
#include "support/program_visit.h"
#include "support/pty_runner.h"
#include "support/temp_dir.h"

namespace {

// The tests loop with std::string as the loop variable, so that each name can be joined to a path
// with +.
const char* const programs[] = {"haruniwa", "haruniwa-import", "haruniwa-export", "haruniwa-pdf"};

// The package is unpacked once for the whole suite, and the static pointers hand the result to
// each test. Tests share that one tree, so they read and run what is in it but write elsewhere.
class DebianPackage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // With the variable unset the assertion returns before either pointer is set, and deleting a
    // null pointer does nothing.
    const char* named = std::getenv("HARUNIWA_PACKAGE");
    ASSERT_NE(named, nullptr) << "HARUNIWA_PACKAGE names the .deb to test";
    package = new std::string(named);
    unpacked = new ScopedTempDir;
    // Extracting with -x neither registers the package nor runs its install scripts, so no root
    // rights are needed.
    CommandResult extracted = runCommand({"dpkg-deb", "-x", *package, unpacked->path()});
    ASSERT_EQ(extracted.status, 0) << extracted.err;
  }
  static void TearDownTestSuite() {
    delete unpacked;
    delete package;
  }
  static std::string installed(const std::string& path) { return unpacked->path() + "/" + path; }
  static std::string field(const char* name) {
    // dpkg-deb ends the value with a newline, which is left on; exact comparisons therefore add
    // "\n".
    CommandResult shown = runCommand({"dpkg-deb", "-f", *package, name});
    EXPECT_EQ(shown.status, 0) << shown.err;
    return shown.out;
  }

  static inline std::string* package = nullptr;
  static inline ScopedTempDir* unpacked = nullptr;
};

TEST_F(DebianPackage, HoldsTheProgramsTheirPagesAndTheDocuments) {
  for (std::string program : programs) {
    struct stat info {};
    ASSERT_EQ(stat(installed("usr/bin/" + program).c_str(), &info), 0) << program;
    // The mask drops the file type bits of st_mode, leaving the permissions to compare: all may
    // read and run, only the owner may write.
    EXPECT_EQ(info.st_mode & 0777, 0755u) << program;
    for (const char* pages : {"usr/share/man/man1/", "usr/share/man/ja/man1/"})
      EXPECT_TRUE(std::filesystem::exists(installed(pages + program + ".1.gz")))
          << pages << program;
  }
  for (const char* document :
       {"usr/share/doc/haruniwa/README.md.gz", "usr/share/doc/haruniwa/copyright"})
    EXPECT_TRUE(std::filesystem::exists(installed(document))) << document;
  // The sample is kept as it is, CP932 with CR LF, ready to copy.
  EXPECT_EQ(readFileBytes(installed("usr/share/doc/haruniwa/examples/HARUNIWA.DAT")),
            readFileBytes(HARUNIWA_SOURCE_DIR "/examples/HARUNIWA.DAT"));

  // "Ver.2.06" is version 2.06 of the package.
  EXPECT_EQ(field("Version"), std::string(versionText).substr(4) + "\n");
  // Searched rather than compared whole, because the field is a list whose entries can carry
  // version bounds.
  std::string depends = field("Depends");
  EXPECT_NE(depends.find("libc6"), std::string::npos) << depends;
  // Every program but the shell script haruniwa-pdf is built: none needs Python.
  EXPECT_EQ(depends.find("python3"), std::string::npos) << depends;
  EXPECT_EQ(field("Recommends"), "texlive-lang-japanese\n");
}

TEST_F(DebianPackage, ProgramsAnswerFromWhereTheyAreInstalled) {
  for (std::string program : programs) {
    CommandResult version = runCommand({installed("usr/bin/" + program), "--version"});
    EXPECT_EQ(version.status, 0) << program << version.err;
    // The whole output is compared, so an extra line fails as surely as a wrong version.
    EXPECT_EQ(version.out, program + " " + versionText + "\n");
    CommandResult help = runCommand({installed("usr/bin/" + program), "--help"});
    EXPECT_EQ(help.status, 0) << program << help.err;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test: 0
    // when the text begins so, npos otherwise.
    EXPECT_EQ(help.out.rfind("usage: " + program, 0), 0u) << help.out;
  }
}

// As a reader of either language sees them: in a UTF-8 locale, on an 80-column terminal.
TEST_F(DebianPackage, ManualPagesFormatWithoutAWarning) {
  for (std::string program : programs) {
    for (const char* pages : {"usr/share/man/man1/", "usr/share/man/ja/man1/"}) {
      std::string page = installed(pages + program + ".1.gz");
      // With -l, man takes the path of a file instead of looking up a page by name. The
      // formatter's warnings go to standard error, which is why that must stay empty below.
      CommandResult shown =
          runCommand({"man", "--warnings", "-l", page}, {"LC_ALL=C.UTF-8", "MANWIDTH=80"});
      EXPECT_EQ(shown.status, 0) << page;
      EXPECT_EQ(shown.err, "") << page;
      std::string title = program;
      // The cast to unsigned char keeps a negative char from reaching toupper, where it is
      // undefined. "haruniwa-pdf" becomes "HARUNIWA-PDF", and the page must open with
      // "HARUNIWA-PDF(1)".
      for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_EQ(shown.out.rfind(title + "(1)", 0), 0u) << shown.out.substr(0, 200);
    }
  }
}

TEST_F(DebianPackage, TheProgramBuildsAnAssignmentOfThePackagedSample) {
  ScopedTempDir folder;
  // The relative target lands in the current folder while the program starts in folder.path(); the
  // two must be the same for the program to find its data.
  std::filesystem::copy_file(installed("usr/share/doc/haruniwa/examples/HARUNIWA.DAT"),
                             "HARUNIWA.DAT");
  PtyOptions options = inFolder(folder);
  // Naming a program also turns off the runner's pacing by /proc, so keys go out at the key
  // interval alone and the waits for text do the synchronising.
  options.program = installed("usr/bin/haruniwa");
  PtyRunner program(options);
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(buildFromTopMenu(program));
  // Up brings the highlight to [4], which ends the program. A program still running at the timeout
  // gives -1, so the check for 0 covers a hang too.
  program.sendKeys(keys({ptyUp, ptyEnter}));
  EXPECT_EQ(program.waitForExit(visitPatience), 0);
  EXPECT_TRUE(std::filesystem::exists("KOUTEN4.DAT"));
}

}  // namespace
