// A fresh temporary folder made the current directory for one test, removed afterwards.
#pragma once

#include <string>

class ScopedTempDir {
 public:
  ScopedTempDir();
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

// Whole-file helpers for fixtures and golden comparisons (bytes as they are on disk).
std::string readFileBytes(const std::string& name);
void writeFileBytes(const std::string& name, const std::string& bytes);
// The sample year group of examples/ as HARUNIWA.DAT in the current folder.
void copySampleYearGroup();
// From now on no file of this process grows past the limit, and a write past it fails as on
// a full disk (for death tests: the limit stays until the process ends).
void limitFileSizesLikeAFullDisk(long bytes);
// False where the system has no such limit (Windows): the tests of a full disk are skipped.
bool canLimitFileSizes();
// False where files have no owner, group and other modes (Windows).
bool filesHaveUnixModes();
// False where the Python tools cannot be run through std::system (Windows).
bool pythonToolsRun();
// While it lives, no file of this process grows past the limit and a write past it fails as
// on a full disk; afterwards the disk has room again.
class FullDiskAfter {
 public:
  explicit FullDiskAfter(long bytes);
  ~FullDiskAfter();
  FullDiskAfter(const FullDiskAfter&) = delete;
  FullDiskAfter& operator=(const FullDiskAfter&) = delete;

 private:
  long previousLimit_;
  void (*previousHandler_)(int);
};

// UTF-8 text with LF line ends as the CP932 bytes with CR LF a DOS file holds.
std::string dosText(const std::string& utf8);
