/*
 * Forks a child whose standard output and standard error go into separate pipes, reads both to
 * their ends and then collects the exit status. The order matters: the parent closes its own write
 * ends first, or the pipes would never report their end, and it drains before waiting, or a child
 * blocked on a full pipe would never exit.
 */
#include "support/command_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

// Reads both pipes to their ends together, so that a program filling one never waits on us.
void drain(int outFd, int errFd, std::string& out, std::string& err) {
  pollfd ends[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* texts[2] = {&out, &err};
  int open = 2;
  while (open > 0) {
    if (poll(ends, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      // Any event leads to a read, since a closed pipe may report only a hang-up, without POLLIN;
      // the read then returns 0.
      if (ends[i].fd < 0 || ends[i].revents == 0) continue;
      char buffer[4096];
      ssize_t n = read(ends[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        close(ends[i].fd);
        // poll ignores a negative descriptor, so a finished pipe can keep its place in the array.
        ends[i].fd = -1;
        --open;
      }
    }
  }
}

}  // namespace

CommandResult runCommand(const std::vector<std::string>& command,
                         const std::vector<std::string>& environment) {
  int outPipe[2];
  int errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    int nothing = open("/dev/null", O_RDONLY);
    dup2(nothing, STDIN_FILENO);
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    for (int fd : {nothing, outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
    for (const std::string& setting : environment) putenv(strdup(setting.c_str()));
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails; 127 is the shell's status for a command not found. _exit
    // leaves the parent's copied output buffers unflushed.
    _exit(127);
  }
  close(outPipe[1]);
  close(errPipe[1]);
  CommandResult result{-1, "", ""};
  drain(outPipe[0], errPipe[0], result.out, result.err);
  int raw;
  if (waitpid(child, &raw, 0) == child)
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return result;
}
