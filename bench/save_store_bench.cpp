// The save store's cost over raw SQLite: one save of an int, a BigValue and a 40-shape board against a prepared
// upsert of the same bytes on the same kind of file (WAL, synchronous=NORMAL), and the load of a full save.
// Every iteration changes the data, because SQLite skips writes that store what is already there.
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/store/save_store.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/board/shape_controller.h"
#include "game/board/shape_spawner.h"
#include "game/core/game_controller.h"
#include "game/idle/currency_doubler_ui.h"
#include "game/idle/offline_earnings.h"
#include "game/persistence/big_value_save_type.h"
#include "game/persistence/golden_shape_save_type.h"
#include "game/persistence/shape_save_type.h"
#include "game/persistence/wave_settings_save_type.h"
#include "game/shop/gem_counter.h"
#include "game/shop/shop_controller.h"
#include "game/shop/shop_item.h"
#include "game/themes/theme_controller.h"
#include "game/tutorial/tutorial_controller.h"
#include "ratio_reporter.h"

namespace {

using namespace gf;

// Feeds the 484-byte argument of BM_RawUpsert (4 + 40 * 12), whose name kRatios spells out as
// "BM_RawUpsert/484". Change one and the other must follow, or Finalize finds no baseline and
// leaves the board's ratio out.
constexpr int kBoardSize = 40;
constexpr int kRanks = 30;
constexpr const char* kThemes[] = {"Default", "Candy", "Neon", "Forest", "Ocean"};

// Owns a fresh directory for one benchmark run and deletes it with its contents at the end. The
// benchmarks declare it before their store or table, so it is destroyed after them, when the
// database is already closed.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp overwrites the six X characters in place, so the pattern has to live in a writable,
    // null-terminated string.
    std::string pattern = (std::filesystem::temp_directory_path() / "gloopfall-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The baseline: the store's table in a file opened the same way, written with one prepared upsert.
class RawTable {
 public:
  explicit RawTable(const std::filesystem::path& file) {
    sqlite3_open_v2(file.c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(database_,
                 "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                 "CREATE TABLE entries(key TEXT PRIMARY KEY, type TEXT NOT NULL, value BLOB NOT NULL)",
                 nullptr, nullptr, nullptr);
    // The first upsert of a key inserts a row and later ones rewrite it in place; "excluded" names
    // the row the INSERT tried to add. The persistent flag tells SQLite that the statement will be
    // kept and reused.
    sqlite3_prepare_v3(database_,
                       "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    sqlite3_prepare_v3(database_, "SELECT type, value FROM entries WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                       &select_, nullptr);
  }
  ~RawTable() {
    // Statements go before the connection: sqlite3_close_v2 keeps a connection half alive until
    // its last statement is finalized.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(select_);
    sqlite3_close_v2(database_);
  }

  // Returns true only when the row was written. SQLITE_STATIC makes SQLite read the caller's
  // memory without copying it, so key, type and bytes must stay unchanged until the step is done.
  // The pointers remain bound after the reset, which is harmless only because each call binds all
  // three again before stepping.
  bool Upsert(const std::string& key, const char* type, const Bytes& bytes) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, type, -1, SQLITE_STATIC);
    sqlite3_bind_blob(upsert_, 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
    // With no transaction open, this one step also commits, so an iteration pays for a whole
    // commit and not just for the row change.
    const bool done = sqlite3_step(upsert_) == SQLITE_DONE;
    sqlite3_reset(upsert_);
    return done;
  }

  // Returns the length of the stored value in bytes, or 0 when the key has no row. Column 1 is the
  // value, since the query selects type first.
  size_t Select(const std::string& key) {
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    size_t size = 0;
    if (sqlite3_step(select_) == SQLITE_ROW) size = static_cast<size_t>(sqlite3_column_bytes(select_, 1));
    // The length has to be read before this reset, which discards the current row and ends the
    // read.
    sqlite3_reset(select_);
    return size;
  }

 private:
  sqlite3* database_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
};

std::vector<ShapeSaveObject> Board(int32_t rank) {
  std::vector<ShapeSaveObject> board;
  // Lays the shapes out in rows of eight: shape 0 is at (0, 0), shape 8 at (0, 1) and shape 39 at
  // (7, 4).
  for (int i = 0; i < kBoardSize; ++i) board.push_back({{static_cast<float>(i % 8), static_cast<float>(i / 8)}, rank});
  return board;
}

void BM_RawUpsert(benchmark::State& state) {
  TempFolder temp;
  RawTable raw(temp.Path() / "raw.db");
  Bytes bytes(static_cast<size_t>(state.range(0)));
  const std::string key = "score";
  uint32_t change = 0;
  for (auto _ : state) {
    ++change;
    // Spreads the counter over the first four bytes, lowest byte first: change 258 gives 2, 1, 0,
    // 0. Two consecutive writes therefore differ, and the size check keeps a shorter buffer from
    // being overrun.
    for (size_t i = 0; i < 4 && i < bytes.size(); ++i) bytes[i] = static_cast<std::byte>(change >> (8 * i));
    // Marks the run as failed; MedianRatioReporter then keeps its time out of the ratios.
    if (!raw.Upsert(key, "BigValue", bytes)) state.SkipWithError("raw upsert failed");
  }
}
// Each size becomes a suffix of the benchmark's name ("/4", "/24", "/484"), by which kRatios pairs
// it with the save of an int, a BigValue or the board.
BENCHMARK(BM_RawUpsert)->Arg(4)->Arg(24)->Arg(4 + kBoardSize * 12);

void BM_SaveInt(benchmark::State& state) {
  TempFolder temp;
  SaveStore store(temp.Path());
  int32_t wave = 0;
  for (auto _ : state) {
    if (!store.SaveInt(BallWaveSpawner::SAVEKEY_WAVE, ++wave)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveInt);

void BM_SaveBigValue(benchmark::State& state) {
  TempFolder temp;
  SaveStore store(temp.Path());
  int64_t step = 0;
  for (auto _ : state) {
    ++step;
    // Step 1 gives the fields 1.001 and 3, step 7 gives 1.007 and 0. The second field changes at
    // every step, and the pair repeats only after 999 * 7 = 6993 steps, so no save equals the one
    // before it.
    const BigValue score = BigValue::FromFields(1 + static_cast<double>(step % 999) / 1000, 3 * (step % 7));
    if (!store.Save<BigValueSaveType>(GameController::SAVEKEY_SCORE, score)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveBigValue);

void BM_SaveBoard(benchmark::State& state) {
  TempFolder temp;
  SaveStore store(temp.Path());
  std::vector<ShapeSaveObject> board = Board(0);
  int32_t rank = 0;
  for (auto _ : state) {
    ++rank;
    // The board is built once outside the loop; changing the rank of all 40 shapes is timed along
    // with the save, but is small beside a database write.
    for (auto& shape : board) shape.Rank = rank;
    if (!store.SaveArray<ShapeSaveType>(ShapeController::SAVEKEY_SHAPES, board)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveBoard);

// A save in which every key of the catalogue is present, with 30 shop ranks and five themes.
void WriteFullSave(SaveStore& store) {
  // A fixed moment instead of the clock keeps the date entries the same from run to run.
  const DateTime now = DateTime::Utc(638'400'000'000'000'000);
  store.Save<BigValueSaveType>(GameController::SAVEKEY_SCORE, BigValue::FromFields(12.5, 9));
  store.SaveBool(GameController::SAVEKEY_FIRSTRUN, true);
  store.SaveDateTime(GameController::SAVEKEY_LOGIN, now);
  store.SaveBool(GameController::SAVEKEY_TUTORIAL, true);
  store.SaveInt(TutorialController::SAVEKEY_TUTORIAL_FRAME, 3);
  store.SaveInt(BallWaveSpawner::SAVEKEY_WAVE, 57);
  store.Save<WaveSettingsSaveType>(BallWaveSpawner::SAVEKEY_WAVE_SETTINGS, {9, 1.2f, 1, 0.4f, 3, 20});
  store.SaveLong(BallWaveSpawner::SAVEKEY_WAVE_SCORE_THRESHOLD, 1'234'567'890);
  store.SaveArray<ShapeSaveType>(ShapeController::SAVEKEY_SHAPES, Board(5));
  const GoldenShapeSaveObject golden[] = {{{1, 1}}, {{4, 2}}, {{6, 3}}};
  store.SaveArray<GoldenShapeSaveType>(ShapeController::SAVEKEY_GOLDEN_SHAPES, golden);
  store.SaveInt(ShapeController::SAVEKEY_HIGHEST_RANK, kRanks - 1);
  // Writes two keys per rank, 60 in all. LoadFullSave walks the same range, so both loops must
  // keep using kRanks.
  for (int rank = 0; rank < kRanks; ++rank) {
    store.SaveInt(ShopItem::SpawnedShapeCountKey(rank), 10 + rank);
    store.SaveBool(ShopController::UnlockAnimPlayedKey(rank), true);
  }
  store.SaveInt(ShapeSpawner::SAVEKEY_SHAPES_BOUGHT, 4);
  store.SaveBool(ShopController::SAVEKEY_SHOP_OPENED, true);
  store.SaveDateTime(ShopController::SAVEKEY_MASS_DISCOUNT_END, now);
  store.SaveDateTime(ShopController::SAVEKEY_FREE_SHAPE_COOLDOWN, now);
  store.SaveInt(GemCounter::SAVEKEY_GEMS, 145);
  store.SaveString(ThemeController::SAVEKEY_CURRENT_THEME, "Neon");
  for (const char* theme : kThemes) store.SaveBool(ThemeController::ThemeUnlockedKey(theme), true);
  store.SaveDateTime(OfflineEarnings::SAVEKEY_IDLE_EARNING_START, now);
  store.SaveFloat(CurrencyDoublerUI::SAVEKEY_BOOST_TIME_REMAINING, 95.5f);
  store.SaveDateTime(CurrencyDoublerUI::SAVEKEY_BOOST_TIME_STARTED, now);
}

// Reads every key the way the game does: existence first, then the typed load. Returns how many were found.
int LoadFullSave(const SaveStore& store) {
  int found = 0;
  // Adds one per key, whatever the type of its value. A full save gives 11 + 60 + 6 + 5 + 3 = 85,
  // and a key added to WriteFullSave needs a count here too.
  auto count = [&found](bool present) { found += present ? 1 : 0; };
  auto has = [&store](std::string_view key) { return store.HasKey(key); };
  // The && skips the load when the key is absent. The load spells the key as a literal, which has
  // to equal SAVEKEY_SCORE for this entry to count.
  count(has(GameController::SAVEKEY_SCORE) && store.Load<BigValueSaveType>("score").has_value());
  // Presence alone is counted here, as for the shop-opened flag, the unlock animations and the
  // themes; their stored values are not read.
  count(has(GameController::SAVEKEY_FIRSTRUN));
  // Goes straight to the load, without an existence query; an empty result means the key is
  // missing.
  count(store.LoadDateTime(GameController::SAVEKEY_LOGIN).has_value());
  count(has(GameController::SAVEKEY_TUTORIAL) && store.LoadBool(GameController::SAVEKEY_TUTORIAL));
  count(has(TutorialController::SAVEKEY_TUTORIAL_FRAME) && store.LoadInt(TutorialController::SAVEKEY_TUTORIAL_FRAME));
  count(has(BallWaveSpawner::SAVEKEY_WAVE) && store.LoadInt(BallWaveSpawner::SAVEKEY_WAVE));
  count(has(BallWaveSpawner::SAVEKEY_WAVE_SETTINGS) &&
        store.Load<WaveSettingsSaveType>(BallWaveSpawner::SAVEKEY_WAVE_SETTINGS));
  count(has(BallWaveSpawner::SAVEKEY_WAVE_SCORE_THRESHOLD) &&
        store.LoadLong(BallWaveSpawner::SAVEKEY_WAVE_SCORE_THRESHOLD));
  count(has(ShapeController::SAVEKEY_SHAPES) && store.LoadArray<ShapeSaveType>(ShapeController::SAVEKEY_SHAPES));
  count(has(ShapeController::SAVEKEY_GOLDEN_SHAPES) &&
        store.LoadArray<GoldenShapeSaveType>(ShapeController::SAVEKEY_GOLDEN_SHAPES));
  count(has(ShapeController::SAVEKEY_HIGHEST_RANK) && store.LoadInt(ShapeController::SAVEKEY_HIGHEST_RANK));
  for (int rank = 0; rank < kRanks; ++rank) {
    // Built once and used for both calls, though building it is still part of the measured time.
    const std::string countKey = ShopItem::SpawnedShapeCountKey(rank);
    count(has(countKey) && store.LoadInt(countKey));
    count(has(ShopController::UnlockAnimPlayedKey(rank)));
  }
  count(has(ShapeSpawner::SAVEKEY_SHAPES_BOUGHT) && store.LoadInt(ShapeSpawner::SAVEKEY_SHAPES_BOUGHT));
  count(has(ShopController::SAVEKEY_SHOP_OPENED));
  count(has(ShopController::SAVEKEY_MASS_DISCOUNT_END) &&
        store.LoadDateTime(ShopController::SAVEKEY_MASS_DISCOUNT_END));
  count(has(ShopController::SAVEKEY_FREE_SHAPE_COOLDOWN) &&
        store.LoadDateTime(ShopController::SAVEKEY_FREE_SHAPE_COOLDOWN));
  count(has(GemCounter::SAVEKEY_GEMS) && store.LoadInt(GemCounter::SAVEKEY_GEMS));
  count(has(ThemeController::SAVEKEY_CURRENT_THEME) && store.LoadString(ThemeController::SAVEKEY_CURRENT_THEME));
  for (const char* theme : kThemes) count(has(ThemeController::ThemeUnlockedKey(theme)));
  count(has(OfflineEarnings::SAVEKEY_IDLE_EARNING_START) &&
        store.LoadDateTime(OfflineEarnings::SAVEKEY_IDLE_EARNING_START));
  count(has(CurrencyDoublerUI::SAVEKEY_BOOST_TIME_REMAINING) &&
        store.LoadFloat(CurrencyDoublerUI::SAVEKEY_BOOST_TIME_REMAINING));
  count(has(CurrencyDoublerUI::SAVEKEY_BOOST_TIME_STARTED) &&
        store.LoadDateTime(CurrencyDoublerUI::SAVEKEY_BOOST_TIME_STARTED));
  return found;
}

void BM_LoadFullSave(benchmark::State& state) {
  TempFolder temp;
  {
    // The inner scope closes the writer before the store under test opens the same folder.
    SaveStore writer(temp.Path());
    WriteFullSave(writer);
  }
  const SaveStore store(temp.Path());
  // Taken from the store's own key list, so a key that is written but never counted by
  // LoadFullSave fails the benchmark instead of quietly making it cheaper.
  const int expected = static_cast<int>(store.Keys().size());
  for (auto _ : state) {
    const int found = LoadFullSave(store);
    if (found != expected) state.SkipWithError("a key of the full save was not found");
    benchmark::DoNotOptimize(found);
  }
  state.counters["keys"] = expected;
}
BENCHMARK(BM_LoadFullSave)->Unit(benchmark::kMicrosecond);

// The same keys selected once each with one raw prepared statement (no existence query, no decoding).
void BM_RawSelectFullSave(benchmark::State& state) {
  TempFolder temp;
  std::vector<std::string> keys;
  {
    SaveStore writer(temp.Path());
    WriteFullSave(writer);
    // The names are fetched before the timed loop and outlive the writer, so listing them costs
    // the baseline nothing.
    keys = writer.Keys();
  }
  // Opens the file the store has just written, so both sides of the ratio read the same rows.
  RawTable raw(temp.Path() / "save.db");
  for (auto _ : state) {
    size_t bytes = 0;
    for (const std::string& key : keys) bytes += raw.Select(key);
    benchmark::DoNotOptimize(bytes);
  }
}
// The unit must match that of BM_LoadFullSave: the reporter divides times already scaled to each
// benchmark's unit, so microseconds over nanoseconds would be off by a thousand.
BENCHMARK(BM_RawSelectFullSave)->Unit(benchmark::kMicrosecond);

// Opening the store at start-up (integrity check, schema check) before the full load.
void BM_OpenAndLoadFullSave(benchmark::State& state) {
  TempFolder temp;
  {
    SaveStore writer(temp.Path());
    WriteFullSave(writer);
  }
  for (auto _ : state) {
    // Built and destroyed inside the loop, so closing the store is timed as well as opening it.
    const SaveStore store(temp.Path());
    benchmark::DoNotOptimize(LoadFullSave(store));
  }
}
BENCHMARK(BM_OpenAndLoadFullSave)->Unit(benchmark::kMicrosecond);

// The initialisers call Compare before main runs, which puts the pairs in place for Finalize.
// Names must match the reported ones exactly, argument suffix included.
const int kRatios[] = {
    gf::bench::RatioReporter::Compare("BM_SaveInt", "BM_RawUpsert/4", 1.5),
    gf::bench::RatioReporter::Compare("BM_SaveBigValue", "BM_RawUpsert/24", 1.5),
    gf::bench::RatioReporter::Compare("BM_SaveBoard", "BM_RawUpsert/484", 1.5),
    gf::bench::RatioReporter::Compare("BM_LoadFullSave", "BM_RawSelectFullSave"),
};

// A write costs tens of microseconds of system calls, so a busy machine moves single runs by half their time.
// This program therefore repeats every benchmark, interleaved at random with the others, and takes the ratios of
// the medians.
class MedianRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        // run_name leaves out the "_median" suffix, so the key equals the name given to Compare.
        medians_[run.run_name.str()] = run.GetAdjustedRealTime();
      } else if (run.run_type == Run::RT_Iteration) {
        // Without aggregates each repetition lands here, and a later one replaces the earlier.
        singles_[run.run_name.str()] = run.GetAdjustedRealTime();
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    // One source serves the whole table: as soon as a single median exists, single times are not
    // used for any pair.
    const auto& times = medians_.empty() ? singles_ : medians_;
    std::printf("\nRatios (subject / baseline, %s of the same run):\n", medians_.empty() ? "times" : "medians");
    for (const auto& pair : gf::bench::RatioReporter::Pairs()) {
      auto subject = times.find(pair.subject);
      auto baseline = times.find(pair.baseline);
      // Skips pairs with a side that did not run, for example because of a benchmark filter, and
      // avoids dividing by zero.
      if (subject == times.end() || baseline == times.end() || baseline->second <= 0) continue;
      const double ratio = subject->second / baseline->second;
      std::printf("  %-24s / %-24s = %6.3f", pair.subject.c_str(), pair.baseline.c_str(), ratio);
      // With a goal of 1.5, 30 over 20 microseconds gives 1.500 and is met; 31 over 20 gives 1.550
      // and is missed. A goal of 0 or less prints the ratio alone.
      if (pair.goal > 0) std::printf("   (goal <= %.2f: %s)", pair.goal, ratio <= pair.goal ? "met" : "MISSED");
      std::printf("\n");
    }
  }

 private:
  std::map<std::string, double> medians_;
  std::map<std::string, double> singles_;
};

}  // namespace

int main(int argc, char** argv) {
  // Defaults first, so options given on the command line win.
  std::vector<char*> arguments = {argv[0]};
  // These strings must be named, writable and left alone until the flags are parsed, because the
  // argument list holds pointers into them.
  std::string repetitions = "--benchmark_repetitions=5";
  std::string interleaving = "--benchmark_enable_random_interleaving=true";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  arguments.insert(arguments.end(), {repetitions.data(), interleaving.data(), aggregates.data()});
  // The library keeps the last value of a repeated flag. Passing --benchmark_repetitions=1, for
  // instance, leaves no medians, and the ratios then come from single times.
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  // Initialize has removed the flags it knows and lowered count, so anything left besides the
  // program name is a mistyped option and ends the program with 1.
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  MedianRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
