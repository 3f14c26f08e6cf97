// BigValue arithmetic, comparison and display text against plain doubles (the limit) and against
// break_infinity.js, the currency library of web idle games, timed by the big-number anchor in the same run.
//
// The operand pools are the anchor's: its seeded mulberry32 generator, mantissas 1..10, 65,536 pairs walked
// cyclically, built before timing. add, sub and cmp use the add pool (exponents 0..300, gap 0..30), mul and
// div the mul pool (exponents 0..140), str the str pool (exponents 0..300). sub and div take each pair larger
// first, as the game does (a balance minus a price it covers, a sum divided by a count).
//
// Flags besides Google Benchmark's: --peer_scale=S (work of the JavaScript side, default 0.2),
// --peer_reps=N (default 5), --no_peer (skip the JavaScript side).
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include "game/economy/big_value.h"

namespace {

constexpr size_t kPool = 1 << 16;
constexpr size_t kMask = kPool - 1;

// The anchor's generator, bit for bit (JavaScript's int32 arithmetic in uint32).
class Mulberry32 {
 public:
  explicit Mulberry32(uint32_t seed) : seed_(seed) {}
  double operator()() {
    seed_ += 0x6D2B79F5u;
    uint32_t t = (seed_ ^ (seed_ >> 15)) * (1u | seed_);
    t = (t + ((t ^ (t >> 7)) * (61u | t))) ^ t;
    return static_cast<double>(t ^ (t >> 14)) / 4294967296.0;
  }

 private:
  uint32_t seed_;
};

int RandInt(Mulberry32& random, int low, int high) {
  return low + static_cast<int>(std::floor(random() * (high - low + 1)));
}

struct Operand {
  double mantissa;  // 1..10
  int exponent;
};
struct OperandPair {
  Operand a;
  Operand b;
};
enum class Order { AsDrawn, LargerFirst };

// The anchor's genPairs: the exponents first, then the two mantissas.
template <typename ExponentPair>
std::vector<OperandPair> MakePairs(uint32_t seed, ExponentPair exponents, Order order) {
  Mulberry32 random(seed);
  std::vector<OperandPair> pairs(kPool);
  for (OperandPair& pair : pairs) {
    const auto [first, second] = exponents(random);
    pair.a = {1 + 9 * random(), first};
    pair.b = {1 + 9 * random(), second};
    const bool smallerFirst =
        pair.a.exponent < pair.b.exponent || (pair.a.exponent == pair.b.exponent && pair.a.mantissa < pair.b.mantissa);
    if (order == Order::LargerFirst && smallerFirst) std::swap(pair.a, pair.b);
  }
  return pairs;
}

auto GapExponents(int low, int high) {
  return [low, high](Mulberry32& random) {
    const int first = RandInt(random, low + 30, high - 30);
    const int gap = RandInt(random, 0, 30);
    return random() < 0.5 ? std::pair{first, first + gap} : std::pair{first, first - gap};
  };
}
auto MulExponents() {
  return [](Mulberry32& random) { return std::pair{RandInt(random, 0, 140), RandInt(random, 0, 140)}; };
}
auto StrExponents() {
  return [](Mulberry32& random) { return std::pair{RandInt(random, 0, 300), 0}; };
}

gf::BigValue ToBigValue(const Operand& operand) {
  gf::BigValue value = gf::BigValue::FromFields(operand.mantissa, operand.exponent);
  value.Regenerate();
  return value;
}
double ToDouble(const Operand& operand) { return operand.mantissa * std::pow(10.0, operand.exponent); }

template <typename T>
struct Pool {
  std::vector<T> a, b;
};
template <typename T, typename Convert>
Pool<T> Build(const std::vector<OperandPair>& pairs, Convert convert) {
  Pool<T> pool;
  for (const OperandPair& pair : pairs) {
    pool.a.push_back(convert(pair.a));
    pool.b.push_back(convert(pair.b));
  }
  return pool;
}

struct Pools {
  std::vector<OperandPair> add = MakePairs(1, GapExponents(0, 300), Order::AsDrawn);
  std::vector<OperandPair> sub = MakePairs(1, GapExponents(0, 300), Order::LargerFirst);
  std::vector<OperandPair> mul = MakePairs(3, MulExponents(), Order::AsDrawn);
  std::vector<OperandPair> div = MakePairs(3, MulExponents(), Order::LargerFirst);
  std::vector<OperandPair> str = MakePairs(4, StrExponents(), Order::AsDrawn);
};
const Pools& AllPools() {
  static const Pools pools;
  return pools;
}

template <typename T>
const Pool<T>& PoolOf(const std::vector<OperandPair>& pairs) {
  static std::map<const void*, std::unique_ptr<Pool<T>>> built;
  auto& slot = built[&pairs];
  if (!slot) {
    if constexpr (std::is_same_v<T, double>)
      slot = std::make_unique<Pool<T>>(Build<T>(pairs, ToDouble));
    else
      slot = std::make_unique<Pool<T>>(Build<T>(pairs, ToBigValue));
  }
  return *slot;
}

double MantissaOf(double value) { return value; }
double MantissaOf(const gf::BigValue& value) { return value.coreValue; }

// One iteration walks the whole pool, like the anchor's loops; times are reported per operation.
template <typename T, typename Op>
void RunArithmetic(benchmark::State& state, const std::vector<OperandPair>& pairs, Op op) {
  const Pool<T>& pool = PoolOf<T>(pairs);
  // Raw pointers, so the loop never reloads the vectors after a rare out-of-line call.
  const T* a = pool.a.data();
  const T* b = pool.b.data();
  double sink = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < kPool; ++i) sink += MantissaOf(op(a[i & kMask], b[i & kMask]));
    benchmark::DoNotOptimize(sink);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPool));
}

