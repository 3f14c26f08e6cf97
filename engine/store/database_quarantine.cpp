/*
 * Renames a database file and its journal companions to a name nobody uses yet. MoveDatabaseAside
 * gets that name from FreeAsideName, moves the main file first and then whichever companions
 * exist. SQLite finds a journal by the database's name plus a suffix, so they must all end up with
 * the same base name.
 */
#include "engine/store/database_quarantine.h"

#include <array>
#include <ctime>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace gf {
namespace {

constexpr std::array<std::string_view, 2> kCompanionSuffixes = {"-wal", "-shm"};
constexpr int kMaxNameAttempts = 100;

// Exact to the second only, so two moves within one second give the same text and FreeAsideName
// has to number them.
std::string LocalTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
  return text.data();
}

// A rename silently replaces an existing file, so the companion names must be free as well. The
// links themselves are examined, not their targets, so a dangling link also counts as taken.
bool NameIsFree(const std::filesystem::path& candidate) {
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) return false;
  for (std::string_view suffix : kCompanionSuffixes) {
    if (std::filesystem::exists(std::filesystem::symlink_status(candidate.string() + std::string(suffix), error)))
      return false;
  }
  return true;
}

std::optional<std::filesystem::path> FreeAsideName(const std::filesystem::path& file, std::string_view reason) {
  const std::string base = file.string() + "." + std::string(reason) + "-" + LocalTimestamp();
  // The first try has no number, the second ends in "-2" and the last in "-100"; after that the
  // search gives up.
  for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
    std::filesystem::path candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    if (NameIsFree(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> MoveDatabaseAside(const std::filesystem::path& file, std::string_view reason) {
  const auto aside = FreeAsideName(file, reason);
  if (!aside) {
    log::Error("Could not find a free name to move {} aside", file.string());
    return std::nullopt;
  }
  std::error_code error;
  std::filesystem::rename(file, *aside, error);
  if (error) {
    log::Error("Could not move {} aside to {}: {}", file.string(), aside->string(), error.message());
    return std::nullopt;
  }
  for (std::string_view suffix : kCompanionSuffixes) {
    const std::filesystem::path companion = file.string() + std::string(suffix);
    if (!std::filesystem::exists(std::filesystem::symlink_status(companion, error))) continue;
    std::filesystem::rename(companion, aside->string() + std::string(suffix), error);
    // A journal left behind would be replayed into the fresh file; that must not happen, so this is fatal for
    // the fresh start too.
    if (error) {
      log::Error("Could not move {} aside: {}", companion.string(), error.message());
      return std::nullopt;
    }
  }
  return aside;
}

}  // namespace gf
