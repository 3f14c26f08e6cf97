/*
 * Checks that preferences survive closing and reopening, stay apart from the save store in the
 * same folder, and fall back to the caller's default when a value is absent or damaged. Typed
 * calls write the values, and a raw database connection then inspects or damages the stored rows
 * behind the store's back.
 */
#include "engine/store/preference_store.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/store/save_store.h"
#include "engine/store/store_test_support.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

TEST(PreferenceStore, KeepsIntsFloatsAndStringsInItsOwnFile) {
  test::TempFolder temp;
  {
    PreferenceStore preferences(temp.Path());
    SaveStore save(temp.Path());
    ASSERT_TRUE(preferences.SetInt("settingSoundEnabled", 0));
    ASSERT_TRUE(preferences.SetFloat("volume", 0.8f));
    ASSERT_TRUE(preferences.SetString("name", "Gloop"));
    ASSERT_TRUE(save.SaveInt("settingSoundEnabled", 5));  // the same key in the other store is another value
  }
  // Both stores above are closed by now, so these reads must come from the file and not from
  // values still in memory.
  const PreferenceStore preferences(temp.Path());
  EXPECT_EQ(preferences.GetInt("settingSoundEnabled", 1), 0);
  EXPECT_EQ(preferences.GetFloat("volume"), 0.8f);
  EXPECT_EQ(preferences.GetString("name"), "Gloop");
  EXPECT_EQ(preferences.GetInt("absent", 9), 9);
  EXPECT_EQ(preferences.GetString("absent", "fallback"), "fallback");
  EXPECT_EQ(SaveStore(temp.Path()).LoadInt("settingSoundEnabled"), 5);

  test::RawDatabase raw(temp / "preferences.db", SQLITE_OPEN_READONLY);
  // Each row records its type beside the key, and ORDER BY makes the result independent of
  // insertion order.
  EXPECT_EQ(raw.Column("SELECT key || ':' || type FROM entries ORDER BY key"),
            (std::vector<std::string>{"name:string", "settingSoundEnabled:int", "volume:float"}));
}

TEST(PreferenceStore, ADamagedValueReadsAsTheDefaultWithAnErrorLog) {
  test::TempFolder temp;
  { PreferenceStore preferences(temp.Path()); }
  // Opening and closing the store once has created the entries table this insert needs. The blob
  // is a single byte, too short for an int, although the row claims that type.
  test::RawDatabase(temp / "preferences.db").Execute("INSERT INTO entries VALUES('Runs', 'int', x'01')");
  const PreferenceStore preferences(temp.Path());
  log::Capture capture;
  EXPECT_EQ(preferences.GetInt("Runs", 3), 3);
  EXPECT_TRUE(capture.Contains("PreferenceStore: \"Runs\" holds a damaged int (1 bytes); using the default"));
}

}  // namespace
}  // namespace gf
