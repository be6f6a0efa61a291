#include "platform/write_all.h"

#include <signal.h>

void ignoreBrokenPipe() { signal(SIGPIPE, SIG_IGN); }
