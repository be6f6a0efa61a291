/*
 * Mounts a tmpfs of limited size on a fresh temporary folder, and can fill it, free it or remount
 * it read-only. If the folder or the mount cannot be made, mounted_ stays false.
 */
#include "support/small_file_system.h"

#include <stdlib.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr const char* fillerName = "/filler";

}  // namespace

SmallFileSystem::SmallFileSystem(const std::string& size) {
  std::string pattern = (std::filesystem::temp_directory_path() / "haruniwa-disk-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return;
  path_ = pattern;
  mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
}

SmallFileSystem::~SmallFileSystem() {
  // Unmounted before the folder is removed, as a mount point cannot be deleted; MNT_DETACH works
  // even while files are open.
  if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove(path_, ignored);
}

void SmallFileSystem::fill() {
  std::ofstream filler(path_ + fillerName, std::ios::binary);
  // Flushing each block brings a full disk to light at once, and the failed stream ends the loop.
  std::string block(4096, 'f');
  while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
}

void SmallFileSystem::freeSpace() { std::filesystem::remove(path_ + fillerName); }

bool SmallFileSystem::makeReadOnly(bool readOnly) {
  unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
  return mount("tmpfs", path_.c_str(), "tmpfs", flags, nullptr) == 0;
}
