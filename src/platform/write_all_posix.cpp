#include <signal.h>

#include "platform/write_all.h"

void useStandardOutputForData() { signal(SIGPIPE, SIG_IGN); }
