#include "engine/store/byte_writer.h"

#include <array>
#include <bit>

namespace gf {

void ByteWriter::WriteUnsigned(uint64_t value, size_t width) {
  // Built in a local buffer and appended at once: a board of records is hundreds of fields per save.
  std::array<std::byte, 8> little{};
  for (size_t i = 0; i < width; ++i) little[i] = static_cast<std::byte>((value >> (8 * i)) & 0xffu);
  bytes_.insert(bytes_.end(), little.begin(), little.begin() + static_cast<std::ptrdiff_t>(width));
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
