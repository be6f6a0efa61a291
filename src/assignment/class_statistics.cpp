#include "assignment/class_statistics.h"

std::int16_t computeClassStatistics() { return 0; }
