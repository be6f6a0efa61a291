#include "support/temp_dir.h"

// Windows has no limit of a process's file sizes, no Unix file modes and no Python at hand:
// the tests that need one of them ask first and are skipped.

void limitFileSizesLikeAFullDisk(long) {}

bool canLimitFileSizes() { return false; }

bool filesHaveUnixModes() { return false; }

bool pythonToolsRun() { return false; }

FullDiskAfter::FullDiskAfter(long) : previousLimit_(0), previousHandler_(nullptr) {}

FullDiskAfter::~FullDiskAfter() = default;
