/*
 * Drives SaveStore against real SQLite files below a temporary folder. Values enter through the
 * typed Save calls and can be read back from the same store at once, but reach the file only on
 * Commit or when the store is destroyed. The tests therefore look from three sides: the store
 * itself, a second store opened on the same folder to stand for a restart, and a raw database
 * connection that sees the committed rows. Captured log lines show how unreadable values and
 * removed files are reported. The later tests cover undoing batches and losing the save folder
 * while the store is in use.
 */
#include "engine/store/save_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/store/store_test_support.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

using test::BytesOf;
using test::RawDatabase;
using test::TempFolder;

// A record made up for these tests, to drive the generic record API the game's serializers use.
struct Sample {
  int32_t count = 0;
  double weight = 0;
  bool operator==(const Sample&) const = default;
};
// What the templated Save, Load, SaveArray and LoadArray calls need from a record type. The type
// name is stored beside the bytes, and arrays use the same name with "[]" appended.
struct SampleSaveType {
  using Record = Sample;
  static constexpr std::string_view kTypeName = "Sample";
  // Four bytes for the int32 count and eight for the double weight. It must change together with
  // Write and ReadInto.
  static constexpr size_t kEncodedSize = 12;
  static void Write(ByteWriter& writer, const Sample& sample) {
    writer.WriteInt32(sample.count);
    writer.WriteDouble(sample.weight);
  }
  // Fields are read in the order Write puts them down. The && stops at the first failed read, so
  // on false the sample may be only partly filled.
  static bool ReadInto(ByteReader& reader, Sample& sample) {
    return reader.ReadInt32(sample.count) && reader.ReadDouble(sample.weight);
  }
};

class SaveStoreTest : public ::testing::Test {
 protected:
  // A subfolder that does not exist yet, so the store has to create it and its permissions can be
  // checked.
  std::filesystem::path SaveFolder() const { return temp_ / "gloopfall"; }
  std::filesystem::path SaveFile() const { return SaveFolder() / "save.db"; }

  // GoogleTest builds a new fixture for each test, so no test sees another's save file.
  TempFolder temp_;
};

