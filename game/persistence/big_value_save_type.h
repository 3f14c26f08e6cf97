#pragma once

#include <optional>
#include <string_view>

#include "engine/store/save_type.h"
#include "game/economy/big_value.h"

namespace gf {

// Stores a BigValue as: double coreValue, the same double again, int64 coreExponent, all taken from a
// Regenerate()d copy, so the stored exponent is a multiple of 3 ((15, 2) is stored as 1500, 1500, 0).
//
// Reading does not normalise: the first double goes through the value setter of a zero value (kept from the
// layout's origin; it only matters for the step counter), then the second double and the exponent are set
// directly, so a read returns exactly the stored pair.
struct BigValueSaveType {
  using Record = BigValue;
  static constexpr std::string_view kTypeName = "BigValue";
  static constexpr size_t kEncodedSize = 24;

  static void Write(ByteWriter& writer, const BigValue& value);
  // Reads the three fields, then replaces both fields of value; on failure value is untouched.
  static bool ReadInto(ByteReader& reader, BigValue& value);
  // A new value from the reader.
  static std::optional<BigValue> Read(ByteReader& reader);
};

}  // namespace gf