template <typename T, typename ThreeWay>
void RunCompare(benchmark::State& state, ThreeWay threeWay) {
  const Pool<T>& pool = PoolOf<T>(AllPools().add);
  const T* a = pool.a.data();
  const T* b = pool.b.data();
  int64_t sink = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < kPool; ++i) sink += threeWay(a[i], b[i]);
    benchmark::DoNotOptimize(sink);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPool));
}

void BM_DoubleAdd(benchmark::State& state) {
  RunArithmetic<double>(state, AllPools().add, [](double a, double b) { return a + b; });
}
void BM_BigValueAdd(benchmark::State& state) {
  RunArithmetic<gf::BigValue>(state, AllPools().add,
                              [](const gf::BigValue& a, const gf::BigValue& b) { return a + b; });
}
void BM_DoubleSub(benchmark::State& state) {
  RunArithmetic<double>(state, AllPools().sub, [](double a, double b) { return a - b; });
}
void BM_BigValueSub(benchmark::State& state) {
  RunArithmetic<gf::BigValue>(state, AllPools().sub,
                              [](const gf::BigValue& a, const gf::BigValue& b) { return a - b; });
}
void BM_DoubleMul(benchmark::State& state) {
  RunArithmetic<double>(state, AllPools().mul, [](double a, double b) { return a * b; });
}
void BM_BigValueMul(benchmark::State& state) {
  RunArithmetic<gf::BigValue>(state, AllPools().mul,
                              [](const gf::BigValue& a, const gf::BigValue& b) { return a * b; });
}
void BM_DoubleDiv(benchmark::State& state) {
  RunArithmetic<double>(state, AllPools().div, [](double a, double b) { return a / b; });
}
void BM_BigValueDiv(benchmark::State& state) {
  RunArithmetic<gf::BigValue>(state, AllPools().div,
                              [](const gf::BigValue& a, const gf::BigValue& b) { return a / b; });
}
// Three-way, branch-free for both kinds. BigValue's own three-way comparison is the peer of the library's
// cmp; the two-operator form is timed as well.
void BM_DoubleCmp(benchmark::State& state) {
  RunCompare<double>(state, [](double x, double y) { return static_cast<int>(x > y) - static_cast<int>(x < y); });
}
void BM_BigValueCmp(benchmark::State& state) {
  RunCompare<gf::BigValue>(state, [](const gf::BigValue& x, const gf::BigValue& y) { return x.CompareTo(y); });
}
void BM_BigValueCmpOperators(benchmark::State& state) {
  RunCompare<gf::BigValue>(state, [](const gf::BigValue& x, const gf::BigValue& y) {
    return static_cast<int>(x > y) - static_cast<int>(x < y);
  });
}

