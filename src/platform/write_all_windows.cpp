#include "platform/write_all.h"

#include <fcntl.h>
#include <io.h>

// Windows sends no signal for a pipe whose reader has gone, but writes standard output in text
// mode, where every line feed would gain a carriage return.
void useStandardOutputForData() { _setmode(1, _O_BINARY); }
