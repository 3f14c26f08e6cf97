#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gf::test {

// The game binary of this build tree.
inline std::filesystem::path GameBinary() { return std::filesystem::path(GLOOPFALL_BINARY_DIR) / "app" / "gloopfall"; }

// The built game running as a child process (fork, then exec of the binary with the arguments as they are, no
// shell), its standard output and error appended to a log file. Destroying a process still running kills it.
// A launcher (a program by full path and its arguments, such as a tracer) runs the game in its stead.
class GameProcess {
 public:
  GameProcess(const std::vector<std::string>& args, const std::filesystem::path& log,
              const std::vector<std::string>& launcher = {}) {
    const std::string logFile = log.string();
    // Everything the child needs is made before the fork: between fork and exec only async-signal-safe calls.
    std::vector<std::string> owned = launcher;
    owned.push_back(GameBinary().string());
    owned.insert(owned.end(), args.begin(), args.end());
    const std::string binary = owned.front();
    std::vector<char*> argv;
    for (std::string& arg : owned) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      const int out = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
      if (out >= 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
      }
      ::execv(binary.c_str(), argv.data());
      ::_exit(127);
    }
  }
  ~GameProcess() {
    if (Running()) Kill();
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  bool Running() const { return pid_ > 0 && !status_; }

  // Whether the child has ended, without waiting for it.
  bool HasEnded() {
    if (Running()) Reap(WNOHANG);
    return !Running();
  }
  // Waits for the child's end; its exit code, or -1 when a signal ended it.
  int Wait() {
    if (Running()) Reap(0);
    return status_ && WIFEXITED(*status_) ? WEXITSTATUS(*status_) : -1;
  }
  // Asks the child to end with SIGTERM, as a desktop does when it logs out (SDL turns it into the window's
  // close), and waits for it; its exit code, or -1 when the signal itself ended it.
  int Terminate() {
    if (Running()) ::kill(pid_, SIGTERM);
    return Wait();
  }
  // Kills the child with SIGKILL (it can neither catch nor delay it) and waits for it; true when that signal
  // is what ended it.
  bool Kill() {
    if (!Running()) return false;
    ::kill(pid_, SIGKILL);
    Reap(0);
    return status_ && WIFSIGNALED(*status_) && WTERMSIG(*status_) == SIGKILL;
  }

 private:
  void Reap(int options) {
    int status = 0;
    const pid_t ended = ::waitpid(pid_, &status, options);
    if (ended == pid_) status_ = status;
  }

  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Runs the game to its end; its exit code (-1 when it could not run or a signal ended it).
inline int RunGame(const std::vector<std::string>& args, const std::filesystem::path& log) {
  GameProcess game(args, log);
  return game.Started() ? game.Wait() : -1;
}

}  // namespace gf::test
