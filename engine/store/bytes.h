#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace gf {

// The stored form of a value: its fields one after another, little-endian.
using Bytes = std::vector<std::byte>;
using ByteView = std::span<const std::byte>;

}  // namespace gf
