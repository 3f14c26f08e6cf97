/*
 * Runs jobs one at a time on a dedicated thread, with one mutex and one condition variable
 * signalling both ways. A filled job_ means busy: Start sets it, Serve runs and clears it, and
 * Start, Wait and the destructor block until it is empty.
 */
#include "render/frame/frame_worker.h"

#include <utility>

#if defined(__linux__)
#include <pthread.h>
#endif

namespace gf {

FrameWorker::FrameWorker() : thread_([this] { Serve(); }) {}

FrameWorker::~FrameWorker() {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !job_; });
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void FrameWorker::Start(std::function<void()> job) {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !job_; });
    job_ = std::move(job);
  }
  changed_.notify_all();
}

void FrameWorker::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !job_; });
  // The exchange empties failure_, so one failure is thrown once.
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void FrameWorker::Serve() {
#if defined(__linux__)
  // Named for profilers, and so that no rule meant for the GL driver's threads catches it.
  pthread_setname_np(pthread_self(), "frame-worker");
#endif
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return stopping_ || job_; });
    if (!job_) return;
    // The job runs unlocked, while job_ stays set so that Start cannot replace it midway.
    lock.unlock();
    std::exception_ptr failure;
    try {
      job_();
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    failure_ = failure;
    job_ = nullptr;
    changed_.notify_all();
  }
}

}  // namespace gf
