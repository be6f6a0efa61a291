/*
 * Caps file sizes for this process; with SIGXFSZ ignored, a write past the cap fails instead of
 * killing it.
 */
#include <sys/resource.h>

#include <csignal>

#include "support/temp_dir.h"

void limitFileSizesLikeAFullDisk(long bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
  setrlimit(RLIMIT_FSIZE, &limit);
}

bool canLimitFileSizes() { return true; }
