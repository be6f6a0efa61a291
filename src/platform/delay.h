// The delay unit: a sleep of about 10 ms (HARUNIWA_DELAY_MS sets it; 0 in tests), never a
// busy loop.
#pragma once

void sleepDelayUnit();
