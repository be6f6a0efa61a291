// Search for students by conditions and step their new classes.
#pragma once

void runSearchAndCorrection();
