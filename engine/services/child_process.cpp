#include "engine/services/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/core/log.h"

extern char** environ;

namespace gf {
namespace {

// Frees a spawn file-actions object on every path out.
class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* Get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

// Writes to a pipe whose reader may already have gone, without letting SIGPIPE end the game: the signal is
// blocked on this thread for the write and a pending one is consumed. Returns 0 or the errno of the failure.
int WriteToPipe(int fd, std::string_view bytes) {
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  int failure = 0;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      failure = errno;
      break;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  if (failure == EPIPE) {
    const timespec noWait{};
    sigtimedwait(&pipeSignal, nullptr, &noWait);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return failure;
}

}  // namespace

ChildProcesses::~ChildProcesses() { ReapFinished(); }

bool ChildProcesses::Launch(const std::vector<std::string>& argv, std::string_view input) {
  ReapFinished();
  if (argv.empty()) return false;

  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
    log::Error("Cannot start {}: no pipe: {}", argv[0], std::strerror(errno));
    return false;
  }
  // The input must fit the empty pipe in one go, so a child that never reads cannot stall the game.
  const int capacity = ::fcntl(pipeEnds[1], F_GETPIPE_SZ);
  if (capacity < 0 || input.size() > static_cast<size_t>(capacity)) {
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    log::Error("Cannot start {}: {} bytes of input do not fit its pipe", argv[0], input.size());
    return false;
  }
  SpawnActions actions;
  posix_spawn_file_actions_adddup2(actions.Get(), pipeEnds[0], STDIN_FILENO);

  std::vector<char*> arguments;
  for (const auto& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);

  pid_t child = 0;
  const int failure = posix_spawnp(&child, argv[0].c_str(), actions.Get(), nullptr, arguments.data(), environ);
  ::close(pipeEnds[0]);
  if (failure != 0) {
    ::close(pipeEnds[1]);
    log::Error("Cannot start {}: {}", argv[0], std::strerror(failure));
    return false;
  }
  children_.push_back(child);
  const int writeFailure = WriteToPipe(pipeEnds[1], input);
  ::close(pipeEnds[1]);
  if (writeFailure != 0) log::Error("Cannot hand the input to {}: {}", argv[0], std::strerror(writeFailure));
  return writeFailure == 0;
}

size_t ChildProcesses::Running() {
  ReapFinished();
  return children_.size();
}

void ChildProcesses::ReapFinished() {
  std::erase_if(children_, [](pid_t child) {
    int status = 0;
    const pid_t result = ::waitpid(child, &status, WNOHANG);
    return result == child || (result < 0 && errno == ECHILD);
  });
}

}  // namespace gf
