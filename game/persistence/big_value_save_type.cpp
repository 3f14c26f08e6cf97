/*
 * Writes a BigValue as a fixed 24-byte record and reads it back field by field in the same order.
 */
#include "game/persistence/big_value_save_type.h"

namespace gf {

void BigValueSaveType::Write(ByteWriter& writer, const BigValue& value) {
  BigValue regenerated = value;
  regenerated.Regenerate();
  writer.WriteDouble(regenerated.coreValue);
  writer.WriteDouble(regenerated.coreValue);
  writer.WriteInt64(regenerated.coreExponent);
}

bool BigValueSaveType::ReadInto(ByteReader& reader, BigValue& value) {
  double first = 0;
  double mantissa = 0;
  int64_t exponent = 0;
  // The chain stops at the first failed read, before value is assigned.
  if (!reader.ReadDouble(first) || !reader.ReadDouble(mantissa) || !reader.ReadInt64(exponent)) return false;
  BigValue read;
  read.Normalize(first);
  // Must follow Normalize: these two assignments replace whatever it left in the fields.
  read.coreValue = mantissa;
  read.coreExponent = exponent;
  value = read;
  return true;
}

std::optional<BigValue> BigValueSaveType::Read(ByteReader& reader) {
  BigValue value;
  if (!ReadInto(reader, value)) return std::nullopt;
  return value;
}

}  // namespace gf
