// The built game started on saves holding damaged or out-of-range values: each starts in bounded time without a
// crash, logs the key, plays on from the default, and leaves the raw row in the save's damaged table.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/store/byte_writer.h"
#include "engine/store/store_test_support.h"
#include "support/game_process.h"
#include "support/prepared_save.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

// One row to plant in the save's entries table. Key, type and bytes go into its three columns just
// as they stand, so type is the tag stored with the value and need not be the one the game looks
// for. The name becomes the test's suffix, so it has to be unique.
struct DamagedCase {
  std::string name;
  std::string key;
  std::string type;
  Bytes bytes;
};

Bytes Doubles(double first, double second, int64_t exponent) {
  ByteWriter writer;
  writer.WriteDouble(first);
  writer.WriteDouble(second);
  writer.WriteInt64(exponent);
  return writer.Take();
}

Bytes Int(int32_t value) {
  ByteWriter writer;
  writer.WriteInt32(value);
  return writer.Take();
}

Bytes Float(float value) {
  ByteWriter writer;
  writer.WriteFloat(value);
  return writer.Take();
}

// Only the health and the first float vary. The other four stay at 1, 1, 1 and 0, so in Wave(2,
// 1e30f) the scale is the one extreme field.
Bytes Wave(int32_t health, float scale) {
  ByteWriter writer;
  writer.WriteInt32(health);
  for (float field : {scale, 1.f, 1.f, 1.f, 0.f}) writer.WriteFloat(field);
  return writer.Take();
}

// Two upper-case digits a byte, leading zero kept, to match what SQLite's hex() returns: the bytes
// 0, 0, 0 give 000000 and the character '3' gives 33.
std::string Hex(const Bytes& bytes) {
  std::string text;
  for (std::byte b : bytes) text += fmt::format("{:02X}", static_cast<unsigned>(b));
  return text;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class DamagedSave : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedSave, StartsFromTheDefaultAndKeepsTheRawRowAside) {
  const DamagedCase& damaged = GetParam();
  test::TempFolder work;
  const std::filesystem::path folder = work / "saves";
  test::PrepareSave(folder, 3);
  {
    // The block ends this handle's life before the game starts, so the test is not holding the
    // database while the child process uses it.
    test::RawDatabase raw(folder / "save.db");
    sqlite3_stmt* statement = nullptr;
    // If this fails, statement stays null and sqlite3_step answers with an error code, so the
    // assertion on SQLITE_DONE covers both calls. OR REPLACE lets the row take the place of one
    // already saved under that key.
    sqlite3_prepare_v2(raw.Handle(), "INSERT OR REPLACE INTO entries VALUES(?1, ?2, ?3)", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, damaged.key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, damaged.type.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_blob(statement, 3, damaged.bytes.data(), static_cast<int>(damaged.bytes.size()), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_DONE);
    sqlite3_finalize(statement);
  }
  const std::filesystem::path report = work / "report.json";
  const std::filesystem::path log = work / "game.log";
  ASSERT_EQ(test::RunGame({"--headless", "--seconds", "5", "--seed", "3", "--save-dir", folder.string(), "--report",
                           report.string(), "--clock-start", "2026-03-01T12:00:00Z"},
                          log),
            0)
      << ReadText(log);
  // The quotes are part of the search, so a log that names only "waveSettings" does not pass for
  // the key wave.
  EXPECT_NE(ReadText(log).find("\"" + damaged.key + "\""), std::string::npos) << "the log names the key";
  // With exceptions off, a missing or broken report parses to a discarded value, which is no
  // object, so the test stops at the next line.
  const nlohmann::json state = nlohmann::json::parse(ReadText(report), nullptr, false);
  ASSERT_TRUE(state.is_object());
  // These ranges are what several planted values would break if the game played on from them: wave
  // 0, a NaN or infinite balance, -5 gems.
  EXPECT_GE(state.at("wave").get<int>(), 1);
  EXPECT_TRUE(std::isfinite(state.at("score").at("coreValue").get<double>()));
  EXPECT_GE(state.at("gems").get<int>(), 0);
  const test::RawDatabase raw(folder / "save.db");
  // Comparing whole vectors also demands exactly one row for the key. The case WaveOfAnotherType
  // expects the single text "string 33".
  EXPECT_EQ(raw.Column(("SELECT type || ' ' || hex(value) FROM damaged WHERE key = '" + damaged.key + "'").c_str()),
            std::vector<std::string>{damaged.type + " " + Hex(damaged.bytes)});
  EXPECT_EQ(raw.Column(("SELECT count(*) FROM damaged WHERE key = '" + damaged.key +
                        "' AND reason <> '' AND time "
                        "LIKE '____-__-__T%Z'")
                           .c_str()),
            std::vector<std::string>{"1"});
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

// The rows are wrong in different ways: an impossible or extreme value under a fitting type, too
// few bytes, or another type's tag. Two sit at the edge of int32_t: 2147483647 has no room for one
// more, 2147483646 for just one.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedSave,
    ::testing::Values(DamagedCase{"NaNBalance", "score", "BigValue", Doubles(kNaN, kNaN, 0)},
                      DamagedCase{"InfiniteBalance", "score", "BigValue", Doubles(kInfinity, kInfinity, 0)},
                      DamagedCase{"NegativeBalance", "score", "BigValue", Doubles(-5, -5, 0)},
                      DamagedCase{"TruncatedBalance", "score", "BigValue", test::BytesOf({0, 0, 0})},
                      DamagedCase{"WaveAtTheIntegerLimit", "wave", "int", Int(std::numeric_limits<int32_t>::max())},
                      DamagedCase{"WaveZero", "wave", "int", Int(0)},
                      DamagedCase{"WaveOfAnotherType", "wave", "string", test::BytesOf({'3'})},
                      DamagedCase{"HugeBallScale", "waveSettings", "WaveSettings", Wave(2, 1e30f)},
                      DamagedCase{"PurchaseCountNearTheLimit", "SpawnedShapeCount_Rank0", "int",
                                  Int(std::numeric_limits<int32_t>::max() - 1)},
                      DamagedCase{"NegativeGems", "currentGems", "int", Int(-5)},
                      DamagedCase{"NaNBoostTimeLeft", "boostTimeRemaining", "float", Float(std::nanf(""))},
                      DamagedCase{"EndlessBoostTimeLeft", "boostTimeRemaining", "float",
                                  Float(std::numeric_limits<float>::infinity())},
                      DamagedCase{"BoostStartOfAnotherType", "boostTimeStarted", "int", Int(5)},
                      DamagedCase{"TruncatedBoard", "savedShapes", "ShapeSaveObject[]", test::BytesOf({2, 0, 0, 0, 1})},
                      DamagedCase{"BoardWithARankBeyondTheTop", "savedShapes", "ShapeSaveObject[]",
                                  test::BytesOf({1, 0, 0, 0, 99, 0, 0, 0, 0, 0, 0, 64, 0, 0, 0, 64})}),
    [](const ::testing::TestParamInfo<DamagedCase>& param) { return param.param.name; });

}  // namespace
}  // namespace gf
