#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace gf {

// Moves a database file that cannot be used aside, never deleting it: save.db becomes
// save.db.<reason>-YYYYmmdd-HHMMSS (local time), and its -wal and -shm companions move with it under the same
// name plus their suffix, so the copy still opens with its journal. When that name is taken, "-2", "-3"... is
// appended. Returns the new path of the database file, or empty (with an error log) when it could not be moved.
std::optional<std::filesystem::path> MoveDatabaseAside(const std::filesystem::path& file, std::string_view reason);

}  // namespace gf
