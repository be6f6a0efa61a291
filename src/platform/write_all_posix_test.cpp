#include "platform/write_all.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace {

void interrupt(int) {}

// A slow reader and a timer that keeps interrupting the writer: a single write would come
// back short or with EINTR, and the rest of the buffer would be lost.
TEST(WriteAll, WritesEveryByteThroughInterruptedAndShortWrites) {
  struct sigaction action {};
  action.sa_handler = interrupt;
  sigemptyset(&action.sa_mask);
  struct sigaction old {};
  sigaction(SIGALRM, &action, &old);
  itimerval every{{0, 500}, {0, 500}};
  setitimer(ITIMER_REAL, &every, nullptr);

  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  std::string sent(1 << 21, '\0');
  for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<char>(i * 7 % 251);
  std::string received;
  std::thread reader([&] {
    char buffer[1000];
    ssize_t n;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) != 0)
      if (n > 0) received.append(buffer, static_cast<std::size_t>(n));
  });
  bool written = writeAll(pipeEnds[1], sent.data(), sent.size());
  close(pipeEnds[1]);
  reader.join();
  close(pipeEnds[0]);

  itimerval off{};
  setitimer(ITIMER_REAL, &off, nullptr);
  sigaction(SIGALRM, &old, nullptr);
  EXPECT_TRUE(written);
  EXPECT_EQ(received.size(), sent.size());
  EXPECT_TRUE(received == sent);
}

TEST(WriteAll, FailsWhenTheDescriptorTakesNothing) {
  EXPECT_FALSE(writeAll(-1, "x", 1));
  EXPECT_TRUE(writeAll(-1, "", 0));
}

}  // namespace
