// The forward-migration path: a file made by an earlier schema is brought up to date step by step, in place,
// keeping the player's data.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/log.h"
#include "engine/store/key_value_database.h"
#include "engine/store/store_test_support.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

Bytes Text(std::string_view text) {
  Bytes bytes;
  for (char c : text) bytes.push_back(static_cast<std::byte>(c));
  return bytes;
}

// A plausible later schema: the next version renames a key whose name changed, the one after adds a table.
// Neither step could run twice (the table creation would fail), so a repeated step shows up as a failure.
const std::array<SchemaStep, 4> kLaterSchema = {{
    StoreSchema()[0],
    StoreSchema()[1],
    {3, "UPDATE entries SET key = 'boostTimeRemaining' WHERE key = 'boostTimeLeft'"},
    {4, "CREATE TABLE history(key TEXT NOT NULL, value BLOB NOT NULL)"},
}};

TEST(StoreSchema, AFileOfAnEarlierVersionIsMigratedForwardKeepingItsData) {
  test::TempFolder temp;
  {
    KeyValueDatabase current(temp.Path(), "save.db", "SaveStore");
    current.Put("boostTimeLeft", "float", Text("abcd"));
    current.Put("wave", "int", Text("wxyz"));
    ASSERT_TRUE(current.Commit());
  }
  for (int open = 0; open < 2; ++open) {
    log::Capture capture;
    KeyValueDatabase later(temp.Path(), "save.db", "SaveStore", kLaterSchema);
    ASSERT_TRUE(later.IsOpen()) << "open " << open;
    EXPECT_FALSE(capture.Contains("could not be used"));
    EXPECT_EQ(later.Keys(), (std::vector<std::string>{"boostTimeRemaining", "wave"}));
    ASSERT_NE(later.Find("boostTimeRemaining"), nullptr);
    EXPECT_EQ(*later.Find("boostTimeRemaining"), (StoredValue{"float", Text("abcd")}));
  }
  test::RawDatabase raw(temp / "save.db");
  EXPECT_EQ(raw.Column("SELECT value FROM meta WHERE key = 'schemaVersion'"), std::vector<std::string>{"4"});
  EXPECT_EQ(raw.Column("SELECT count(*) FROM history"), std::vector<std::string>{"0"});
  EXPECT_TRUE(test::FilesStartingWith(temp.Path(), "save.db.").empty());
}

TEST(StoreSchema, AFileOfTheCurrentVersionIsNotTouchedByOpening) {
  test::TempFolder temp;
  { KeyValueDatabase first(temp.Path(), "save.db", "SaveStore"); }
  const auto stamp = std::filesystem::last_write_time(temp / "save.db");
  const std::string before = test::ReadFile(temp / "save.db");
  { KeyValueDatabase second(temp.Path(), "save.db", "SaveStore"); }
  EXPECT_EQ(test::ReadFile(temp / "save.db"), before);
  EXPECT_EQ(std::filesystem::last_write_time(temp / "save.db"), stamp);
}

TEST(StoreSchema, NewFilesUseSmallPagesAndFilesWithLargerOnesKeepThem) {
  test::TempFolder temp;
  { KeyValueDatabase fresh(temp.Path(), "new.db", "SaveStore"); }
  EXPECT_EQ(test::RawDatabase(temp / "new.db").Column("PRAGMA page_size"), std::vector<std::string>{"1024"});

  {
    // A save made before the page size was chosen: SQLite's default pages, in WAL mode, with the current schema.
    test::RawDatabase older(temp / "old.db", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ASSERT_TRUE(older.Ok());
    older.Column("PRAGMA page_size = 4096");
    older.Column("PRAGMA journal_mode = WAL");
  }
  {
    KeyValueDatabase first(temp.Path(), "old.db", "SaveStore");
    first.Put("wave", "int", Text("wxyz"));
    ASSERT_TRUE(first.Commit());
  }
  log::Capture capture;
  KeyValueDatabase reopened(temp.Path(), "old.db", "SaveStore");
  EXPECT_FALSE(capture.Contains("could not be used"));
  ASSERT_NE(reopened.Find("wave"), nullptr);
  EXPECT_EQ(*reopened.Find("wave"), (StoredValue{"int", Text("wxyz")}));
  EXPECT_EQ(test::RawDatabase(temp / "old.db").Column("PRAGMA page_size"), std::vector<std::string>{"4096"});
}

}  // namespace
}  // namespace gf
