#pragma once

#include <cstdint>
#include <string_view>

#include "engine/services/date_time.h"
#include "engine/store/save_type.h"

namespace gf {

// The save store's own primitive types. Strings are variable-length and stored as their raw UTF-8 bytes by the
// store itself, so they have no serializer here.

struct BoolSaveType {
  using Record = bool;
  static constexpr std::string_view kTypeName = "bool";
  static constexpr size_t kEncodedSize = 1;
  static void Write(ByteWriter& writer, bool value) { writer.WriteBool(value); }
  static bool ReadInto(ByteReader& reader, bool& value) { return reader.ReadBool(value); }
};

struct IntSaveType {
  using Record = int32_t;
  static constexpr std::string_view kTypeName = "int";
  static constexpr size_t kEncodedSize = 4;
  static void Write(ByteWriter& writer, int32_t value) { writer.WriteInt32(value); }
  static bool ReadInto(ByteReader& reader, int32_t& value) { return reader.ReadInt32(value); }
};

struct LongSaveType {
  using Record = int64_t;
  static constexpr std::string_view kTypeName = "long";
  static constexpr size_t kEncodedSize = 8;
  static void Write(ByteWriter& writer, int64_t value) { writer.WriteInt64(value); }
  static bool ReadInto(ByteReader& reader, int64_t& value) { return reader.ReadInt64(value); }
};

struct FloatSaveType {
  using Record = float;
  static constexpr std::string_view kTypeName = "float";
  static constexpr size_t kEncodedSize = 4;
  static void Write(ByteWriter& writer, float value) { writer.WriteFloat(value); }
  static bool ReadInto(ByteReader& reader, float& value) { return reader.ReadFloat(value); }
};

// A date-time is stored as its packed 64-bit form (kind in the top two bits, ticks below).
struct DateTimeSaveType {
  using Record = DateTime;
  static constexpr std::string_view kTypeName = "datetime";
  static constexpr size_t kEncodedSize = 8;
  static void Write(ByteWriter& writer, DateTime value) { writer.WriteInt64(value.ToBinary()); }
  static bool ReadInto(ByteReader& reader, DateTime& value) {
    int64_t packed = 0;
    if (!reader.ReadInt64(packed)) return false;
    value = DateTime::FromBinary(packed);
    return true;
  }
};

inline constexpr std::string_view kStringTypeName = "string";

}  // namespace gf
