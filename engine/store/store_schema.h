#pragma once

#include <sqlite3.h>

#include <span>
#include <string>

namespace gf {

// One forward step of the store's schema: the SQL that brings a database of version toVersion - 1 to toVersion.
// The SQL is fixed text; it never contains data.
struct SchemaStep {
  int toVersion;
  const char* sql;
};

// The save and preference stores' schema, oldest step first. A later version appends a step; a step once
// released never changes, because players' files were made by it.
std::span<const SchemaStep> StoreSchema();

struct MigrationResult {
  enum class Outcome { Ready, NewerThanKnown, Failed };
  Outcome outcome = Outcome::Ready;
  int foundVersion = 0;
  int resultCode = SQLITE_OK;
  std::string message;
};

// Reads the version recorded in the meta table (0 when there is none: a new file) and applies every later step
// in order, each in its own transaction together with the new version number, so a process killed between steps
// resumes at the step it had not finished. A file whose version is above the last step is left untouched.
MigrationResult MigrateSchema(sqlite3* connection, std::span<const SchemaStep> steps);

}  // namespace gf
