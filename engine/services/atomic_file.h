#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace gf {

// Replaces the file's contents so that a crash or power loss leaves either the old file or the new one, never a
// torn mix: the bytes go to "<path>.tmp", are flushed to the disk, and the temporary file is renamed over the
// path. Returns an empty string on success, otherwise what failed (for the caller's log line).
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

}  // namespace gf
