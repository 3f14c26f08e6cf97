/*
 * Brings a SQLite file up to the newest schema version this build knows. MigrateSchema gets the
 * recorded version from ReadVersion, then hands each later step to ApplyStep, which changes the
 * tables and the version row in one transaction. The version row therefore always matches the
 * tables, and the steps that are already committed stay when a later one fails.
 */
#include "engine/store/store_schema.h"

#include <array>

#include "engine/store/sqlite_handles.h"

namespace gf {
namespace {

// Versions must rise through the array: MigrateSchema runs it front to back and takes the last
// entry as the newest version.
constexpr std::array<SchemaStep, 2> kStoreSchema = {{
    {1,
     "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY, type TEXT NOT NULL, value BLOB NOT NULL);"
     "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"},
    // Raw rows that could not be loaded, kept before a default replaced them; time is ISO 8601 UTC.
    {2,
     "CREATE TABLE IF NOT EXISTS damaged(key TEXT NOT NULL, type TEXT NOT NULL, value BLOB NOT NULL, "
     "time TEXT NOT NULL, reason TEXT NOT NULL);"},
}};

constexpr const char* kVersionKey = "schemaVersion";

MigrationResult Failure(sqlite3* connection, int resultCode, int foundVersion) {
  return {MigrationResult::Outcome::Failed, foundVersion, resultCode, LastSqliteError(connection)};
}

// 0 for a file without a meta table or without a version row.
bool ReadVersion(sqlite3* connection, int& version, int& resultCode) {
  version = 0;
  // Asks the catalog first, because preparing a SELECT on a missing meta table is an SQL error,
  // which would make a new file look like a broken one.
  SqliteStatement hasMeta(connection, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'meta'", resultCode);
  if (resultCode != SQLITE_OK) return false;
  resultCode = hasMeta.Step();
  if (resultCode == SQLITE_DONE) {
    resultCode = SQLITE_OK;
    return true;
  }
  if (resultCode != SQLITE_ROW) return false;
  SqliteStatement select(connection, "SELECT value FROM meta WHERE key = ?1", resultCode);
  if (resultCode != SQLITE_OK) return false;
  select.BindText(1, kVersionKey);
  resultCode = select.Step();
  if (resultCode == SQLITE_ROW) version = static_cast<int>(select.ColumnInt64(0));
  if (resultCode != SQLITE_ROW && resultCode != SQLITE_DONE) return false;
  // A row and no row are both success here; without a row, version is still 0.
  resultCode = SQLITE_OK;
  return true;
}

int ApplyStep(sqlite3* connection, const SchemaStep& step, std::string& message) {
  std::string ignored;
  // IMMEDIATE takes the write lock now, so a lock held by another connection shows up before
  // anything has changed and there is nothing to roll back.
  int resultCode = ExecuteSql(connection, "BEGIN IMMEDIATE", ignored);
  if (resultCode != SQLITE_OK) return resultCode;
  resultCode = ExecuteSql(connection, step.sql, ignored);
  if (resultCode == SQLITE_OK) {
    // Prepared only after the step's SQL has run, as step 1 is what creates meta. The first step
    // inserts the row; later ones hit the primary key and overwrite its value.
    SqliteStatement record(connection,
                           "INSERT INTO meta(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           resultCode);
    if (resultCode == SQLITE_OK) {
      record.BindText(1, kVersionKey);
      record.BindInt64(2, step.toVersion);
      resultCode = record.Step();
      if (resultCode == SQLITE_DONE) resultCode = SQLITE_OK;
    }
  }
  if (resultCode == SQLITE_OK) resultCode = ExecuteSql(connection, "COMMIT", ignored);
  // A failed COMMIT lands here too, and the rollback ends a transaction it may have left open.
  if (resultCode != SQLITE_OK) {
    // Keep the failure's code and text: the rollback's own result says nothing about why the step failed.
    const int failure = resultCode;
    message = LastSqliteError(connection);
    ExecuteSql(connection, "ROLLBACK", ignored);
    return failure;
  }
  return SQLITE_OK;
}

}  // namespace

std::span<const SchemaStep> StoreSchema() { return kStoreSchema; }

MigrationResult MigrateSchema(sqlite3* connection, std::span<const SchemaStep> steps) {
  int version = 0;
  int resultCode = SQLITE_OK;
  if (!ReadVersion(connection, version, resultCode)) return Failure(connection, resultCode, 0);
  const int latest = steps.empty() ? 0 : steps.back().toVersion;
  if (version > latest) return {MigrationResult::Outcome::NewerThanKnown, version, SQLITE_OK, {}};
  for (const SchemaStep& step : steps) {
    // A file at version 1 skips step 1 and runs step 2; a new file, at 0, runs both.
    if (step.toVersion <= version) continue;
    std::string message;
    resultCode = ApplyStep(connection, step, message);
    if (resultCode != SQLITE_OK) return {MigrationResult::Outcome::Failed, version, resultCode, message};
  }
  // version is still the one found at the start, so a new file reports Ready with foundVersion 0
  // although it now stands at 2.
  return {MigrationResult::Outcome::Ready, version, SQLITE_OK, {}};
}

}  // namespace gf