TEST_F(SaveStoreTest, EveryPrimitiveTypeSurvivesARestart) {
  // The explicit length keeps the bytes after the NUL; built from the literal alone, the string
  // would end at "a".
  const std::string withNul("a\0b", 3);
  const std::string large(100'000, 'x');
  const DateTime utc = DateTime::Utc(638'400'000'000'000'000);
  // One tick more than utc. Ticks this large are beyond the 2^53 up to which a double holds every
  // integer, so a detour through floating point would lose the odd tick.
  const DateTime unspecified{638'400'000'000'000'001, DateTimeKind::Unspecified};
  {
    // No Commit follows in this block: the values must reach the file through the store's
    // destruction at its end.
    SaveStore store(SaveFolder());
    ASSERT_TRUE(store.SaveBool("yes", true));
    ASSERT_TRUE(store.SaveBool("no", false));
    ASSERT_TRUE(store.SaveInt("intMin", std::numeric_limits<int32_t>::min()));
    ASSERT_TRUE(store.SaveInt("intMax", std::numeric_limits<int32_t>::max()));
    ASSERT_TRUE(store.SaveLong("long", -9'000'000'000'000'000'000));
    ASSERT_TRUE(store.SaveFloat("float", 0.1f));
    ASSERT_TRUE(store.SaveFloat("negativeZero", -0.0f));
    ASSERT_TRUE(store.SaveString("empty", ""));
    ASSERT_TRUE(store.SaveString("utf8", "Größe ✓"));
    ASSERT_TRUE(store.SaveString("withNul", withNul));
    ASSERT_TRUE(store.SaveString("large", large));
    ASSERT_TRUE(store.SaveDateTime("utc", utc));
    ASSERT_TRUE(store.SaveDateTime("unspecified", unspecified));
    ASSERT_TRUE(store.Save<SampleSaveType>("sample", {7, 2.5}));
    const Sample samples[] = {{1, 0.5}, {2, -1}};
    ASSERT_TRUE(store.SaveArray<SampleSaveType>("samples", samples));
    ASSERT_TRUE(store.SaveArray<SampleSaveType>("noSamples", {}));
  }
  const SaveStore store(SaveFolder());
  EXPECT_EQ(store.LoadBool("yes"), true);
  EXPECT_EQ(store.LoadBool("no"), false);
  EXPECT_EQ(store.LoadInt("intMin"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store.LoadInt("intMax"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store.LoadLong("long"), -9'000'000'000'000'000'000);
  EXPECT_EQ(store.LoadFloat("float"), 0.1f);
  // Checked with ASSERT because the next line dereferences the result.
  ASSERT_TRUE(store.LoadFloat("negativeZero"));
  // -0.0f compares equal to 0.0f, so only the sign bit shows whether the exact bits survived.
  EXPECT_TRUE(std::signbit(*store.LoadFloat("negativeZero")));
  // An empty string, like the empty array below, must come back as a present value and not as an
  // absent key.
  EXPECT_EQ(store.LoadString("empty"), "");
  EXPECT_EQ(store.LoadString("utf8"), "Größe ✓");
  EXPECT_EQ(store.LoadString("withNul"), withNul);
  EXPECT_EQ(store.LoadString("large"), large);
  ASSERT_TRUE(store.LoadDateTime("utc"));
  EXPECT_EQ(store.LoadDateTime("utc")->ticks, utc.ticks);
  EXPECT_EQ(store.LoadDateTime("utc")->kind, DateTimeKind::Utc);
  EXPECT_EQ(store.LoadDateTime("unspecified")->ticks, unspecified.ticks);
  EXPECT_EQ(store.LoadDateTime("unspecified")->kind, DateTimeKind::Unspecified);
  EXPECT_EQ(store.Load<SampleSaveType>("sample"), (Sample{7, 2.5}));
  EXPECT_EQ(store.LoadArray<SampleSaveType>("samples"), (std::vector<Sample>{{1, 0.5}, {2, -1}}));
  EXPECT_EQ(store.LoadArray<SampleSaveType>("noSamples"), std::vector<Sample>{});
  // One key for each of the sixteen saves above, so no save took another's place or left an extra
  // entry.
  EXPECT_EQ(store.Keys().size(), 16u);
}

TEST_F(SaveStoreTest, TheFileHoldsTaggedLittleEndianFieldsInOneTable) {
  SaveStore store(SaveFolder());
  // 258 is 1 * 256 + 2, so its bytes differ and the byte order shows: 02 01 00 00.
  ASSERT_TRUE(store.SaveInt("wave", 258));
  ASSERT_TRUE(store.SaveBool("firstRun", true));
  ASSERT_TRUE(store.Save<SampleSaveType>("sample", {1, 1.5}));
  const Sample samples[] = {{2, 0}};
  ASSERT_TRUE(store.SaveArray<SampleSaveType>("samples", samples));
  ASSERT_TRUE(store.SaveString("currentTheme", "Default"));

  // Read while the store is still open: nothing is on disk before the commit, everything is after it.
  RawDatabase raw(SaveFile(), SQLITE_OPEN_READONLY);
  EXPECT_EQ(raw.Column("SELECT count(*) FROM entries"), std::vector<std::string>{"0"});
  EXPECT_EQ(store.UnsavedCount(), 5u);
  ASSERT_TRUE(store.Commit());
  EXPECT_EQ(store.UnsavedCount(), 0u);
  struct Expected {
    const char* key;
    const char* type;
    Bytes bytes;
  };
  // The exact stored layout, which existing saves depend on. The record is its count, 1, in four
  // bytes, then 1.5 as a double, whose last two bytes are f8 3f. The array puts a four-byte
  // element count first: 1, then the record {2, 0}, 16 bytes in all. Strings carry neither a
  // length nor a terminator.
  const Expected expected[] = {
      {"wave", "int", BytesOf({2, 1, 0, 0})},
      {"firstRun", "bool", BytesOf({1})},
      {"sample", "Sample", BytesOf({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xf8, 0x3f})},
      {"samples", "Sample[]", BytesOf({1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"currentTheme", "string", BytesOf({'D', 'e', 'f', 'a', 'u', 'l', 't'})},
  };
  for (const Expected& entry : expected) {
    std::string type;
    Bytes bytes;
    ASSERT_TRUE(raw.Entry(entry.key, type, bytes)) << entry.key;
    EXPECT_EQ(type, entry.type) << entry.key;
    EXPECT_EQ(bytes, entry.bytes) << entry.key;
  }
  // The whole list is compared, so adding a table to the schema means updating this line, and the
  // version below with it.
  EXPECT_EQ(raw.Column("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
            (std::vector<std::string>{"damaged", "entries", "meta"}));
  EXPECT_EQ(raw.Column("SELECT value FROM meta WHERE key = 'schemaVersion'"), std::vector<std::string>{"2"});
  // WAL mode is recorded in the database file, so a separate connection reports it too.
  EXPECT_EQ(raw.Column("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST_F(SaveStoreTest, AFreshInstallationHasNoKeysAndAPrivateFolder) {
  // Were the folder there already, the permission check below would say nothing about how the
  // store creates it.
  ASSERT_FALSE(std::filesystem::exists(SaveFolder()));
  const SaveStore store(SaveFolder());
  EXPECT_TRUE(store.Database().IsOpen());
  EXPECT_TRUE(store.Keys().empty());
  for (const char* key : {"firstRun", "score", "tutorialCompleted", "savedShapes"}) {
    EXPECT_FALSE(store.HasKey(key)) << key;
    // This tests whether a value is present, so a stored false would fail here as well.
    EXPECT_FALSE(store.LoadBool(key)) << key;
  }
  struct stat info {};
  ASSERT_EQ(::stat(SaveFolder().c_str(), &info), 0);
  // The mask keeps the permission bits alone; 0700 gives access to the owner and nobody else.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(std::filesystem::exists(SaveFile()));
}

TEST_F(SaveStoreTest, SavingReplacesTheValueAndItsType) {
  SaveStore store(SaveFolder());
  ASSERT_TRUE(store.SaveInt("wave", 3));
  ASSERT_TRUE(store.SaveInt("wave", 4));
  EXPECT_EQ(store.LoadInt("wave"), 4);
  // The type is part of the replaced entry: the key now holds a string, and Keys still lists it
  // once.
  ASSERT_TRUE(store.SaveString("wave", "five"));
  EXPECT_EQ(store.LoadString("wave"), "five");
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"wave"});
}

TEST_F(SaveStoreTest, AValueOfAnotherTypeReadsAsAbsentWithAnErrorLogAndIsKeptAside) {
  SaveStore store(SaveFolder());
  ASSERT_TRUE(store.SaveInt("score", 10));
  ASSERT_TRUE(store.Save<SampleSaveType>("sample", {1, 1}));
  log::Capture capture;
  EXPECT_FALSE(store.LoadFloat("score"));
  EXPECT_FALSE(store.LoadLong("score"));  // the same stored value: set aside and logged once
  EXPECT_FALSE(store.LoadArray<SampleSaveType>("sample"));
  EXPECT_TRUE(store.HasKey("score"));  // it is still there for a reader of the right type
  EXPECT_EQ(store.LoadInt("score"), 10);
  const auto lines = capture.Lines();
  // Three loads failed but only two lines appear, because both misses on "score" concern one
  // stored value.
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& line : lines) EXPECT_EQ(line.level, log::Level::Error);
  EXPECT_EQ(lines[0].text,
            "SaveStore: \"score\" holds a int, not a float; kept its raw value in the damaged table and reading it "
            "as absent");
  EXPECT_TRUE(capture.Contains("\"sample\" holds a Sample, not a Sample[]"));
  // The rows set aside are pending like any other write, so the raw connection needs this commit
  // to see them.
  ASSERT_TRUE(store.Commit());
  // The damaged table keeps the original type and bytes: 10 is 0A000000, and the sample is its
  // count 1 followed by 1.0, which ends in F03F.
  EXPECT_EQ(RawDatabase(SaveFile()).Column("SELECT key || ' ' || type || ' ' || hex(value) FROM damaged ORDER BY key"),
            (std::vector<std::string>{"sample Sample 01000000000000000000F03F", "score int 0A000000"}));
}

TEST_F(SaveStoreTest, BytesThatDoNotDecodeReadAsAbsentWithAnErrorLog) {
  { SaveStore store(SaveFolder()); }
  {
    // The store opened and closed just before has created the tables this insert needs.
    RawDatabase raw(SaveFile());
    // Each row breaks a different rule: an int needs four bytes and has three, a bool byte must be
    // 0 or 1, and the array announces five records with none following.
    ASSERT_EQ(raw.Execute("INSERT INTO entries VALUES('short', 'int', x'010203'),"
                          "('badBool', 'bool', x'02'), ('badCount', 'Sample[]', x'05000000')"),
              SQLITE_OK);
  }
  const SaveStore store(SaveFolder());
  log::Capture capture;
  EXPECT_FALSE(store.LoadInt("short"));
  EXPECT_FALSE(store.LoadBool("badBool"));
  EXPECT_FALSE(store.LoadArray<SampleSaveType>("badCount"));
  EXPECT_EQ(capture.Count("holds a damaged"), 3u);
  EXPECT_TRUE(capture.Contains("SaveStore: \"short\" holds a damaged int (3 bytes); kept its raw value"));
}

TEST_F(SaveStoreTest, KeysAreDataNeverSql) {
  // Pasted into SQL text, the quote would end the literal and the rest would run as statements. As
  // a bound value it is only an odd name, tried here as key and value alike.
  const std::string hostile = "x'); DELETE FROM entries; DROP TABLE entries; --";
  SaveStore store(SaveFolder());
  ASSERT_TRUE(store.SaveInt("kept", 1));
  ASSERT_TRUE(store.SaveString(hostile, hostile));
  EXPECT_EQ(store.LoadString(hostile), hostile);
  ASSERT_TRUE(store.DeleteKey(hostile));
  EXPECT_EQ(store.LoadInt("kept"), 1);
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"kept"});
}

TEST_F(SaveStoreTest, DeletingKeysLastsAcrossARestart) {
  {
    SaveStore store(SaveFolder());
    ASSERT_TRUE(store.SaveInt("a", 1));
    ASSERT_TRUE(store.SaveInt("b", 2));
    ASSERT_TRUE(store.SaveInt("c", 3));
    ASSERT_TRUE(store.DeleteKey("b"));
    // Deleting a key that was never stored counts as success.
    ASSERT_TRUE(store.DeleteKey("never-there"));
    EXPECT_FALSE(store.HasKey("b"));
  }
  {
    SaveStore store(SaveFolder());
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c"}));
    // The clearing is also left for the destructor to write, and the third store below checks that
    // it did.
    ASSERT_TRUE(store.DeleteAll());
    EXPECT_TRUE(store.Keys().empty());
  }
  const SaveStore store(SaveFolder());
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_FALSE(store.HasKey("a"));
}

// A batch left without Commit takes back every write it made, a clearing of the whole store among them, and
// what an inner batch did before the clearing as well as after it.
TEST_F(SaveStoreTest, ABatchLeftWithoutCommitTakesBackAClearingAndTheWritesAroundIt) {
  // One clears in the inner batch and commits neither. InnerClears clears there and commits the
  // inner batch. OuterClears commits the inner batch first and clears afterwards in the outer one.
  // The outer batch is never committed, so each case must end the same way.
  enum class Nesting { One, InnerClears, OuterClears };
  for (const Nesting nesting : {Nesting::One, Nesting::InnerClears, Nesting::OuterClears}) {
    TempFolder folder;
    SaveStore store(folder.Path());
    // Saved before either batch starts, so this value is the state that undoing them must return
    // to.
    ASSERT_TRUE(store.SaveInt("kept", 1));
    {
      SaveStore::Batch outer(store);
      store.SaveInt("kept", 2);
      store.SaveInt("before", 3);
      {
        SaveStore::Batch inner(store);
        store.SaveInt("inner", 4);
        if (nesting != Nesting::OuterClears) store.DeleteAll();
        store.SaveInt("after", 5);
        // Committing an inner batch does not make its writes final: they still go when the outer
        // batch is left uncommitted.
        if (nesting != Nesting::One) inner.Commit();
      }
      if (nesting == Nesting::OuterClears) store.DeleteAll();
      store.SaveInt("last", 6);
    }
    // "kept" was overwritten with 2 and then cleared, so both its presence and its old value 1
    // have to be restored.
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"kept"}) << static_cast<int>(nesting);
    EXPECT_EQ(store.LoadInt("kept"), 1);
    ASSERT_TRUE(store.Commit(true));
    EXPECT_EQ(SaveStore(folder.Path()).Keys(), std::vector<std::string>{"kept"}) << "nothing of it reached the file";
  }
}

TEST_F(SaveStoreTest, DeletingTheSaveFolderRemovesTheGameFilesAndALaterSaveStartsAFreshFile) {
  SaveStore store(SaveFolder());
  ASSERT_TRUE(store.SaveInt("wave", 9));
  ASSERT_TRUE(store.SaveBool("firstRun", true));
  // Copies of damaged saves belong to the game too; if this one stayed behind, the folder could
  // not go.
  test::WriteFile(SaveFolder() / "save.db.corrupt-20240101-120000", "old damaged copy");

  ASSERT_TRUE(store.DeleteSaveFolder());
  EXPECT_FALSE(std::filesystem::exists(SaveFolder()));
  EXPECT_FALSE(store.HasKey("wave"));
  EXPECT_TRUE(store.Keys().empty());

  // The game keeps running: its next save lands in a fresh file, and only that save is there at the next start.
  ASSERT_TRUE(store.SaveInt("score", 5));
  EXPECT_EQ(store.LoadInt("score"), 5);
  // This commit has to create both the folder and the file again. "wave" and "firstRun" must not
  // return with them.
  ASSERT_TRUE(store.Commit());
  const SaveStore restarted(SaveFolder());
  EXPECT_EQ(restarted.Keys(), std::vector<std::string>{"score"});
}

TEST_F(SaveStoreTest, DeletingTheSaveFolderLeavesFilesThatAreNotTheGames) {
  SaveStore store(SaveFolder());
  ASSERT_TRUE(store.SaveInt("wave", 9));
  test::WriteFile(SaveFolder() / "notes.txt", "the player's own file");
  ASSERT_TRUE(store.DeleteSaveFolder());
  EXPECT_EQ(test::ReadFile(SaveFolder() / "notes.txt"), "the player's own file");
  // The prefix also catches the journal files SQLite keeps beside the database, such as
  // save.db-wal.
  EXPECT_TRUE(test::FilesStartingWith(SaveFolder(), "save.db").empty());
}

TEST_F(SaveStoreTest, AFileRemovedBehindTheStoresBackIsRecreatedWithEverythingTheGameHolds) {
  SaveStore store(SaveFolder());
  ASSERT_TRUE(store.SaveInt("wave", 9));
  ASSERT_TRUE(store.Commit());
  // Removes the file under an open connection. SQLite could go on writing to the unlinked file,
  // and those saves would be lost at exit.
  std::filesystem::remove_all(SaveFolder());
  log::Capture capture;
  ASSERT_TRUE(store.SaveInt("score", 1));
  ASSERT_TRUE(store.Commit());
  EXPECT_TRUE(capture.Contains("was removed; starting a fresh file"));
  const SaveStore restarted(SaveFolder());
  // "wave" was committed to the removed file and not saved again, so the fresh file must be filled
  // from what the store holds in memory.
  EXPECT_EQ(restarted.Keys(), (std::vector<std::string>{"score", "wave"}));
}

}  // namespace
}  // namespace gf
