/*
 * Gives a test its own working folder and plain byte access to files. The constructor changes the
 * current directory of the whole process, so relative names given to the file helpers land in the
 * new folder until the destructor goes back. Lifetimes must therefore nest, since an object
 * returns to the directory it found.
 */
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "platform/text_encoding.h"

ScopedTempDir::ScopedTempDir() {
  previous_ = std::filesystem::current_path().string();
  // A name no other test process has: create_directory is false for one that exists.
  std::random_device seed;
  std::mt19937 draw(seed());
  for (int attempt = 0; path_.empty(); ++attempt) {
    if (attempt == 100) throw std::runtime_error("no temporary folder could be made");
    auto candidate = std::filesystem::temp_directory_path() /
                     ("haruniwa-test-" + std::to_string(draw() % 100000000));
    if (std::filesystem::create_directory(candidate)) path_ = candidate.string();
  }
  std::filesystem::current_path(path_);
}

ScopedTempDir::~ScopedTempDir() {
  // Leaves the folder before deleting it, as some systems refuse to remove a current directory.
  // The error codes keep a failed cleanup from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string readFileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFileBytes(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void copySampleYearGroup() {
  std::filesystem::copy_file(std::string(HARUNIWA_SOURCE_DIR) + "/examples/HARUNIWA.DAT",
                             "HARUNIWA.DAT");
}

std::string dosText(const std::string& utf8) {
  std::string cp932 = utf8ToCp932(utf8);
  std::string out;
  for (char c : cp932) {
    // Looking at single bytes is enough, because 0A is never the second byte of a CP932 character:
    // "A\nB" becomes 41 0D 0A 42.
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}
