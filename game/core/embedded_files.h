#pragma once

#include <optional>
#include <string_view>

namespace gf {

// The bytes of a file of data/ embedded at build time ("settings.toml", "scene.toml", "strings/en.toml"),
// or nullopt when no such file was embedded.
std::optional<std::string_view> EmbeddedFile(std::string_view name);

}  // namespace gf
