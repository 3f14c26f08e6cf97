/*
 * Converts one golden shape to and from eight bytes, x before y. Write and ReadInto must keep the
 * same order, because the bytes hold only the two values.
 */
#include "game/persistence/golden_shape_save_type.h"

namespace gf {

void GoldenShapeSaveType::Write(ByteWriter& writer, const GoldenShapeSaveObject& shape) {
  writer.WriteFloat(shape.Position.x);
  writer.WriteFloat(shape.Position.y);
}

bool GoldenShapeSaveType::ReadInto(ByteReader& reader, GoldenShapeSaveObject& shape) {
  return reader.ReadFloat(shape.Position.x) && reader.ReadFloat(shape.Position.y);
}

std::optional<GoldenShapeSaveObject> GoldenShapeSaveType::Read(ByteReader& reader) {
  GoldenShapeSaveObject shape;
  if (!ReadInto(reader, shape)) return std::nullopt;
  return shape;
}

}  // namespace gf
