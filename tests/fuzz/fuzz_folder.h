// The folder a fuzz target writes its inputs in: made once per run in the temporary
// directory and removed, with everything written in it, when the run ends.
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

class FuzzFolder {
 public:
  // name: the start of the folder's name, a unique ending is added.
  explicit FuzzFolder(const std::string& name) {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return;
    std::string pattern = (base / (name + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~FuzzFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  FuzzFolder(const FuzzFolder&) = delete;
  FuzzFolder& operator=(const FuzzFolder&) = delete;

  // Empty when the folder could not be made.
  const std::string& path() const { return path_; }
  std::string file(const char* name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The fuzzer's bytes as the named file; false when it cannot be written.
inline bool writeFuzzInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
  FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) return false;
  std::fwrite(data, 1, size, file);
  return std::fclose(file) == 0;
}
