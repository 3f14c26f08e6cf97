#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace gf {

// Starts helper programs (a browser opener, a clipboard tool) without a shell: each argument reaches the program
// as it stands, so no text can turn into a command. Children that have finished are reaped at the next launch
// and at destruction; the game never waits for one.
class ChildProcesses {
 public:
  ChildProcesses() = default;
  ~ChildProcesses();
  ChildProcesses(const ChildProcesses&) = delete;
  ChildProcesses& operator=(const ChildProcesses&) = delete;

  // Runs argv[0] (looked up on PATH) with the arguments, its standard input fed with `input` and then closed.
  // The input must fit an empty pipe (64 KiB on Linux), so a child that never reads cannot stall the game.
  // Returns false (logged) when the program cannot be started or the input cannot be handed over.
  bool Launch(const std::vector<std::string>& argv, std::string_view input = {});

  // Children started and not yet seen to finish.
  size_t Running();

 private:
  void ReapFinished();

  std::vector<pid_t> children_;
};

}  // namespace gf
