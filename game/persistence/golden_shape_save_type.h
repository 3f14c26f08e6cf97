#pragma once

#include <optional>
#include <string_view>

#include "engine/store/save_type.h"
#include "game/persistence/golden_shape_save_object.h"

namespace gf {

// Stores a GoldenShapeSaveObject as: float Position.x, float Position.y.
struct GoldenShapeSaveType {
  using Record = GoldenShapeSaveObject;
  static constexpr std::string_view kTypeName = "GoldenShapeSaveObject";
  static constexpr size_t kEncodedSize = 8;

  static void Write(ByteWriter& writer, const GoldenShapeSaveObject& shape);
  // Fills the fields of an existing record in write order.
  static bool ReadInto(ByteReader& reader, GoldenShapeSaveObject& shape);
  // A new record from the reader.
  static std::optional<GoldenShapeSaveObject> Read(ByteReader& reader);
};

}  // namespace gf
