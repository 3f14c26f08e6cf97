/*
 * Pins down the byte layout of saved values, from single numbers up to records and arrays. Writer
 * tests compare against literal bytes, so a matching mistake in writer and reader cannot hide,
 * while reader tests cover round trips and refusals. The record functions build on the same
 * encoding and add one rule: the input must be used up exactly. Arrays put a 32-bit count in
 * front, which has to agree with the bytes that follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/store/byte_reader.h"
#include "engine/store/byte_writer.h"
#include "engine/store/primitive_save_types.h"
#include "engine/store/save_type.h"

namespace gf {
namespace {

// Takes unsigned values so that tests can list plain numbers and characters; each is cut to its
// low 8 bits.
Bytes Of(std::initializer_list<unsigned> values) {
  Bytes bytes;
  for (unsigned value : values) bytes.push_back(static_cast<std::byte>(value));
  return bytes;
}

TEST(ByteWriter, WritesEveryWidthLittleEndian) {
  ByteWriter writer;
  writer.WriteBool(true);
  writer.WriteBool(false);
  writer.WriteInt32(-2);
  writer.WriteInt64(0x0102030405060708);
  // The bits of 1.0f are 0x3f800000, so with the lowest byte first they appear as 00 00 80 3f.
  writer.WriteFloat(1.0f);
  writer.WriteDouble(1.5);
  writer.WriteText("ok");
  EXPECT_EQ(writer.View(), Of({1,    0,                                   //
                               0xfe, 0xff, 0xff, 0xff,                    // -2
                               8,    7,    6,    5,    4, 3, 2,    1,     //
                               0x00, 0x00, 0x80, 0x3f,                    // 1.0f
                               0,    0,    0,    0,    0, 0, 0xf8, 0x3f,  // 1.5
                               'o',  'k'}));
}

TEST(ByteReader, ReadsBackWhatWasWrittenIncludingExtremes) {
  ByteWriter writer;
  writer.WriteInt32(std::numeric_limits<int32_t>::min());
  writer.WriteInt64(std::numeric_limits<int64_t>::max());
  // Negative zero compares equal to zero, so the check further down also needs signbit to notice a
  // lost sign.
  writer.WriteFloat(-0.0f);
  writer.WriteDouble(std::numeric_limits<double>::infinity());
  writer.WriteDouble(std::numeric_limits<double>::quiet_NaN());
  const Bytes bytes = writer.Take();

  ByteReader reader(bytes);
  int32_t i = 0;
  int64_t l = 0;
  float f = 1;
  double d = 0;
  double nan = 0;
  // Values carry no type tags here, so the reads must follow the order of the writes. The && chain
  // stops at the first failure, before later reads could start at the wrong place.
  ASSERT_TRUE(reader.ReadInt32(i) && reader.ReadInt64(l) && reader.ReadFloat(f) && reader.ReadDouble(d) &&
              reader.ReadDouble(nan));
  EXPECT_EQ(i, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(l, std::numeric_limits<int64_t>::max());
  EXPECT_TRUE(f == 0.0f && std::signbit(f));
  EXPECT_TRUE(std::isinf(d));
  EXPECT_TRUE(std::isnan(nan));
  EXPECT_TRUE(reader.AtEnd());
}

TEST(ByteReader, RefusesToReadPastTheEndAndLeavesTheOutputAlone) {
  const Bytes three = Of({1, 2, 3});
  ByteReader reader(three);
  // A value the bytes could not produce by accident, so a partly written output would show.
  int32_t value = 42;
  EXPECT_FALSE(reader.ReadInt32(value));
  EXPECT_EQ(value, 42);
  EXPECT_EQ(reader.Remaining(), 3u);  // a failed read consumes nothing
}

TEST(ByteReader, AcceptsOnlyZeroOrOneAsABool) {
  for (unsigned raw : {0u, 1u, 2u, 0xffu}) {
    const Bytes bytes = Of({raw});
    ByteReader reader(bytes);
    bool value = false;
    EXPECT_EQ(reader.ReadBool(value), raw <= 1) << raw;
  }
}

TEST(RecordCodec, ARecordMustFillTheBytesExactly) {
  EXPECT_EQ(DecodeRecord<IntSaveType>(Of({7, 0, 0, 0})), 7);
  // One byte short and, below, one byte over: both give an empty result rather than a padded or
  // cut number.
  EXPECT_FALSE(DecodeRecord<IntSaveType>(Of({7, 0, 0})));
  EXPECT_FALSE(DecodeRecord<IntSaveType>(Of({7, 0, 0, 0, 0})));
}

TEST(RecordCodec, AnArrayIsItsCountThenItsRecords) {
  const int32_t values[] = {1, -1};
  EXPECT_EQ(EncodeArray<IntSaveType>(values), Of({2, 0, 0, 0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}));
  // A count of zero is a valid, empty array, unlike the input with no count at all, which is
  // refused in the next test.
  EXPECT_EQ(DecodeArray<IntSaveType>(Of({0, 0, 0, 0})), std::vector<int32_t>{});
  EXPECT_EQ(ArrayTypeName<IntSaveType>(), "int[]");
}

TEST(RecordCodec, AnArrayWhoseCountDisagreesWithItsLengthIsRefused) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // Each case breaks the rule that the length is 4 + 4 * count. "Count too high" promises 2
  // records, so 12 bytes, but has 8. The huge count is 2147483647, whose records would need
  // 8589934588 bytes, more than 32-bit arithmetic can hold, so it must be refused without
  // wrapping.
  const Case cases[] = {
      {"no count", Of({})},
      {"short count", Of({1, 0})},
      {"negative count", Of({0xff, 0xff, 0xff, 0xff})},
      {"count too high", Of({2, 0, 0, 0, 1, 0, 0, 0})},
      {"count too low", Of({1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0})},
      {"trailing partial record", Of({1, 0, 0, 0, 1, 0, 0, 0, 2})},
      {"huge count", Of({0xff, 0xff, 0xff, 0x7f, 1, 0, 0, 0})},
  };
  for (const Case& c : cases) EXPECT_FALSE(DecodeArray<IntSaveType>(c.bytes)) << c.what;
}

TEST(RecordCodec, ADateTimeIsItsPackedForm) {
  const DateTime utc = DateTime::Utc(638'000'000'000'000'000);
  const Bytes bytes = EncodeRecord<DateTimeSaveType>(utc);
  ByteReader reader(bytes);
  int64_t packed = 0;
  ASSERT_TRUE(reader.ReadInt64(packed));
  // The packed number carries the kind along with the ticks, which is why the decoded value can be
  // checked for Utc below.
  EXPECT_EQ(packed, utc.ToBinary());
  const auto back = DecodeRecord<DateTimeSaveType>(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ticks, utc.ticks);
  EXPECT_EQ(back->kind, DateTimeKind::Utc);
}

}  // namespace
}  // namespace gf
