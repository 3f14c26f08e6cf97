#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace gf {

// A thread of its own that runs one job at a time while the frame loop does something else, and that the loop
// waits for before going on. The window hands it the scene's ticks while it presents the previous frame: the
// two touch nothing in common, and with a software GL the present is as long as the ticks. Everything the
// job reads or writes before Start and after Wait is seen by it and by the caller as if run in order.
class FrameWorker {
 public:
  FrameWorker();
  // Waits for the running job, if any, and ends the thread.
  ~FrameWorker();
  FrameWorker(const FrameWorker&) = delete;
  FrameWorker& operator=(const FrameWorker&) = delete;

  // Starts job on the worker; waits first for a job still running.
  void Start(std::function<void()> job);
  // Returns once no job is running. A job that threw has its exception thrown again here.
  void Wait();

 private:
  void Serve();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> job_;  // set while a job waits or runs
  std::exception_ptr failure_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the members it uses exist
};

}  // namespace gf
