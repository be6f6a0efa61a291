/*
 * Ignores SIGPIPE for the whole process, so other pipes and sockets are affected too.
 */
#include "platform/write_all.h"

#include <signal.h>

void useStandardOutputForData() { signal(SIGPIPE, SIG_IGN); }
