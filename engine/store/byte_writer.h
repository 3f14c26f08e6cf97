#pragma once

#include <cstdint>
#include <string_view>

#include "engine/store/bytes.h"

namespace gf {

// Appends primitive fields in little-endian order, whatever the machine's own order, so a save file means the same
// thing on every device. Floats and doubles are written as their IEEE 754 bit patterns.
class ByteWriter {
 public:
  ByteWriter() = default;
  explicit ByteWriter(size_t expectedSize) { bytes_.reserve(expectedSize); }

  // One byte: 1 for true, 0 for false.
  void WriteBool(bool value);
  void WriteInt32(int32_t value);
  void WriteInt64(int64_t value);
  void WriteFloat(float value);
  void WriteDouble(double value);
  // The raw bytes of the text, without a length: only for a value that is the whole blob.
  void WriteText(std::string_view text);

  const Bytes& View() const { return bytes_; }
  Bytes Take() { return std::move(bytes_); }

 private:
  void WriteUnsigned(uint64_t value, size_t width);

  Bytes bytes_;
};

}  // namespace gf
