/*
 * Starts named threads and checks that LowerPriorityOfThreads changes the nice value of those
 * whose name begins with the prefix, and returns how many it changed. A higher nice value means a
 * lower priority.
 */
#include "render/frame/thread_priority.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace gf {
namespace {

// A named thread that reports its own nice value once told to finish.
class NamedWorker {
 public:
  explicit NamedWorker(const char* name) {
    // Started in the body, not the initialiser list, so the flags declared after thread_ exist
    // before the thread uses them. Waiting for ready_ ensures the name is set before a test
    // searches for it.
    thread_ = std::thread([this, name] {
      pthread_setname_np(pthread_self(), name);
      ready_ = true;
      while (!done_) std::this_thread::yield();
      nice_ = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    });
    while (!ready_) std::this_thread::yield();
  }
  // Must be called once per worker: destroying a thread that was not joined ends the program.
  int FinishAndReadNice() {
    done_ = true;
    thread_.join();
    return nice_;
  }

 private:
  std::thread thread_;
  std::atomic<bool> ready_{false};
  std::atomic<bool> done_{false};
  int nice_ = 0;
};

TEST(ThreadPriority, OnlyThreadsWithTheNameAreLoweredAndNeverRaised) {
  const int own = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  NamedWorker first("gfprio-a");
  NamedWorker second("gfprio-b");
  NamedWorker other("gfother");
  EXPECT_EQ(LowerPriorityOfThreads("gfprio-", own + 3), 2u);
  EXPECT_EQ(LowerPriorityOfThreads("gfprio-", own + 1), 0u);  // already nicer: left as it is
  EXPECT_EQ(first.FinishAndReadNice(), own + 3);
  EXPECT_EQ(second.FinishAndReadNice(), own + 3);
  EXPECT_EQ(other.FinishAndReadNice(), own);
  EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), own);
}

}  // namespace
}  // namespace gf
