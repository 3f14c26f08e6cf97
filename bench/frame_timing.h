#pragma once

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

namespace gf::bench {

// Mean and 99th percentile of a run of frame times, in microseconds.
struct FrameStats {
  double mean = 0;
  double p99 = 0;
};

inline FrameStats Stats(std::vector<double> microseconds) {
  std::sort(microseconds.begin(), microseconds.end());
  const double sum = std::accumulate(microseconds.begin(), microseconds.end(), 0.0);
  return {sum / static_cast<double>(microseconds.size()),
          microseconds[static_cast<size_t>(0.99 * static_cast<double>(microseconds.size() - 1))]};
}

// The wall time of one world.Frame(), in microseconds.
template <typename World>
double TimeFrame(World& world) {
  const auto start = std::chrono::steady_clock::now();
  world.Frame();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace gf::bench
