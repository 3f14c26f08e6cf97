/*
 * Finds, creates and deletes the folder that holds the game's databases. The location is worked
 * out from an override or the environment without touching the disk, creation is a separate step
 * that has to succeed before files can be opened there, and deletion picks out the game's files by
 * name prefix. Failures to create or delete are logged here, so callers need only act on the
 * result.
 */
#include "engine/store/save_folder.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace gf {
namespace {

constexpr std::string_view kGameFolderName = "gloopfall";
// Every file the stores create starts with one of these (database, -wal, -shm, and copies moved aside).
constexpr std::array<std::string_view, 2> kStoreFilePrefixes = {"save.db", "preferences.db"};

// Matches on the start of the file name alone: "save.db-wal" counts as a store file, "old-save.db"
// does not.
bool IsStoreFile(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  for (std::string_view prefix : kStoreFilePrefixes) {
    if (name.starts_with(prefix)) return true;
  }
  return false;
}

}  // namespace

// Returns a copy, since the buffer getenv points to can change when the environment is modified. A
// variable that is set but empty gives an empty string, not an empty optional.
std::optional<std::string> ProcessEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::optional<std::filesystem::path> ResolveSaveFolder(const std::optional<std::filesystem::path>& overrideFolder,
                                                       const EnvironmentLookup& environment) {
  // An empty override counts as none and falls through to the environment.
  if (overrideFolder && !overrideFolder->empty()) return *overrideFolder;
  // Relative XDG paths are invalid by the base-directory rules and must be ignored.
  if (auto dataHome = environment("XDG_DATA_HOME"); dataHome && std::filesystem::path(*dataHome).is_absolute()) {
    return std::filesystem::path(*dataHome) / kGameFolderName;
  }
  // Also reached when XDG_DATA_HOME is set but relative or empty: with "data" there and
  // HOME=/home/me, the result is /home/me/.local/share/gloopfall.
  if (auto home = environment("HOME"); home && !home->empty()) {
    return std::filesystem::path(*home) / ".local" / "share" / kGameFolderName;
  }
  return std::nullopt;
}

bool EnsureSaveFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return true;
  // A bare relative name has no parent to create. An error here is not checked, because the mkdir
  // below then fails too and reports the cause.
  if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), error);
  // The mode is given at creation so that the folder is at no moment open to other users. EEXIST
  // is let through: something took the name after the first check, and the test below decides
  // whether it is a folder.
  if (::mkdir(folder.c_str(), 0700) == 0) {
    // mkdir applies the umask; the folder must end up exactly owner-only.
    ::chmod(folder.c_str(), 0700);
  } else if (errno != EEXIST) {
    log::Error("Could not create the save folder {}: {}", folder.string(), std::strerror(errno));
    return false;
  }
  if (!std::filesystem::is_directory(folder, error)) {
    log::Error("The save folder {} is not a folder", folder.string());
    return false;
  }
  return true;
}

bool DeleteSaveFiles(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::exists(folder, error)) return true;
  // Files are collected first and removed after the loop, because deleting entries during a
  // directory walk leaves it unspecified what the iterator still visits. It also means that a
  // listing error removes nothing.
  std::vector<std::filesystem::path> storeFiles;
  bool othersLeft = false;
  for (auto it = std::filesystem::directory_iterator(folder, error); !error && it != std::filesystem::end(it);
       it.increment(error)) {
    if (IsStoreFile(it->path()) && !it->is_directory(error)) {
      storeFiles.push_back(it->path());
    } else {
      // A subfolder counts as foreign even when its name has a store prefix, and keeps the save
      // folder in place.
      othersLeft = true;
    }
  }
  if (error) {
    log::Error("Could not list the save folder {}: {}", folder.string(), error.message());
    return false;
  }
  bool allRemoved = true;
  for (const auto& file : storeFiles) {
    // remove returns false without an error when the file is already gone, which counts as
    // removed. A real failure is noted and the remaining files are still tried.
    if (!std::filesystem::remove(file, error) && error) {
      log::Error("Could not delete the save file {}: {}", file.string(), error.message());
      allRemoved = false;
    }
  }
  // Removes an empty folder only, so a file that arrived after the listing makes this fail instead
  // of being lost.
  if (allRemoved && !othersLeft && !std::filesystem::remove(folder, error)) {
    log::Error("Could not delete the save folder {}: {}", folder.string(), error.message());
    return false;
  }
  return allRemoved;
}

}  // namespace gf
