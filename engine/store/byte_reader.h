#pragma once

#include <cstdint>
#include <string>

#include "engine/store/bytes.h"

namespace gf {

// Reads the fields a ByteWriter wrote, in the same order. Every read checks the remaining length: reading past
// the end, or a bool byte other than 0 or 1, returns false and leaves the output untouched, so damaged data is
// refused instead of being half-read. The reader does not own the bytes; they must outlive it.
class ByteReader {
 public:
  explicit ByteReader(ByteView bytes) : bytes_(bytes) {}

  [[nodiscard]] bool ReadBool(bool& out);
  [[nodiscard]] bool ReadInt32(int32_t& out);
  [[nodiscard]] bool ReadInt64(int64_t& out);
  [[nodiscard]] bool ReadFloat(float& out);
  [[nodiscard]] bool ReadDouble(double& out);
  // Everything that is left, as text.
  std::string ReadRemainingText();

  size_t Remaining() const { return bytes_.size() - position_; }
  bool AtEnd() const { return Remaining() == 0; }

 private:
  bool ReadUnsigned(size_t width, uint64_t& out);

  ByteView bytes_;
  size_t position_ = 0;
};

}  // namespace gf