// The double's shortest round-trip text: the cheapest honest number-to-text a display could use.
void BM_DoubleStr(benchmark::State& state) {
  const Pool<double>& pool = PoolOf<double>(AllPools().str);
  size_t sink = 0;
  std::array<char, 32> text{};
  for (auto _ : state) {
    for (size_t i = 0; i < kPool; ++i) {
      const auto result = std::to_chars(text.data(), text.data() + text.size(), pool.a[i]);
      sink += static_cast<size_t>(result.ptr - text.data());
    }
    benchmark::DoNotOptimize(sink);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPool));
}
void BM_BigValueStr(benchmark::State& state) {
  const Pool<gf::BigValue>& pool = PoolOf<gf::BigValue>(AllPools().str);
  size_t sink = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < kPool; ++i) sink += pool.a[i].ValueString().size();
    benchmark::DoNotOptimize(sink);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPool));
}

BENCHMARK(BM_DoubleAdd);
BENCHMARK(BM_BigValueAdd);
BENCHMARK(BM_DoubleSub);
BENCHMARK(BM_BigValueSub);
BENCHMARK(BM_DoubleMul);
BENCHMARK(BM_BigValueMul);
BENCHMARK(BM_DoubleDiv);
BENCHMARK(BM_BigValueDiv);
BENCHMARK(BM_DoubleCmp);
BENCHMARK(BM_BigValueCmp);
BENCHMARK(BM_BigValueCmpOperators);
BENCHMARK(BM_DoubleStr);
BENCHMARK(BM_BigValueStr);

// Our operations, the double loop each is measured against, and the break_infinity.js loop (sample name).
struct Comparison {
  const char* operation;
  const char* ours;
  const char* doubles;
  const char* peer;    // "suffix" is the anchor's game-style "1.50K" formatter, the peer of ValueString
  bool counts = true;  // toward the goal; false for rows shown for information
};
constexpr std::array kComparisons = {
    Comparison{"add", "BM_BigValueAdd", "BM_DoubleAdd", "add"},
    Comparison{"subtract", "BM_BigValueSub", "BM_DoubleSub", "sub"},
    Comparison{"multiply", "BM_BigValueMul", "BM_DoubleMul", "mul"},
    Comparison{"divide", "BM_BigValueDiv", "BM_DoubleDiv", "div"},
    Comparison{"compare", "BM_BigValueCmp", "BM_DoubleCmp", "cmp"},
    Comparison{"  as a>b a<b", "BM_BigValueCmpOperators", "BM_DoubleCmp", "cmp", false},
    Comparison{"ValueString", "BM_BigValueStr", "BM_DoubleStr", "suffix"},
};
constexpr double kPeerGoal = 5;  // every operation at least this many times faster than break_infinity.js

// Median ns per operation of each break_infinity.js loop, or the reason there are none.
struct PeerTimes {
  std::map<std::string, double> nanoseconds;
  std::string skipped;
};

double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  const size_t middle = samples.size() / 2;
  return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

PeerTimes MeasurePeer(double scale, int reps) {
  PeerTimes peer;
  const std::string command = std::string("bash '") + GLOOPFALL_SOURCE_DIR + "/bench/big_value_compare.sh' " +
                              std::to_string(scale) + " " + std::to_string(reps) + " 2>&1";
  std::fprintf(stderr, "timing break_infinity.js (scale %.2f, %d reps)...\n", scale, reps);
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) {
    peer.skipped = "could not start the comparison script";
    return peer;
  }
  std::string output;
  std::array<char, 4096> chunk{};
  while (size_t read = std::fread(chunk.data(), 1, chunk.size(), pipe.get())) output.append(chunk.data(), read);
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(start, end - start);
    start = end + 1;
    if (line.rfind("skip: ", 0) == 0) peer.skipped = line.substr(6);
    const auto parsed = nlohmann::json::parse(line, nullptr, false);
    if (parsed.is_discarded() || !parsed.contains("samples")) continue;
    for (const auto& [operation, samples] : parsed["samples"].items())
      peer.nanoseconds[operation] = Median(samples.get<std::vector<double>>());
  }
  if (peer.nanoseconds.empty() && peer.skipped.empty()) peer.skipped = "no result from the script: " + output;
  return peer;
}

