#include "shell/simulation_menu.h"

void runSimulationMenu() {}
void runStudentDisplayMenu() {}
void runOutputMenu() {}
