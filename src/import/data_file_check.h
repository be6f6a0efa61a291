// The program's own check of a data file, as haruniwa makes it at every start, with what it
// would show on the screen kept as UTF-8 lines for a message.
#pragma once

#include <string>

// True when haruniwa takes the file. Otherwise its messages, one per line, are appended to
// faults. The counts, flags and name tables of the student table are set either way.
bool passesProgramCheck(const char* path, std::string& faults);
