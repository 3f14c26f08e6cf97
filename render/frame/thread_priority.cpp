/*
 * Walks the process's thread list under /proc, picks threads by name prefix and raises their nice
 * values; a thread that fails a step is skipped and not counted.
 */
#include "render/frame/thread_priority.h"

#ifdef __linux__
#include <sys/resource.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>
#endif

namespace gf {

size_t LowerPriorityOfThreads(std::string_view namePrefix, int niceness) {
  size_t changed = 0;
#ifdef __linux__
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (name.substr(0, namePrefix.size()) != namePrefix) continue;
    const std::string id = task.path().filename().string();
    id_t thread = 0;
    if (std::from_chars(id.data(), id.data() + id.size(), thread).ec != std::errc()) continue;
    // -1 is also a valid nice value, so only errno, cleared first, tells a failed getpriority
    // apart.
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, thread);
    if (errno != 0 || current >= niceness) continue;
    // On Linux a thread id here addresses that one thread, not the whole process.
    if (setpriority(PRIO_PROCESS, thread, niceness) == 0) ++changed;
  }
#else
  (void)namePrefix;
  (void)niceness;
#endif
  return changed;
}

}  // namespace gf
