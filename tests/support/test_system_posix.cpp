/*
 * Caps the size of files this process writes through RLIMIT_FSIZE. SIGXFSZ is ignored as well,
 * since its default action would kill the process before the write could return an error.
 */
#include <sys/resource.h>

#include <csignal>

#include "support/temp_dir.h"

void limitFileSizesLikeAFullDisk(long bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  // Lowers the hard limit too, which an unprivileged process cannot raise again.
  rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
  setrlimit(RLIMIT_FSIZE, &limit);
}

bool canLimitFileSizes() { return true; }

bool filesHaveUnixModes() { return true; }

bool pythonToolsRun() { return true; }

FullDiskAfter::FullDiskAfter(long bytes) {
  rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  previousLimit_ = static_cast<long>(limit.rlim_cur);
  previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit moves; the hard one stays, so the destructor may raise it back.
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  setrlimit(RLIMIT_FSIZE, &limit);
}

FullDiskAfter::~FullDiskAfter() {
  rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(previousLimit_);
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, previousHandler_);
}
