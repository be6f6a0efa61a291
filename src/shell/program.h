// The program from start to end; returns the exit status of a normal end.
#pragma once

int runProgram();
