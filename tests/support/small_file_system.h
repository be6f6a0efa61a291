// A small file system of its own for the tests of a full or read-only disk: a tmpfs mounted on
// a fresh folder, which needs the right to mount (the tests skip without it).
#pragma once

#include <string>

class SmallFileSystem {
 public:
  explicit SmallFileSystem(const std::string& size = "2m");
  ~SmallFileSystem();
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& path() const { return path_; }

  // Takes every free byte with a file of its own; freeSpace removes it.
  void fill();
  void freeSpace();
  // Mounted again read-only, or writable.
  bool makeReadOnly(bool readOnly);

 private:
  std::string path_;
  bool mounted_ = false;
};
