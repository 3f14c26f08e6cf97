/*
 * Puts a type name on every value and checks it again on the way out. The typed saves and loads
 * all pass through SaveBlob and LoadBlob, which work on the database's in-memory values, so the
 * saves cannot report a disk failure. A load that meets the wrong type ends in SetAside and gives
 * the caller an empty result.
 */
#include "engine/store/save_store.h"

#include "engine/core/log.h"
#include "engine/store/save_folder.h"

namespace gf {
namespace {
constexpr std::string_view kLogLabel = "SaveStore";
}

// folder_ is declared before database_ and so is built first; database_ must read the member,
// since the parameter has been moved from.
SaveStore::SaveStore(std::filesystem::path folder)
    : folder_(std::move(folder)), database_(folder_, std::string(kFileName), std::string(kLogLabel)) {}

bool SaveStore::HasKey(std::string_view key) const { return database_.Contains(key); }

bool SaveStore::DeleteKey(std::string_view key) {
  database_.Erase(key);
  return true;
}

bool SaveStore::DeleteAll() {
  database_.EraseAll();
  return true;
}

void SaveStore::SetAside(std::string_view key, std::string_view reason) const {
  if (database_.SetAside(key, reason))
    log::Error("{}: \"{}\" {}; kept its raw value in the damaged table and reading it as absent", kLogLabel, key,
               reason);
}
std::vector<std::string> SaveStore::Keys() const { return database_.Keys(); }

bool SaveStore::DeleteSaveFolder() {
  // Must come before the deletion, or the open connection would keep using files that are gone.
  database_.CloseAndForget();
  const bool deleted = DeleteSaveFiles(folder_);
  if (deleted) log::Info("{}: deleted the save folder {}", kLogLabel, folder_.string());
  return deleted;
}

bool SaveStore::SaveBlob(std::string_view key, std::string_view typeName, ByteView bytes) {
  database_.Put(key, typeName, bytes);
  return true;
}

std::optional<ByteView> SaveStore::LoadBlob(std::string_view key, std::string_view typeName) const {
  const StoredValue* stored = database_.Find(key);
  if (!stored) return std::nullopt;
  // An int and a float both take 4 bytes, so only the tag tells them apart: a SaveInt key read by
  // LoadFloat stops here.
  if (stored->type != typeName) {
    SetAside(key, fmt::format("holds a {}, not a {}", stored->type, typeName));
    return std::nullopt;
  }
  return ByteView(stored->bytes);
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

void SaveStore::SetAsideUndecodable(std::string_view key, std::string_view typeName, size_t size) const {
  SetAside(key, fmt::format("holds a damaged {} ({} bytes)", typeName, size));
}

}  // namespace gf
