#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/byte_reader.h"
#include "engine/store/byte_writer.h"

namespace gf {

// A serializer for one stored value type: it writes the record's fields one after another and reads them back
// in the same order. The store frames the result (type name, array count); the serializer knows only fields.
//   Record        the value type it stores
//   kTypeName     the name the store tags values with ("int", "BigValue"); an array is tagged kTypeName + "[]"
//   kEncodedSize  the fixed number of bytes Write produces
//   Write         appends exactly kEncodedSize bytes
//   ReadInto      fills the fields of an existing record in write order; false when the bytes run out or a field
//                 is not a valid encoding (the record may then be partly filled and must be discarded)
template <typename S>
concept SaveType = requires(ByteWriter& writer, ByteReader& reader, const typename S::Record& in,
                            typename S::Record& out) {
  { S::kTypeName } -> std::convertible_to<std::string_view>;
  { S::kEncodedSize } -> std::convertible_to<size_t>;
  S::Write(writer, in);
  { S::ReadInto(reader, out) } -> std::same_as<bool>;
}
&&std::default_initializable<typename S::Record> && (S::kEncodedSize > 0);

template <SaveType S>
std::string ArrayTypeName() {
  return std::string(S::kTypeName) + "[]";
}

template <SaveType S>
Bytes EncodeRecord(const typename S::Record& record) {
  ByteWriter writer(S::kEncodedSize);
  S::Write(writer, record);
  return writer.Take();
}

// A new record read from bytes that hold exactly one record; empty for anything shorter, longer or invalid.
template <SaveType S>
std::optional<typename S::Record> DecodeRecord(ByteView bytes) {
  if (bytes.size() != S::kEncodedSize) return std::nullopt;
  ByteReader reader(bytes);
  typename S::Record record{};
  if (!S::ReadInto(reader, record) || !reader.AtEnd()) return std::nullopt;
  return record;
}

// An array is its count as a 32-bit int followed by its records in order.
template <SaveType S>
Bytes EncodeArray(std::span<const typename S::Record> records) {
  ByteWriter writer(4 + records.size() * S::kEncodedSize);
  writer.WriteInt32(static_cast<int32_t>(records.size()));
  for (const auto& record : records) S::Write(writer, record);
  return writer.Take();
}

// The records of an encoded array; empty when the count is negative or does not match the length exactly, so a
// damaged count can never make the reader allocate more than the bytes can hold.
template <SaveType S>
std::optional<std::vector<typename S::Record>> DecodeArray(ByteView bytes) {
  ByteReader reader(bytes);
  int32_t count = 0;
  if (!reader.ReadInt32(count) || count < 0) return std::nullopt;
  if (reader.Remaining() / S::kEncodedSize != static_cast<size_t>(count) || reader.Remaining() % S::kEncodedSize != 0) {
    return std::nullopt;
  }
  std::vector<typename S::Record> records(static_cast<size_t>(count));
  for (auto& record : records) {
    if (!S::ReadInto(reader, record)) return std::nullopt;
  }
  return records;
}

}  // namespace gf
