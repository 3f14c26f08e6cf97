/*
 * Wraps the SQLite C interface so that connections and statements are released by their owners and
 * text and blobs travel as views. A connection is opened first and statements are prepared on it;
 * a run then binds values, steps, reads the current row's columns and resets. Failures come back
 * as SQLite result codes.
 */
#include "engine/store/sqlite_handles.h"

namespace gf {
namespace {
// SQLite reads a null data pointer as SQL NULL, even with a length of zero; an empty text or blob must still be
// a value, so empty views are bound from this instead.
constexpr char kEmpty[1] = {};
}  // namespace

SqliteConnection OpenSqliteFile(const std::filesystem::path& file, int& resultCode, std::string& message) {
  sqlite3* raw = nullptr;
  resultCode = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Takes ownership before the check, because SQLite usually hands back a handle even when opening
  // fails, and that handle must be closed too. The message is copied out before the early return
  // closes it; without a handle only the generic text for the code is available.
  SqliteConnection connection(raw);
  if (resultCode != SQLITE_OK) {
    message = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(resultCode);
    return nullptr;
  }
  // From here on calls can return detailed codes such as SQLITE_IOERR_READ; mask with 0xff to
  // compare with a primary code.
  sqlite3_extended_result_codes(raw, 1);
  return connection;
}

int ExecuteSql(sqlite3* connection, const char* sql, std::string& message) {
  char* error = nullptr;
  const int resultCode = sqlite3_exec(connection, sql, nullptr, nullptr, &error);
  // SQLite allocated this text, so it is copied and then released with sqlite3_free.
  if (error != nullptr) {
    message = error;
    sqlite3_free(error);
  }
  return resultCode;
}

std::string LastSqliteError(sqlite3* connection) { return sqlite3_errmsg(connection); }

SqliteStatement::SqliteStatement(sqlite3* connection, std::string_view sql, int& resultCode) {
  sqlite3_stmt* raw = nullptr;
  // The length is passed, so sql needs no terminating null. The flag tells SQLite that the
  // statement will be kept and reused. On failure raw stays null and Valid() is false.
  resultCode = sqlite3_prepare_v3(connection, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &raw,
                                  nullptr);
  statement_.reset(raw);
}

int SqliteStatement::BindText(int index, std::string_view text) {
  const char* data = text.empty() ? kEmpty : text.data();
  return sqlite3_bind_text(statement_.get(), index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

int SqliteStatement::BindBlob(int index, ByteView bytes) {
  const void* data = bytes.empty() ? static_cast<const void*>(kEmpty) : bytes.data();
  return sqlite3_bind_blob(statement_.get(), index, data, static_cast<int>(bytes.size()), SQLITE_STATIC);
}

int SqliteStatement::BindInt64(int index, int64_t value) { return sqlite3_bind_int64(statement_.get(), index, value); }

int SqliteStatement::Step() { return sqlite3_step(statement_.get()); }

// sqlite3_reset keeps the bindings, so they are cleared separately; otherwise the statement would
// go on holding pointers into the caller's memory. The reset's result only repeats an error the
// last step already returned.
void SqliteStatement::Reset() {
  sqlite3_reset(statement_.get());
  sqlite3_clear_bindings(statement_.get());
}

std::string_view SqliteStatement::ColumnText(int column) const {
  // The text must be fetched before its length, because fetching can convert the value and change
  // its size in bytes.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
  if (text == nullptr) return {};
  return {text, static_cast<size_t>(sqlite3_column_bytes(statement_.get(), column))};
}

ByteView SqliteStatement::ColumnBlob(int column) const {
  const auto* data = static_cast<const std::byte*>(sqlite3_column_blob(statement_.get(), column));
  // SQLite returns null for a zero-length blob as well as for SQL NULL, so both read as an empty
  // view.
  if (data == nullptr) return {};
  return {data, static_cast<size_t>(sqlite3_column_bytes(statement_.get(), column))};
}

int64_t SqliteStatement::ColumnInt64(int column) const { return sqlite3_column_int64(statement_.get(), column); }

}  // namespace gf
