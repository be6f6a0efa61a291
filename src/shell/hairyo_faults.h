// The faults of HAIRYO.DEF listed line by line at the start of a simulation-menu visit, a page
// at a time, each page until a key.
#pragma once

#include <vector>

#include "assignment/hairyo_file.h"

void listHairyoFaults(const std::vector<HairyoFault>& faults);