// Keeps each benchmark's time per operation: the median over repetitions when there are several.
class BigValueReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type != Run::RT_Iteration && !median) continue;
      double& slot = nanosecondsPerOp_[run.run_name.str()];
      if (median || slot == 0)
        slot = run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit) / kPool;
    }
  }

  void PrintTable(const PeerTimes& peer) const {
    std::printf("\nns per operation (median of the repetitions); ratios from the same run\n");
    std::printf("%-12s %10s %10s %16s %12s %16s\n", "operation", "BigValue", "double", "BigValue/double", "break_inf",
                "break_inf/ours");
    bool allMet = true;
    for (const Comparison& row : kComparisons) {
      const double ours = Lookup(row.ours);
      const double doubles = Lookup(row.doubles);
      std::printf("%-12s %10.2f %10.2f %15.1fx", row.operation, ours, doubles, ours / doubles);
      if (auto found = peer.nanoseconds.find(row.peer); found != peer.nanoseconds.end()) {
        const double speedup = found->second / ours;
        const bool met = speedup >= kPeerGoal;
        allMet = allMet && (met || !row.counts);
        std::printf(" %12.2f %15.1fx %s\n", found->second, speedup,
                    !row.counts ? "(for information)"
                    : met       ? ""
                                : "(goal 5x MISSED)");
      } else {
        std::printf(" %12s %16s\n", "-", "-");
      }
    }
    if (!peer.skipped.empty())
      std::printf("break_infinity.js column skipped: %s\n", peer.skipped.c_str());
    else
      std::printf("goal (every operation >= %.0fx faster than break_infinity.js): %s\n", kPeerGoal,
                  allMet ? "met" : "MISSED");
  }

 private:
  double Lookup(const std::string& name) const {
    auto found = nanosecondsPerOp_.find(name);
    return found == nanosecondsPerOp_.end() ? std::nan("") : found->second;
  }
  std::map<std::string, double> nanosecondsPerOp_;
};

// Our own flags, taken out of the command line before Google Benchmark sees it.
struct PeerOptions {
  bool enabled = true;
  double scale = 0.2;
  int reps = 5;
};

// Splits our flags from Google Benchmark's, and asks for five repetitions (reporting their median, like the
// JavaScript side) unless the command line says otherwise.
std::vector<char*> TakePeerOptions(int argc, char** argv, PeerOptions& options) {
  static char repetitions[] = "--benchmark_repetitions=5";
  static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
  std::vector<char*> rest{argv[0]};
  bool repetitionsGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--no_peer") {
      options.enabled = false;
    } else if (argument.rfind("--peer_scale=", 0) == 0) {
      options.scale = std::stod(argument.substr(13));
    } else if (argument.rfind("--peer_reps=", 0) == 0) {
      options.reps = std::stoi(argument.substr(12));
    } else {
      repetitionsGiven = repetitionsGiven || argument.rfind("--benchmark_repetitions", 0) == 0;
      rest.push_back(argv[i]);
    }
  }
  if (!repetitionsGiven) {
    rest.push_back(repetitions);
    rest.push_back(aggregatesOnly);
  }
  return rest;
}

}  // namespace

int main(int argc, char** argv) {
  PeerOptions options;
  std::vector<char*> arguments = TakePeerOptions(argc, argv, options);
  int count = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;

  // The JavaScript side runs first, alone, so the two never compete for the machine.
  PeerTimes peer;
  if (options.enabled)
    peer = MeasurePeer(options.scale, options.reps);
  else
    peer.skipped = "--no_peer";

  AllPools();
  BigValueReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTable(peer);
  benchmark::Shutdown();
  return 0;
}
