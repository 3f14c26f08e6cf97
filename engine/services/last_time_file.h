#pragma once

#include <filesystem>
#include <optional>

#include "engine/services/date_time.h"

namespace gf {

// The last time the trusted clock handed out, kept in a small file of the save folder so that the next run can
// refuse a device clock that was set back. The file holds the ticks in decimal.
class LastTimeFile {
 public:
  static constexpr const char* kFileName = "trusted_clock_last_time";

  explicit LastTimeFile(std::filesystem::path path) : path_(std::move(path)) {}
  // The file of that name in the save folder.
  static LastTimeFile InFolder(const std::filesystem::path& saveFolder) { return LastTimeFile(saveFolder / kFileName); }

  // The remembered time, or nullopt (logged) when the file is missing or does not hold a valid time.
  std::optional<DateTime> Load() const;
  // Replaces the file atomically. Returns false on failure; only the first of a run of failures is logged.
  bool Save(DateTime time);

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool lastSaveFailed_ = false;
};

}  // namespace gf
