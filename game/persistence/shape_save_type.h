#pragma once

#include <optional>
#include <string_view>

#include "engine/store/save_type.h"
#include "game/persistence/shape_save_object.h"

namespace gf {

// Stores a ShapeSaveObject as: int Rank, float Position.x, float Position.y.
struct ShapeSaveType {
  using Record = ShapeSaveObject;
  static constexpr std::string_view kTypeName = "ShapeSaveObject";
  static constexpr size_t kEncodedSize = 12;

  static void Write(ByteWriter& writer, const ShapeSaveObject& shape);
  // Fills the fields of an existing record in write order.
  static bool ReadInto(ByteReader& reader, ShapeSaveObject& shape);
  // A new record from the reader.
  static std::optional<ShapeSaveObject> Read(ByteReader& reader);
};

}  // namespace gf
