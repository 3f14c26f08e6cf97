/*
 * Checks how a caller and a FrameWorker share work: Start hands a job to another thread, Wait
 * blocks until it is done and rethrows what it threw, and a second Start or the destructor waits
 * for the job still running.
 */
#include "render/frame/frame_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace gf {
namespace {

TEST(FrameWorker, RunsEachJobOnItsOwnThreadWhileTheCallerGoesOn) {
  FrameWorker worker;
  // Neither order nor ranOn is atomic: the caller touches them before release is set or after Wait
  // has returned.
  std::vector<int> order;
  std::thread::id ranOn;
  std::atomic<bool> release{false};
  worker.Start([&] {
    while (!release) std::this_thread::yield();
    ranOn = std::this_thread::get_id();
    order.push_back(1);
  });
  order.push_back(0);  // the job is held until the caller lets it go, so this comes first
  release = true;
  worker.Wait();
  EXPECT_NE(ranOn, std::this_thread::get_id());
  worker.Start([&] { order.push_back(2); });
  worker.Start([&] { order.push_back(3); });  // waits for the one before
  worker.Wait();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
  worker.Wait();  // idle: returns at once
}

TEST(FrameWorker, AJobsFailureReachesTheCallerAndTheWorkerGoesOn) {
  FrameWorker worker;
  worker.Start([] { throw std::runtime_error("broken tick"); });
  EXPECT_THROW(worker.Wait(), std::runtime_error);
  bool ran = false;
  worker.Start([&] { ran = true; });
  worker.Wait();
  EXPECT_TRUE(ran);
}

TEST(FrameWorker, EndingWaitsForTheRunningJob) {
  bool finished = false;
  {
    // The inner scope runs the destructor before finished is checked.
    FrameWorker worker;
    worker.Start([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      finished = true;
    });
  }
  EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace gf
