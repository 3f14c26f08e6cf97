#include "engine/store/byte_writer.h"

#include <bit>

namespace gf {

void ByteWriter::WriteUnsigned(uint64_t value, size_t width) {
  for (size_t i = 0; i < width; ++i) bytes_.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xffu));
}

void ByteWriter::WriteBool(bool value) { bytes_.push_back(value ? std::byte{1} : std::byte{0}); }
void ByteWriter::WriteInt32(int32_t value) { WriteUnsigned(static_cast<uint32_t>(value), 4); }
void ByteWriter::WriteInt64(int64_t value) { WriteUnsigned(static_cast<uint64_t>(value), 8); }
void ByteWriter::WriteFloat(float value) { WriteUnsigned(std::bit_cast<uint32_t>(value), 4); }
void ByteWriter::WriteDouble(double value) { WriteUnsigned(std::bit_cast<uint64_t>(value), 8); }

void ByteWriter::WriteText(std::string_view text) {
  const auto* first = reinterpret_cast<const std::byte*>(text.data());
  bytes_.insert(bytes_.end(), first, first + text.size());
}

}  // namespace gf
