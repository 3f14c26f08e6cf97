#pragma once

// Prints each benchmark's time as a ratio against a baseline measured in the same run: absolute times drift on
// shared machines, ratios much less. Use GLOOPFALL_BENCH_MAIN() instead of BENCHMARK_MAIN() and declare pairs
// with RatioReporter::Compare.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace gf::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  struct Pair {
    std::string subject;
    std::string baseline;
    double goal;  // the largest acceptable ratio; 0 for none
  };

  static std::vector<Pair>& Pairs() {
    static std::vector<Pair> pairs;
    return pairs;
  }
  // Registers "subject / baseline" (full benchmark names, e.g. "BM_Frame/10000") to print after the run.
  static int Compare(std::string subject, std::string baseline, double goal = 0) {
    Pairs().push_back({std::move(subject), std::move(baseline), goal});
    return 0;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nRatios (subject / baseline, same run):\n");
    for (const Pair& pair : Pairs()) {
      auto subject = times_.find(pair.subject);
      auto baseline = times_.find(pair.baseline);
      if (subject == times_.end() || baseline == times_.end() || baseline->second <= 0) continue;
      const double ratio = subject->second / baseline->second;
      std::printf("  %-48s / %-40s = %7.3f", pair.subject.c_str(), pair.baseline.c_str(), ratio);
      if (pair.goal > 0) std::printf("   (goal <= %.2f: %s)", pair.goal, ratio <= pair.goal ? "met" : "MISSED");
      std::printf("\n");
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace gf::bench

#define GLOOPFALL_BENCH_MAIN()                                          \
  int main(int argc, char** argv) {                                     \
    ::benchmark::Initialize(&argc, argv);                               \
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
    ::gf::bench::RatioReporter reporter;                                \
    ::benchmark::RunSpecifiedBenchmarks(&reporter);                     \
    ::benchmark::Shutdown();                                            \
    return 0;                                                           \
  }
