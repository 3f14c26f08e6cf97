/*
 * Decodes little-endian fields from a byte view, moving position_ forward only when a read
 * succeeds, so after a refusal the same bytes can still be read another way.
 */
#include "engine/store/byte_reader.h"

#include <bit>

namespace gf {

bool ByteReader::ReadUnsigned(size_t width, uint64_t& out) {
  if (Remaining() < width) return false;
  uint64_t value = 0;
  // The lowest byte comes first: 2C 01 00 00 gives 44 + 1 * 256 = 300. Each byte is widened before
  // the shift, which reaches 56 bits for the eighth.
  for (size_t i = 0; i < width; ++i) value |= static_cast<uint64_t>(bytes_[position_ + i]) << (8 * i);
  position_ += width;
  out = value;
  return true;
}

bool ByteReader::ReadBool(bool& out) {
  if (AtEnd() || static_cast<uint8_t>(bytes_[position_]) > 1) return false;
  out = bytes_[position_] == std::byte{1};
  ++position_;
  return true;
}

bool ByteReader::ReadInt32(int32_t& out) {
  uint64_t raw = 0;
  if (!ReadUnsigned(4, raw)) return false;
  // The bit pattern is kept, so FF FF FF FF becomes -1.
  out = static_cast<int32_t>(static_cast<uint32_t>(raw));
  return true;
}

bool ByteReader::ReadInt64(int64_t& out) {
  uint64_t raw = 0;
  if (!ReadUnsigned(8, raw)) return false;
  out = static_cast<int64_t>(raw);
  return true;
}

bool ByteReader::ReadFloat(float& out) {
  uint64_t raw = 0;
  if (!ReadUnsigned(4, raw)) return false;
  out = std::bit_cast<float>(static_cast<uint32_t>(raw));
  return true;
}

bool ByteReader::ReadDouble(double& out) {
  uint64_t raw = 0;
  if (!ReadUnsigned(8, raw)) return false;
  out = std::bit_cast<double>(raw);
  return true;
}

std::string ByteReader::ReadRemainingText() {
  std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), Remaining());
  position_ = bytes_.size();
  return text;
}

}  // namespace gf
