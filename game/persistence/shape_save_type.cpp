/*
 * Converts one board shape to and from twelve bytes, the rank first, then x and y.
 */
#include "game/persistence/shape_save_type.h"

namespace gf {

void ShapeSaveType::Write(ByteWriter& writer, const ShapeSaveObject& shape) {
  writer.WriteInt32(shape.Rank);
  writer.WriteFloat(shape.Position.x);
  writer.WriteFloat(shape.Position.y);
}

bool ShapeSaveType::ReadInto(ByteReader& reader, ShapeSaveObject& shape) {
  return reader.ReadInt32(shape.Rank) && reader.ReadFloat(shape.Position.x) && reader.ReadFloat(shape.Position.y);
}

std::optional<ShapeSaveObject> ShapeSaveType::Read(ByteReader& reader) {
  ShapeSaveObject shape;
  // Reading stops at the first failed field, so a partly filled shape is dropped here.
  if (!ReadInto(reader, shape)) return std::nullopt;
  return shape;
}

}  // namespace gf
