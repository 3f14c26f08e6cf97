/*
 * Stores typed save values by passing tagged bytes to a key-value database. Typed saves and loads
 * meet in SaveBlob and LoadBlob, so the type tag is written and checked in one place, and decoding
 * happens only after the tag has matched. The folder path is kept beside the database because
 * deleting the save works on the files themselves.
 */
#include "engine/store/save_store.h"

#include "engine/core/log.h"
#include "engine/store/save_folder.h"

namespace gf {
namespace {
constexpr std::string_view kLogLabel = "SaveStore";
}

// The database is built from folder_, not from the moved-from parameter, so folder_ must stay
// declared before database_ in the class.
SaveStore::SaveStore(std::filesystem::path folder)
    : folder_(std::move(folder)), database_(folder_, std::string(kFileName), std::string(kLogLabel)) {}

bool SaveStore::HasKey(std::string_view key) const { return database_.Contains(key); }
bool SaveStore::DeleteKey(std::string_view key) { return database_.Erase(key); }
bool SaveStore::DeleteAll() { return database_.EraseAll(); }
std::vector<std::string> SaveStore::Keys() const { return database_.Keys(); }

bool SaveStore::DeleteSaveFolder() {
  // The database is closed before its files are deleted. The deletion goes by folder, so it takes
  // the preferences.db files there too. True means those files are gone; the folder itself remains
  // if it holds anything else.
  database_.CloseAndForget();
  const bool deleted = DeleteSaveFiles(folder_);
  if (deleted) log::Info("{}: deleted the save folder {}", kLogLabel, folder_.string());
  return deleted;
}

bool SaveStore::SaveBlob(std::string_view key, std::string_view typeName, ByteView bytes) {
  return database_.Put(key, typeName, bytes);
}

std::optional<Bytes> SaveStore::LoadBlob(std::string_view key, std::string_view typeName) const {
  auto stored = database_.Find(key);
  if (!stored) return std::nullopt;
  // A mismatch is logged here, so callers treat an empty result as absent without logging again.
  if (stored->type != typeName) {
    log::Error("{}: \"{}\" holds a {}, not a {}; reading it as absent", kLogLabel, key, stored->type, typeName);
    return std::nullopt;
  }
  return std::move(stored->bytes);
}

bool SaveStore::SaveString(std::string_view key, std::string_view value) {
  ByteWriter writer(value.size());
  writer.WriteText(value);
  return SaveBlob(key, kStringTypeName, writer.View());
}

std::optional<std::string> SaveStore::LoadString(std::string_view key) const {
  const auto bytes = LoadBlob(key, kStringTypeName);
  if (!bytes) return std::nullopt;
  ByteReader reader(*bytes);
  return reader.ReadRemainingText();
}

void SaveStore::LogUndecodable(std::string_view key, std::string_view typeName, size_t size) const {
  log::Error("{}: \"{}\" holds a damaged {} ({} bytes); reading it as absent", kLogLabel, key, typeName, size);
}

}  // namespace gf
