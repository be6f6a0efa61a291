// The simulation menu with its student-display and output submenus.
#pragma once

void runSimulationMenu();
void runStudentDisplayMenu();
void runOutputMenu();
