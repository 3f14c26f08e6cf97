/*
 * Pins the saved byte layout of the game's records, so that existing saves stay readable. Each
 * serializer is compared with bytes or a field sequence put together by hand, then decoded again,
 * which catches a writer and reader that changed together. The closing tests send all of the
 * records through a save store on disk and fix the key names, since a renamed key would lose the
 * value just as surely as a changed layout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/store/save_store.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/board/shape_controller.h"
#include "game/board/shape_spawner.h"
#include "game/core/game_controller.h"
#include "game/persistence/big_value_save_type.h"
#include "game/persistence/golden_shape_save_type.h"
#include "game/persistence/shape_save_type.h"
#include "game/persistence/wave_settings_save_type.h"
#include "game/shop/shop_controller.h"
#include "game/shop/shop_item.h"
#include "game/themes/theme_controller.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

// The field sequence a serializer is expected to write, built independently of the serializers.
struct Fields {
  ByteWriter writer;
  // The comma operator writes the value and then returns this object, so calls can be chained in
  // the order of the stored fields.
  Fields& Int(int32_t v) { return writer.WriteInt32(v), *this; }
  Fields& Long(int64_t v) { return writer.WriteInt64(v), *this; }
  Fields& Float(float v) { return writer.WriteFloat(v), *this; }
  Fields& Double(double v) { return writer.WriteDouble(v), *this; }
  // Takes the bytes out of the writer, so it belongs at the end of a chain.
  Bytes Done() { return writer.Take(); }
};

Bytes BytesOf(std::initializer_list<unsigned> values) {
  Bytes bytes;
  for (unsigned value : values) bytes.push_back(static_cast<std::byte>(value));
  return bytes;
}

TEST(BigValueSaveType, StoresTheMantissaTwiceThenTheExponent) {
  // 1.5 is 0x3FF8000000000000 as a double; with the lowest byte first it ends in f8 3f. The record
  // is 24 bytes: two doubles and a 64-bit exponent.
  const Bytes bytes = EncodeRecord<BigValueSaveType>(BigValue::FromFields(1.5, 3));
  EXPECT_EQ(bytes, BytesOf({0, 0, 0, 0, 0, 0, 0xf8, 0x3f,  // 1.5
                            0, 0, 0, 0, 0, 0, 0xf8, 0x3f,  // 1.5
                            3, 0, 0, 0, 0, 0, 0,    0}));  // 3
  const auto back = DecodeRecord<BigValueSaveType>(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->coreValue, 1.5);
  EXPECT_EQ(back->coreExponent, 3);
}

TEST(BigValueSaveType, WritesARegeneratedCopyAndReadsWithoutNormalising) {
  // 15 at exponent 2 is off the multiples of 3 and is written as 1500 at exponent 0, the same
  // amount in other fields.
  const BigValue unaligned = BigValue::FromFields(15, 2);
  EXPECT_EQ(EncodeRecord<BigValueSaveType>(unaligned), Fields().Double(1500).Double(1500).Long(0).Done());
  EXPECT_EQ(unaligned, BigValue::FromFields(15, 2));  // the copy was regenerated, not the value

  const auto back = DecodeRecord<BigValueSaveType>(EncodeRecord<BigValueSaveType>(unaligned));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->coreValue, 1500);  // 1500 at exponent 0 is not normal form, and stays so
  EXPECT_EQ(back->coreExponent, 0);
}

TEST(BigValueSaveType, ReadsTheSecondDoubleAndTheExponentExactly) {
  struct Case {
    double first;
    double second;
    int64_t exponent;
  };
  // The first two numbers differ in every row, so a reader that took the first double would fail
  // each of them.
  const Case cases[] = {
      {7, 2500, 3},                                           // the first double plays no part in the result
      {1, 0.5, 9},                                            // below 1 at a high exponent: kept as stored
      {1, -5000, 0},                                          // a large negative at exponent 0
      {std::numeric_limits<double>::infinity(), 1, 300},      // an absurd first double only costs the counter
      {1, 999.999, std::numeric_limits<int64_t>::max() - 1},  // the exponent is taken as stored
  };
  for (const Case& c : cases) {
    const auto value =
        DecodeRecord<BigValueSaveType>(Fields().Double(c.first).Double(c.second).Long(c.exponent).Done());
    ASSERT_TRUE(value);
    EXPECT_EQ(value->coreValue, c.second);
    EXPECT_EQ(value->coreExponent, c.exponent);
  }
  // Two doubles without the exponent are 16 of the 24 bytes, and a short record gives no value
  // instead of a partial one.
  EXPECT_FALSE(DecodeRecord<BigValueSaveType>(Fields().Double(1).Double(1).Done()));
}

TEST(BigValueSaveType, ReadIntoLeavesTheValueAloneWhenTheBytesRunOut) {
  BigValue value = BigValue::FromFields(4, 6);
  // Both doubles can be read and only the exponent is missing, so a reader that assigned fields as
  // it went would leave a 2 in the value.
  const Bytes truncated = Fields().Double(1).Double(2).Done();
  ByteReader reader(truncated);
  EXPECT_FALSE(BigValueSaveType::ReadInto(reader, value));
  EXPECT_EQ(value, BigValue::FromFields(4, 6));
}

TEST(ShapeSaveType, StoresTheRankThenThePosition) {
  // The object lists its position first, but the record starts with the rank.
  const ShapeSaveObject shape{{3, 1}, 7};
  const Bytes bytes = EncodeRecord<ShapeSaveType>(shape);
  EXPECT_EQ(bytes, BytesOf({7, 0, 0, 0,           // rank 7
                            0, 0, 0x40, 0x40,     // 3.0f
                            0, 0, 0x80, 0x3f}));  // 1.0f
  EXPECT_EQ(DecodeRecord<ShapeSaveType>(bytes), shape);
}

TEST(GoldenShapeSaveType, StoresThePosition) {
  const GoldenShapeSaveObject golden{{-2.5f, 4}};
  EXPECT_EQ(EncodeRecord<GoldenShapeSaveType>(golden), Fields().Float(-2.5f).Float(4).Done());
  EXPECT_EQ(DecodeRecord<GoldenShapeSaveType>(EncodeRecord<GoldenShapeSaveType>(golden)), golden);
}

TEST(WaveSettingsSaveType, StoresTheHealthThenTheFiveFloatsInOrder) {
  // The five floats all differ, so two fields swapped in the layout cannot go unnoticed.
  const WaveSettings settings{12, 0.75f, 1.5f, 0.25f, 3, -30};
  EXPECT_EQ(EncodeRecord<WaveSettingsSaveType>(settings),
            Fields().Int(12).Float(0.75f).Float(1.5f).Float(0.25f).Float(3).Float(-30).Done());
  EXPECT_EQ(DecodeRecord<WaveSettingsSaveType>(EncodeRecord<WaveSettingsSaveType>(settings)), settings);
}

TEST(RecordSerializers, NewRecordsStartAtZero) {
  // Empty braces must give zeros: a member left without an initial value would make the comparison
  // depend on what was in memory.
  EXPECT_EQ(ShapeSaveObject{}, (ShapeSaveObject{{0, 0}, 0}));
  EXPECT_EQ(GoldenShapeSaveObject{}, (GoldenShapeSaveObject{{0, 0}}));
  EXPECT_EQ(WaveSettings{}, (WaveSettings{0, 0, 0, 0, 0, 0}));
}

TEST(RecordSerializers, EveryGameRecordSurvivesARestartInTheSaveStore) {
  test::TempFolder temp;
  const std::vector<ShapeSaveObject> board = {{{0, 0}, 0}, {{3, 1}, 7}, {{1.5f, -2}, 31}};
  const std::vector<GoldenShapeSaveObject> golden = {{{2, 2}}, {{0, 4}}};
  const WaveSettings wave{5, 1.25f, 2, 0.5f, 4, 15};
  // Already in normal form, with the exponent a multiple of 3, so the copy regenerated on saving
  // has the same fields and compares equal.
  const BigValue score = BigValue::FromFields(123.456, 42);
  {
    // The store lives only in this block and is gone before the next one opens the folder, which
    // stands for the restart.
    SaveStore store(temp.Path());
    ASSERT_TRUE(store.Save<BigValueSaveType>(GameController::SAVEKEY_SCORE, score));
    ASSERT_TRUE(store.Save<WaveSettingsSaveType>(BallWaveSpawner::SAVEKEY_WAVE_SETTINGS, wave));
    ASSERT_TRUE(store.SaveArray<ShapeSaveType>(ShapeController::SAVEKEY_SHAPES, board));
    ASSERT_TRUE(store.SaveArray<GoldenShapeSaveType>(ShapeController::SAVEKEY_GOLDEN_SHAPES, golden));
  }
  const SaveStore store(temp.Path());
  // The keys are spelled out here and not taken from the constants used for saving, so a changed
  // constant fails the test.
  EXPECT_EQ(store.Load<BigValueSaveType>("score"), score);
  EXPECT_EQ(store.Load<WaveSettingsSaveType>("waveSettings"), wave);
  EXPECT_EQ(store.LoadArray<ShapeSaveType>("savedShapes"), board);
  EXPECT_EQ(store.LoadArray<GoldenShapeSaveType>("savedShapesGolden"), golden);

  // The board is stored under its array type; asking for something else reads as absent.
  log::Capture capture;
  // A wrong type reads as absent and is logged with both type names; a single shape and an array
  // of shapes count as different types.
  EXPECT_FALSE(store.LoadArray<GoldenShapeSaveType>("savedShapes"));
  EXPECT_FALSE(store.Load<ShapeSaveType>("savedShapes"));
  EXPECT_FALSE(store.LoadInt("score"));
  EXPECT_TRUE(capture.Contains("\"savedShapes\" holds a ShapeSaveObject[], not a GoldenShapeSaveObject[]"));
  EXPECT_TRUE(capture.Contains("\"score\" holds a BigValue, not a int"));
}

TEST(SaveKeys, SuffixedKeysAppendWithoutASeparator) {
  // The number follows the prefix directly, without padding: rank 0 ends in Rank0 and rank 12 in
  // Rank12.
  EXPECT_EQ(ShopItem::SpawnedShapeCountKey(0), "SpawnedShapeCount_Rank0");
  EXPECT_EQ(ShopItem::SpawnedShapeCountKey(12), "SpawnedShapeCount_Rank12");
  // The shop's rank-0 entry and the single buy button count the same purchases.
  EXPECT_EQ(ShopItem::SpawnedShapeCountKey(0), ShapeSpawner::SAVEKEY_SPAWNED_SHAPE_COUNT);
  EXPECT_EQ(ShopController::UnlockAnimPlayedKey(3), "unlockAnimPlayed_3");
  EXPECT_EQ(ThemeController::ThemeUnlockedKey("Default"), "themeUnlocked_Default");
}

}  // namespace
}  // namespace gf
