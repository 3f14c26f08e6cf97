#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/bytes.h"

namespace gf {

struct SqliteConnectionCloser {
  void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};
// An open database; closing it is the handle's job.
using SqliteConnection = std::unique_ptr<sqlite3, SqliteConnectionCloser>;

// Opens (creating when absent) the database file read-write with extended result codes. On failure the
// connection is empty and the result code and message are returned through the out parameters.
SqliteConnection OpenSqliteFile(const std::filesystem::path& file, int& resultCode, std::string& message);

// Runs statements that take no parameters (schema and pragmas; never anything built from data). Returns the
// SQLite result code; message receives the error text on failure.
int ExecuteSql(sqlite3* connection, const char* sql, std::string& message);

// The error text SQLite gives for the connection's last failure.
std::string LastSqliteError(sqlite3* connection);

// A prepared statement, finalized by its destructor. Values are bound as parameters (never spliced into SQL) and
// must outlive the step that uses them: bindings are not copied. A statement is reset by the Use guard after each
// run, so it never keeps a read transaction open between calls.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  // Prepares sql on the connection; check Valid() and the result code.
  SqliteStatement(sqlite3* connection, std::string_view sql, int& resultCode);

  bool Valid() const { return statement_ != nullptr; }

  // Resets the statement and clears its bindings when the scope ends.
  class Use {
   public:
    explicit Use(SqliteStatement& statement) : statement_(statement) {}
    ~Use() { statement_.Reset(); }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

   private:
    SqliteStatement& statement_;
  };

  // Parameters are numbered from 1. The bind calls return the SQLite result code.
  int BindText(int index, std::string_view text);
  int BindBlob(int index, ByteView bytes);
  int BindInt64(int index, int64_t value);
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  void Reset();

  // Columns of the current row, numbered from 0; views stay valid until the next Step or Reset.
  std::string_view ColumnText(int column) const;
  ByteView ColumnBlob(int column) const;
  int64_t ColumnInt64(int column) const;

 private:
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
  };
  std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

}  // namespace gf
