// The title screen, shown once at start; any key continues.
#pragma once

void showTitle();
