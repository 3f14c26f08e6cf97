/*
 * Owns one folder on disk through path_: a path that is set names a folder this object must
 * remove, an empty one means it owns nothing. Create makes the folder, moves hand it over, and
 * destruction or assignment deletes the one held.
 */
#include "app/temporary_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace gf {

std::optional<TemporaryFolder> TemporaryFolder::Create(const char* prefix) {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) {
    log::Error("Cannot find the temporary folder: {}", error.message());
    return std::nullopt;
  }
  // mkdtemp replaces the six X characters in place, so the path has to sit in a writable string.
  std::string pattern = (base / prefix).string() + "XXXXXX";
  // mkdtemp creates the folder with mode 0700 under a name nobody else can have taken.
  if (!mkdtemp(pattern.data())) {
    log::Error("Cannot create a temporary folder in {}: {}", base.string(), std::strerror(errno));
    return std::nullopt;
  }
  return TemporaryFolder(std::filesystem::path(pattern));
}

TemporaryFolder::~TemporaryFolder() { Remove(); }

TemporaryFolder::TemporaryFolder(TemporaryFolder&& other) noexcept : path_(std::move(other.path_)) {
  // A moved-from path has no guaranteed value; if it stayed set, both objects would remove the
  // same folder.
  other.path_.clear();
}

TemporaryFolder& TemporaryFolder::operator=(TemporaryFolder&& other) noexcept {
  if (this != &other) {
    Remove();
    path_ = std::move(other.path_);
    other.path_.clear();
  }
  return *this;
}

void TemporaryFolder::Remove() {
  if (path_.empty()) return;
  std::error_code error;
  std::filesystem::remove_all(path_, error);
  if (error) log::Error("Cannot remove the temporary folder {}: {}", path_.string(), error.message());
  path_.clear();
}

}  // namespace gf
