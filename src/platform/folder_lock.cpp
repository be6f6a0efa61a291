/*
 * Writes and parses the one-line record of a lock's holder, and formats the time it carries.
 */
#include "platform/folder_lock.h"

#include <cstdio>
#include <ctime>

std::string holderLine(const LockHolder& holder) {
  char line[512];
  std::snprintf(line, sizeof line, "%s %ld %s\n", holder.host.c_str(), holder.processId,
                holder.since.c_str());
  return line;
}

LockHolder holderOfLine(const char* text) {
  LockHolder holder;
  char host[256] = {}, day[16] = {}, time[16] = {};
  long pid = 0;
  // The time since holds a space, so it is read as two words and joined again. Fewer than four
  // fields leave the holder empty.
  if (std::sscanf(text, "%255s %ld %15s %15s", host, &pid, day, time) == 4) {
    holder.host = host;
    holder.processId = pid;
    holder.since = std::string(day) + " " + time;
  }
  return holder;
}

std::string lockTimeNow() {
  std::time_t now = std::time(nullptr);
  char since[32];
  std::strftime(since, sizeof since, "%Y-%m-%d %H:%M", std::localtime(&now));
  return since;
}
