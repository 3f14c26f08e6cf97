/*
 * Gives the store tests a way to look at files and change them without going through the store
 * under test. RawDatabase has its own SQLite connection, so its answers come from the database and
 * not from a store's memory, while the free functions handle plain files and byte lists. A query
 * that fails in Column comes back as text among the rows, so it shows up in the test's own
 * comparison.
 */
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/bytes.h"

namespace gf::test {

// Reads a store's file with SQLite directly, to check what is really on disk.
class RawDatabase {
 public:
  // The default flags leave out SQLITE_OPEN_CREATE, so opening a missing file fails instead of
  // making an empty one.
  explicit RawDatabase(const std::filesystem::path& file, int flags = SQLITE_OPEN_READWRITE) {
    sqlite3* raw = nullptr;
    ok_ = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr) == SQLITE_OK;
    // Taken over even when opening failed, because SQLite can hand back a handle that still has to
    // be closed.
    database_.reset(raw);
  }

  bool Ok() const { return ok_; }
  sqlite3* Handle() const { return database_.get(); }

  // The first column of every row of a query without parameters, as text.
  std::vector<std::string> Column(const char* sql) const {
    std::vector<std::string> values;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database_.get(), sql, -1, &statement, nullptr) != SQLITE_OK) {
      values.push_back(std::string("error: ") + sqlite3_errmsg(database_.get()));
      return values;
    }
    int resultCode = SQLITE_OK;
    while ((resultCode = sqlite3_step(statement)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      // A NULL column gives a null pointer, which a std::string cannot be built from, so it
      // becomes an empty string.
      values.emplace_back(text != nullptr ? text : "");
    }
    if (resultCode != SQLITE_DONE) values.push_back(std::string("error: ") + sqlite3_errmsg(database_.get()));
    sqlite3_finalize(statement);
    return values;
  }

  std::string IntegrityCheck() const {
    const auto rows = Column("PRAGMA integrity_check");
    return rows.empty() ? "no rows" : rows.front();
  }

  // The stored type and bytes of one key, looked up with a bound parameter.
  bool Entry(const std::string& key, std::string& type, Bytes& bytes) const {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database_.get(), "SELECT type, value FROM entries WHERE key = ?1", -1, &statement, nullptr);
    // Parameters count from 1, columns from 0. SQLITE_TRANSIENT makes SQLite take its own copy of
    // the key.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    // Without a matching row, type and bytes keep what the caller had in them.
    if (found) {
      type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      const auto* data = static_cast<const std::byte*>(sqlite3_column_blob(statement, 1));
      bytes.assign(data, data + sqlite3_column_bytes(statement, 1));
    }
    sqlite3_finalize(statement);
    return found;
  }

  int Execute(const char* sql) const { return sqlite3_exec(database_.get(), sql, nullptr, nullptr, nullptr); }

 private:
  struct Closer {
    void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
  };
  std::unique_ptr<sqlite3, Closer> database_;
  bool ok_ = false;
};

inline void WriteFile(const std::filesystem::path& file, const std::string& content) {
  // The temporary stream closes at the end of this statement, so a reader can open the file right
  // after the call.
  std::ofstream(file, std::ios::binary) << content;
}

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The names in a folder that start with prefix.
inline std::vector<std::string> FilesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix)) names.push_back(name);
  }
  // Directory order is unspecified; sorting lets tests compare the result with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

inline Bytes BytesOf(std::initializer_list<unsigned> values) {
  Bytes bytes;
  // Keeps the low eight bits: 258 would become 2.
  for (unsigned value : values) bytes.push_back(static_cast<std::byte>(value));
  return bytes;
}

}  // namespace gf::test
