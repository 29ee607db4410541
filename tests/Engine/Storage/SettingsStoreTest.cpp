/*
 * Tests a store of typed settings kept in an SQLite file: values live in memory and reach the file
 * on `Save()`. The first tests cover plain use, then come damaged files, which are moved aside,
 * and files that are locked or barred by permissions, which must be left alone. In those last
 * cases the store remembers changes made before it could read the file and merges them once it
 * can. Most checks open a second store on the same path, or read the raw bytes, to see what really
 * reached the disk.
 */
#include "Engine/Storage/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/fsuid.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "Engine/Storage/DataDirectory.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Engine::LogType;
using Engine::SettingsStore;
namespace fs = std::filesystem;

// Reads in binary mode so that contents can be compared byte for byte. A file that cannot be
// opened gives an empty string, not a failure.
std::string ReadWhole(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// `sqlite3_open` creates the file if it is absent, so this can build a database from nothing. Each
// call opens and closes its own connection and so leaves no lock behind. A failed `ASSERT` leaves
// only this helper, not the calling test.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A second connection to the file, as another program would hold it. Its transactions lock the
// file for everyone else until they end.
class OtherConnection {
public:
    explicit OtherConnection(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &_db), SQLITE_OK); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    // Closing rolls back an open transaction, so destroying the object is enough to free the file.
    ~OtherConnection() { sqlite3_close(_db); }

    void Run(const char* sql) {
        EXPECT_EQ(sqlite3_exec(_db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(_db);
    }

private:
    sqlite3* _db = nullptr;
};

// Short, so that tests which keep the file locked do not wait long for it.
constexpr std::chrono::milliseconds kShortBusyWait{20};

class SettingsStoreTest : public ::testing::Test {
protected:
    Testing::TempDataDirectory _dataDirectory;
    // Must be declared after `_dataDirectory`, whose path it is built from.
    fs::path _file = _dataDirectory.Path() / "settings.sqlite";
};

TEST_F(SettingsStoreTest, SavedValuesSurviveAReopen) {
    // The length of 3 keeps the NUL and the "b" after it; without it the string would end at "a".
    const std::string withNul("a\0b", 3);
    {
        SettingsStore store(_file);
        store.SetString("Ostrel.HyperCasual.SystemService.SaveData", R"({"msaa":1,"urpDpi":250})");
        store.SetString("empty", "");
        store.SetString("nul", withNul);
        store.SetString("japanese", "次のファイル");
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetInt("max", std::numeric_limits<int>::max());
        store.SetFloat("tenth", 0.1f);
        store.SetFloat("infinite", std::numeric_limits<float>::infinity());
        ASSERT_TRUE(store.Save());
    }

    const SettingsStore reopened(_file);

    EXPECT_EQ(reopened.GetString("Ostrel.HyperCasual.SystemService.SaveData"), R"({"msaa":1,"urpDpi":250})");
    EXPECT_TRUE(reopened.HasKey("empty"));
    // A stored empty string must win over the default, so it is not mistaken for a missing key.
    EXPECT_EQ(reopened.GetString("empty", "default"), "");
    EXPECT_EQ(reopened.GetString("nul"), withNul);
    EXPECT_EQ(reopened.GetString("japanese"), "次のファイル");
    EXPECT_EQ(reopened.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(reopened.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(reopened.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(reopened.GetFloat("infinite"), std::numeric_limits<float>::infinity());
}

TEST_F(SettingsStoreTest, OnlyWhatWasSavedSurvives) {
    {
        SettingsStore store(_file);
        store.SetInt("kept", 1);
        store.SetInt("deleted", 2);
        ASSERT_TRUE(store.Save());
        // These two changes come after the save and are dropped with the store: its destructor
        // must not save on its own.
        store.SetInt("kept", 10);
        store.SetInt("unsaved", 3);
    }
    {
        SettingsStore store(_file);
        // The saved 1, not the later 10, is what the file holds.
        EXPECT_EQ(store.GetInt("kept"), 1);
        EXPECT_FALSE(store.HasKey("unsaved"));
        // A save writes the whole store, so a deleted key is gone from the file too.
        store.DeleteKey("deleted");
        ASSERT_TRUE(store.Save());
    }
    {
        SettingsStore store(_file);
        EXPECT_FALSE(store.HasKey("deleted"));
        EXPECT_TRUE(store.HasKey("kept"));
        store.DeleteAll();
        ASSERT_TRUE(store.Save());
    }
    // Deleting everything and saving must empty the file as well, not just the store in memory.
    EXPECT_FALSE(SettingsStore(_file).HasKey("kept"));
}

TEST_F(SettingsStoreTest, NoFileIsWrittenBeforeASave) {
    SettingsStore store(_file);
    store.SetInt("level", 4);
    EXPECT_FALSE(fs::exists(_file));
}

TEST_F(SettingsStoreTest, GettersGiveTheDefaultForMissingKeysAndOtherTypes) {
    SettingsStore store(_file);
    store.SetString("text", "7");
    store.SetInt("whole", 7);
    store.SetFloat("decimal", 7.5f);

    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("missing", -1), -1);
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);

    // No conversions between the types.
    EXPECT_EQ(store.GetInt("text", -1), -1);
    // Even a whole number asked for as a float gives the default: "whole" holds 7, yet the answer
    // is -1.
    EXPECT_EQ(store.GetFloat("whole", -1), -1);
    EXPECT_EQ(store.GetString("decimal", "none"), "none");
    EXPECT_EQ(store.GetString("text"), "7");
    EXPECT_EQ(store.GetInt("whole"), 7);
    EXPECT_EQ(store.GetFloat("decimal"), 7.5f);
}

TEST_F(SettingsStoreTest, SettingAnotherTypeReplacesTheValue) {
    {
        SettingsStore store(_file);
        store.SetString("key", "text");
        // A key has one value of one type, so the int takes the place of the text instead of
        // standing beside it.
        store.SetInt("key", 5);
        ASSERT_TRUE(store.Save());
    }
    const SettingsStore reopened(_file);
    EXPECT_EQ(reopened.GetInt("key"), 5);
    EXPECT_EQ(reopened.GetString("key", "none"), "none");
}

TEST_F(SettingsStoreTest, NanIsRefusedAndTheOldValueKept) {
    SettingsStore store(_file);
    store.SetFloat("speed", 1.5f);
    Testing::LogCapture log;

    // SQLite turns a NaN into NULL, which a NOT NULL column does not take, so the value has to be
    // stopped before a save.
    store.SetFloat("speed", std::nanf(""));

    EXPECT_EQ(store.GetFloat("speed"), 1.5f);
    EXPECT_EQ(log.Count(LogType::Warning, {"speed"}), 1);
    // The refused value must not linger and make a later save fail.
    EXPECT_TRUE(store.Save());
}

// The `value` column has no declared type, so SQLite keeps what is inserted as it is: 3 stays an
// integer and 'three' stays text. The damage cases depend on this to get mismatched rows into the
// file.
constexpr const char* kCreateSettingsTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL);";

// Ways a settings file can be damaged; each writes its damage at the given path.
struct DamageCase {
    // Used as the suffix of the test name, so letters and digits only.
    const char* name;
    std::function<void(const fs::path&)> damage;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the object's
// raw bytes.
void PrintTo(const DamageCase& damageCase, std::ostream* out) { *out << damageCase.name; }

class DamagedSettingsTest : public ::testing::TestWithParam<DamageCase> {
protected:
    Testing::TempDataDirectory _dataDirectory;
    fs::path _file = _dataDirectory.Path() / "settings.sqlite";
};

TEST_P(DamagedSettingsTest, IsSetAsideAndTheStoreStartsEmptyAndSavesAgain) {
    GetParam().damage(_file);
    // One case puts a folder in the file's place, and that has no content to compare; only its
    // move is checked.
    const bool wasFile = fs::is_regular_file(_file);
    const std::string damagedContent = wasFile ? ReadWhole(_file) : "";
    // Capture has to start before the store is built, because the constructor reads the file and
    // logs the damage.
    Testing::LogCapture log;

    SettingsStore store(_file);

    EXPECT_EQ(log.Count(LogType::Error, {_file.string(), "damaged"}), 1);
    // Several cases hold a "level" row with an unusable value. It must not show up in the store,
    // not even cut or converted.
    EXPECT_FALSE(store.HasKey("level"));
    const fs::path aside = _dataDirectory.Path() / "settings.sqlite.damaged";
    ASSERT_TRUE(fs::exists(aside));
    if (wasFile) {
        // The damaged file is moved as it was, so its data can still be recovered by hand.
        EXPECT_EQ(ReadWhole(aside), damagedContent);
    }

    store.SetInt("level", 3);
    // With the old file out of the way, a save builds a new database under the original name.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(_file).GetInt("level"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedSettingsTest,
    ::testing::Values(
        DamageCase{"NotADatabase", [](const fs::path& file) { std::ofstream(file) << "{\"level\": 3} is not SQLite"; }},
        DamageCase{"TruncatedDatabase",
                   [](const fs::path& file) {
                       RunSql(file, kCreateSettingsTable);
                       RunSql(file, "INSERT INTO settings VALUES ('level', 'int', 3)");
                       // The remaining half still begins with a proper SQLite header, so a look at
                       // the first bytes alone would not reveal the damage.
                       fs::resize_file(file, fs::file_size(file) / 2);
                   }},
        DamageCase{"OtherTables",
                   [](const fs::path& file) { RunSql(file, "CREATE TABLE scores (name TEXT, points INTEGER)"); }},
        DamageCase{"UnknownKind",
                   [](const fs::path& file) {
                       RunSql(file, kCreateSettingsTable);
                       // The row fits the table, but "colour" is not a kind the store knows, so
                       // the check has to be on the content of the rows.
                       RunSql(file, "INSERT INTO settings VALUES ('level', 'colour', 'red')");
                   }},
        DamageCase{"ValueOfAnotherKind",
                   [](const fs::path& file) {
                       RunSql(file, kCreateSettingsTable);
                       // SQLite accepts text in a row marked "int", so the store itself must
                       // compare the kind with the type of the value.
                       RunSql(file, "INSERT INTO settings VALUES ('level', 'int', 'three')");
                   }},
        DamageCase{"FolderInItsPlace", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
        DamageCase{"RandomBytes",
                   [](const fs::path& file) {
                       // A fixed seed gives the same bytes on every run, since the standard
                       // defines this generator's output.
                       std::mt19937 random(7);
                       std::ofstream stream(file, std::ios::binary);
                       for (int i = 0; i < 4096; ++i) stream.put(static_cast<char>(random()));
                   }},
        DamageCase{"SettingsTableOfOtherColumns",
                   [](const fs::path& file) { RunSql(file, "CREATE TABLE settings (name TEXT, points INTEGER)"); }},
        // A value beyond the range of its kind: the same rule for whole and decimal numbers.
        DamageCase{"IntBeyondInt",
                   [](const fs::path& file) {
                       RunSql(file, kCreateSettingsTable);
                       // SQLite integers have 64 bits and hold this whole, but an int ends at
                       // 2147483647.
                       RunSql(file, "INSERT INTO settings VALUES ('level', 'int', 3000000000)");
                   }},
        DamageCase{"FloatBeyondFloat",
                   [](const fs::path& file) {
                       RunSql(file, kCreateSettingsTable);
                       // Fits the double that SQLite stores but not a float, and must not quietly
                       // become infinity.
                       RunSql(file, "INSERT INTO settings VALUES ('level', 'float', 1e300)");
                   }},
        DamageCase{"NegativeFloatBeyondFloat",
                   [](const fs::path& file) {
                       RunSql(file, kCreateSettingsTable);
                       RunSql(file, "INSERT INTO settings VALUES ('level', 'float', -1e300)");
                   }},
        DamageCase{"FloatJustPastTheLargest",
                   [](const fs::path& file) {
                       RunSql(file, kCreateSettingsTable);
                       // The largest float is about 3.4028e38, so this lies just beyond it. A true
                       // infinity is accepted, as another test shows.
                       RunSql(file, "INSERT INTO settings VALUES ('level', 'float', 3.5e38)");
                   }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, AnEarlierDamagedFileIsKeptAndANewNameChosen) {
    std::ofstream(_dataDirectory.Path() / "settings.sqlite.damaged") << "first";
    std::ofstream(_file) << "second";

    SettingsStore store(_file);

    EXPECT_EQ(ReadWhole(_dataDirectory.Path() / "settings.sqlite.damaged"), "first");
    // The number goes after the full name, and the earlier file is not overwritten.
    EXPECT_EQ(ReadWhole(_dataDirectory.Path() / "settings.sqlite.damaged.2"), "second");
    EXPECT_TRUE(store.Save());
}

TEST_F(SettingsStoreTest, SettingAsideTakesTheJournalAlong) {
    // A journal left beside the new database would be replayed into it.
    std::ofstream(_file) << "damaged";
    std::ofstream(_dataDirectory.Path() / "settings.sqlite-journal") << "stale journal";
    std::string error;

    const auto aside = Engine::SetAsideDamagedDatabase(_file, error);

    ASSERT_EQ(aside, _dataDirectory.Path() / "settings.sqlite.damaged") << error;
    // SQLite finds a journal by adding "-journal" to the database's name, so the moved one takes
    // the new name and stays paired with its database.
    EXPECT_EQ(ReadWhole(_dataDirectory.Path() / "settings.sqlite.damaged-journal"), "stale journal");
    EXPECT_FALSE(fs::exists(_dataDirectory.Path() / "settings.sqlite-journal"));
    EXPECT_FALSE(fs::exists(_file));
}

TEST_F(SettingsStoreTest, AnEmptyFileIsAnEmptyStoreNotDamage) {
    // The braces matter: with parentheses this would declare a local stream named `_file` that
    // hides the member, and no file would be made.
    std::ofstream{_file};
    Testing::LogCapture log;

    SettingsStore store(_file);

    // SQLite treats a file of zero bytes as an empty database, so there is nothing to report or
    // move aside.
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_FALSE(fs::exists(_dataDirectory.Path() / "settings.sqlite.damaged"));
    store.SetString("name", "x");
    EXPECT_TRUE(store.Save());
}

TEST_F(SettingsStoreTest, AFailedSaveIsLoggedAndReturnsFalseAndKeepsTheValues) {
    const fs::path blocker = _dataDirectory.Path() / "blocker";
    std::ofstream(blocker) << "a file where a folder should be";
    // Built before the capture starts, so the count below covers the save alone.
    SettingsStore store(blocker / "settings.sqlite");
    store.SetInt("level", 2);
    Testing::LogCapture log;

    EXPECT_FALSE(store.Save());

    EXPECT_EQ(log.Count(LogType::Error, {(blocker / "settings.sqlite").string()}), 1);
    EXPECT_EQ(store.GetInt("level"), 2);
}

TEST_F(SettingsStoreTest, FloatsUpToTheEdgesOfTheirRangeAreRead) {
    RunSql(_file, kCreateSettingsTable);
    // The first two numbers are exactly the largest and lowest float. SQLite reads 9e999 as
    // infinity, which a float can hold. The last is stored as an integer, because the column has
    // no type, and must still be read as a float.
    RunSql(_file,
           "INSERT INTO settings VALUES ('largest', 'float', 3.4028234663852886e38), "
           "('lowest', 'float', -3.4028234663852886e38), ('infinite', 'float', 9e999), ('whole', 'float', 3)");
    Testing::LogCapture log;

    const SettingsStore store(_file);

    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(store.GetFloat("largest"), std::numeric_limits<float>::max());
    EXPECT_EQ(store.GetFloat("lowest"), std::numeric_limits<float>::lowest());
    EXPECT_EQ(store.GetFloat("infinite"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetFloat("whole"), 3.0f);
}

TEST_F(SettingsStoreTest, AFileLockedByAnotherConnectionIsNotDamagedAndIsReadOnceFree) {
    {
        SettingsStore store(_file);
        store.SetInt("level", 3);
        ASSERT_TRUE(store.Save());
    }
    const std::string saved = ReadWhole(_file);
    OtherConnection other(_file);
    // An exclusive transaction keeps out readers as well as writers, so the new store cannot even
    // load the file.
    other.Run("BEGIN EXCLUSIVE");
    Testing::LogCapture log;

    SettingsStore store(_file, kShortBusyWait);
    // Set while the file is unread, so the store has to remember it as a change to lay over the
    // file later.
    store.SetInt("volume", 7);

    // A lock is expected to pass, so failing to load is a warning and not an error.
    EXPECT_EQ(log.Count(LogType::Warning, {_file.string()}), 1);
    EXPECT_FALSE(store.HasKey("level"));
    // Writing now would put "volume" alone over the file's "level".
    EXPECT_FALSE(store.Save());
    // Both counts are needed: this one shows there is a single error in all, the next that it is
    // the one about the lock.
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_EQ(log.Count(LogType::Error, {_file.string(), "locked"}), 1);

    other.Run("ROLLBACK");

    // Read only once the lock is gone: closing a stream on the file would drop SQLite's locks.
    EXPECT_EQ(ReadWhole(_file), saved);
    EXPECT_FALSE(fs::exists(_dataDirectory.Path() / "settings.sqlite.damaged"));
    // The getter tries the file again now that it is free. "level" comes from the file and
    // "volume" from the change made meanwhile, so the save writes both.
    EXPECT_EQ(store.GetInt("level"), 3);
    EXPECT_EQ(store.GetInt("volume"), 7);
    ASSERT_TRUE(store.Save());
    const SettingsStore reopened(_file);
    EXPECT_EQ(reopened.GetInt("level"), 3);
    EXPECT_EQ(reopened.GetInt("volume"), 7);
}

// What the player changes while the file is locked, and what the file holds once it is read.
struct ChangesWhileLockedCase {
    const char* name;
    std::function<void(SettingsStore&)> change;
    // The complete content expected in the file, so both a lost key and an extra one fail the
    // test.
    Engine::SettingValues saved;
};

void PrintTo(const ChangesWhileLockedCase& changes, std::ostream* out) { *out << changes.name; }

// `SettingsStoreTest` already derives from `::testing::Test`, so only the parameter interface is
// added; `TestWithParam` would bring in a second `Test` base.
class ChangesWhileLockedTest : public SettingsStoreTest,
                               public ::testing::WithParamInterface<ChangesWhileLockedCase> {};

TEST_P(ChangesWhileLockedTest, WinOverTheFileAndLeaveTheRestOfIt) {
    {
        SettingsStore store(_file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        ASSERT_TRUE(store.Save());
    }
    // Held in an `optional` so the lock can be ended in the middle of the test, and built in place
    // because the connection cannot be copied or moved.
    std::optional<OtherConnection> other(std::in_place, _file);
    other->Run("BEGIN EXCLUSIVE");
    // Opened under the lock, so the store knows nothing of a, b and c when the changes are made.
    SettingsStore store(_file, kShortBusyWait);
    GetParam().change(store);
    other.reset();

    // The save reads the file first; no getter has been asked in between.
    ASSERT_TRUE(store.Save());

    // Reads the file directly and not through a store, which gives the whole set of values to
    // compare.
    const Engine::SettingsFileRead read = Engine::ReadSettingsDatabase(_file, std::chrono::steady_clock::now());
    ASSERT_EQ(read.status, Engine::SettingsFileStatus::Read) << read.reason;
    EXPECT_EQ(read.values, GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangesWhileLockedTest,
    ::testing::Values(ChangesWhileLockedCase{"None", [](SettingsStore&) {}, {{"a", 1}, {"b", 2}, {"c", 3}}},
                      ChangesWhileLockedCase{"SetAndDelete",
                                             [](SettingsStore& store) {
                                                 // Covers one change of each sort: a goes from 1 to
                                                 // 10, b disappears, d is new, and c, which was not
                                                 // touched, keeps the file's 3.
                                                 store.SetInt("a", 10);
                                                 store.DeleteKey("b");
                                                 store.SetString("d", "new");
                                             },
                                             {{"a", 10}, {"c", 3}, {"d", std::string("new")}}},
                      ChangesWhileLockedCase{"DeleteThenSetAgain",
                                             [](SettingsStore& store) {
                                                 // The later call wins, so the deletion must not be
                                                 // applied after the new value; b also changes from
                                                 // int to float.
                                                 store.DeleteKey("b");
                                                 store.SetFloat("b", 2.5f);
                                             },
                                             {{"a", 1}, {"b", 2.5f}, {"c", 3}}},
                      ChangesWhileLockedCase{"DeleteAllThenSet",
                                             [](SettingsStore& store) {
                                                 // Has to reach keys the store has not seen yet: a, b
                                                 // and c exist only in the file, and all three must
                                                 // be gone after the save.
                                                 store.DeleteAll();
                                                 store.SetInt("d", 4);
                                             },
                                             {{"d", 4}}}),
    [](const ::testing::TestParamInfo<ChangesWhileLockedCase>& info) { return std::string(info.param.name); });

// Transactions of another connection that keep a save from writing: a writer holds the file
// from the start of the save, a reader keeps it from committing.
class SaveWhileLockedTest : public SettingsStoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SaveWhileLockedTest, FailsKeepingTheValuesAndSucceedsOnceTheLockIsGone) {
    {
        SettingsStore store(_file);
        store.SetInt("level", 3);
        ASSERT_TRUE(store.Save());
    }
    SettingsStore store(_file, kShortBusyWait);
    // The file has been read before the lock is taken, so only the save can meet the lock here.
    ASSERT_EQ(store.GetInt("level"), 3);
    std::optional<OtherConnection> other(std::in_place, _file);
    other->Run(GetParam());
    store.SetInt("level", 4);
    Testing::LogCapture log;

    EXPECT_FALSE(store.Save());

    EXPECT_EQ(log.Count(LogType::Error, {_file.string(), "locked"}), 1);
    EXPECT_EQ(store.GetInt("level"), 4);
    other.reset();
    // A fresh store still finds 3, so the failed save left no partial write behind.
    EXPECT_EQ(SettingsStore(_file).GetInt("level"), 3);
    // The same store tries again with the value it kept, without it being set a second time.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(_file).GetInt("level"), 4);
    EXPECT_FALSE(fs::exists(_dataDirectory.Path() / "settings.sqlite.damaged"));
}

// `BEGIN IMMEDIATE` claims the right to write at once. A plain `BEGIN` locks nothing by itself;
// the `SELECT` takes the shared lock, which the open transaction then holds.
INSTANTIATE_TEST_SUITE_P(Locks, SaveWhileLockedTest,
                         ::testing::Values("BEGIN IMMEDIATE", "BEGIN; SELECT count(*) FROM settings"));

// While it lives, this thread reaches files as an unprivileged user would, so that permissions
// hold even when the tests run as root (root reads and writes through any of them).
class AsUnprivilegedUser {
public:
    AsUnprivilegedUser() {
        // `setfsuid` changes only the identity used for file access, and only for this thread. The
        // effective user stays root, so the destructor's test gives the same answer and can switch
        // back.
        if (::geteuid() == 0) ::setfsuid(kNobody);
    }
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;
    ~AsUnprivilegedUser() {
        if (::geteuid() == 0) ::setfsuid(0);
    }

    // False when the system kept root's file rights.
    static bool IsPossible() {
        if (::geteuid() != 0) return true;
        const AsUnprivilegedUser user;
        // `setfsuid` returns the previous identity and reports no error. An invalid id changes
        // nothing, so this call just asks whether the switch took effect.
        return ::setfsuid(static_cast<uid_t>(-1)) == kNobody;
    }

private:
    static constexpr uid_t kNobody = 65534;
};

// Files and folders whose permissions stand in the way. The data folder is opened to everyone
// first, so that an unprivileged user meets only the permission the test sets.
class SettingsPermissionsTest : public SettingsStoreTest {
protected:
    void SetUp() override {
        // A skip in `SetUp` also keeps the test body from running.
        if (!AsUnprivilegedUser::IsPossible()) GTEST_SKIP() << "this system does not let root give up its file rights";
    }
    void TearDown() override {
        // Errors are ignored because the file may be gone or moved aside. The rights are added
        // back so that the scratch folder can be emptied again.
        std::error_code ignored;
        fs::permissions(_dataDirectory.Path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::permissions(_file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ignored);
    }

    void SaveLevel(int level) {
        SettingsStore store(_file);
        store.SetInt("level", level);
        ASSERT_TRUE(store.Save());
    }
    // Replaces the whole set of permissions, unlike the additions in `TearDown`.
    void SetFolder(fs::perms perms) { fs::permissions(_dataDirectory.Path(), perms); }
    void SetFile(fs::perms perms) { fs::permissions(_file, perms); }

    // Nobody may write. The execute bits stay because on a folder they are the right to reach the
    // files inside.
    static constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    static constexpr fs::perms kReadable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                           fs::perms::others_read;
};

TEST_F(SettingsPermissionsTest, InAReadOnlyFolderTheFileIsReadAndASaveFailsLeavingIt) {
    SaveLevel(3);
    const std::string saved = ReadWhole(_file);
    // When the tests run as root, the file belongs to root, and the unprivileged user can read it
    // only through the rights of others.
    SetFile(kReadable);
    SetFolder(kReadOnly);
    {
        const AsUnprivilegedUser user;
        SettingsStore store(_file, kShortBusyWait);
        EXPECT_EQ(store.GetInt("level"), 3);
        store.SetInt("level", 4);
        Testing::LogCapture log;

        // SQLite creates its journal beside the database, so a folder without write permission
        // stops the save even if the file itself is writable.
        EXPECT_FALSE(store.Save());

        EXPECT_EQ(log.Count(LogType::Error, {_file.string()}), 1);
        EXPECT_EQ(store.GetInt("level"), 4);
    }
    EXPECT_EQ(ReadWhole(_file), saved);
}

TEST_F(SettingsPermissionsTest, InAReadOnlyFolderADamagedFileStaysAsItIsUntilItCanBeMoved) {
    std::ofstream(_file) << "not SQLite";
    SetFile(kReadable);
    SetFolder(kReadOnly);
    // Outlives the block below, so the same store, with its remembered change, can save once the
    // rights are back.
    std::optional<SettingsStore> store;
    {
        const AsUnprivilegedUser user;
        Testing::LogCapture log;
        store.emplace(_file, kShortBusyWait);
        store->SetInt("level", 4);

        EXPECT_EQ(log.Count(LogType::Error, {_file.string(), "damaged", "could not be moved aside"}), 1);
        // Saving must fail here: the damaged file is still in its place and would be written over.
        EXPECT_FALSE(store->Save());
    }
    EXPECT_EQ(ReadWhole(_file), "not SQLite");

    SetFolder(fs::perms::owner_all);
    // The save tries the move again, now that the folder allows it, before it writes the new
    // database.
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(ReadWhole(_dataDirectory.Path() / "settings.sqlite.damaged"), "not SQLite");
    EXPECT_EQ(SettingsStore(_file).GetInt("level"), 4);
}

TEST_F(SettingsPermissionsTest, AFileThatCannotBeOpenedIsNotDamagedAndIsNotWrittenOver) {
    SaveLevel(3);
    SetFile(fs::perms::none);
    // The folder is left open on purpose: moving the file aside would succeed, so the missing
    // ".damaged" file shows that the store did not try to.
    SetFolder(fs::perms::all);
    std::optional<SettingsStore> store;
    {
        const AsUnprivilegedUser user;
        Testing::LogCapture log;
        store.emplace(_file, kShortBusyWait);
        store->SetInt("volume", 7);

        EXPECT_EQ(log.Count(LogType::Error, {_file.string(), "could not be read"}), 1);
        EXPECT_FALSE(store->Save());
        // Being unable to open a file says nothing about its content, so it must not be called
        // damaged.
        EXPECT_EQ(log.Count(LogType::Error, {"damaged"}), 0);
    }
    EXPECT_FALSE(fs::exists(_dataDirectory.Path() / "settings.sqlite.damaged"));

    SetFile(kReadable);
    // This save can read the file first, so the saved "level" is joined with the "volume" set
    // while it was closed.
    ASSERT_TRUE(store->Save());
    const SettingsStore reopened(_file);
    EXPECT_EQ(reopened.GetInt("level"), 3);
    EXPECT_EQ(reopened.GetInt("volume"), 7);
}

}  // namespace
