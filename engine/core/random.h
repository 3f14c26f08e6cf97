#pragma once

#include <cstdint>
#include <random>

namespace gf {

// The engine's one uniform random source. Seeded from entropy unless a test or the headless runner seeds it,
// so a seeded run is reproducible.
class Random {
 public:
  Random();
  explicit Random(uint64_t seed);

  void Seed(uint64_t seed);
  // Uniform integer in [min, max); min when max <= min.
  int Range(int min, int max);
  // Uniform float in [min, max], both ends possible.
  float Range(float min, float max);
  // Uniform double in [0, 1).
  double Value();

  // The process-wide source used by the setting types' random picks, which have no place to carry one.
  static Random& Shared();

 private:
  std::mt19937_64 engine_;
};

}  // namespace gf
