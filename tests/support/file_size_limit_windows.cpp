/*
 * Sets no limit here, and canLimitFileSizes says so.
 */
#include "support/temp_dir.h"

void limitFileSizesLikeAFullDisk(long) {}

bool canLimitFileSizes() { return false; }
