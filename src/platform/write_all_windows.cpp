#include "platform/write_all.h"

// Windows sends no signal for a pipe whose reader has gone: the write fails with EPIPE already.
void ignoreBrokenPipe() {}
