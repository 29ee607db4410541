#include "Engine/Storage/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include "Engine/Storage/DataDirectory.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Engine::LogType;
using Engine::SettingsStore;
namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class SettingsStoreTest : public ::testing::Test {
protected:
    Testing::TempDataDirectory _dataDirectory;
    fs::path _file = _dataDirectory.Path() / "settings.sqlite";
};

TEST_F(SettingsStoreTest, SavedValuesSurviveAReopen) {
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
        store.SetInt("kept", 10);
        store.SetInt("unsaved", 3);
    }
    {
        SettingsStore store(_file);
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

    store.SetFloat("speed", std::nanf(""));

    EXPECT_EQ(store.GetFloat("speed"), 1.5f);
    EXPECT_EQ(log.Count(LogType::Warning, {"speed"}), 1);
    EXPECT_TRUE(store.Save());
}

constexpr const char* kCreateSettingsTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL);";

// Ways a settings file can be damaged; each writes its damage at the given path.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> damage;
};

class DamagedSettingsTest : public ::testing::TestWithParam<DamageCase> {
protected:
    Testing::TempDataDirectory _dataDirectory;
    fs::path _file = _dataDirectory.Path() / "settings.sqlite";
};

TEST_P(DamagedSettingsTest, IsSetAsideAndTheStoreStartsEmptyAndSavesAgain) {
    GetParam().damage(_file);
    const bool wasFile = fs::is_regular_file(_file);
    const std::string damagedContent = wasFile ? ReadWhole(_file) : "";
    Testing::LogCapture log;

    SettingsStore store(_file);

    EXPECT_EQ(log.Count(LogType::Error, {_file.string(), "damaged"}), 1);
    EXPECT_FALSE(store.HasKey("level"));
    const fs::path aside = _dataDirectory.Path() / "settings.sqlite.damaged";
    ASSERT_TRUE(fs::exists(aside));
    if (wasFile) {
        EXPECT_EQ(ReadWhole(aside), damagedContent);
    }

    store.SetInt("level", 3);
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
                       fs::resize_file(file, fs::file_size(file) / 2);
                   }},
        DamageCase{"OtherTables",
                   [](const fs::path& file) { RunSql(file, "CREATE TABLE scores (name TEXT, points INTEGER)"); }},
        DamageCase{"UnknownKind",
                   [](const fs::path& file) {
                       RunSql(file, kCreateSettingsTable);
                       RunSql(file, "INSERT INTO settings VALUES ('level', 'colour', 'red')");
                   }},
        DamageCase{"ValueOfAnotherKind",
                   [](const fs::path& file) {
                       RunSql(file, kCreateSettingsTable);
                       RunSql(file, "INSERT INTO settings VALUES ('level', 'int', 'three')");
                   }},
        DamageCase{"FolderInItsPlace", [](const fs::path& file) { fs::create_directories(file / "inside"); }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, AnEarlierDamagedFileIsKeptAndANewNameChosen) {
    std::ofstream(_dataDirectory.Path() / "settings.sqlite.damaged") << "first";
    std::ofstream(_file) << "second";

    SettingsStore store(_file);

    EXPECT_EQ(ReadWhole(_dataDirectory.Path() / "settings.sqlite.damaged"), "first");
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
    EXPECT_EQ(ReadWhole(_dataDirectory.Path() / "settings.sqlite.damaged-journal"), "stale journal");
    EXPECT_FALSE(fs::exists(_dataDirectory.Path() / "settings.sqlite-journal"));
    EXPECT_FALSE(fs::exists(_file));
}

TEST_F(SettingsStoreTest, AnEmptyFileIsAnEmptyStoreNotDamage) {
    std::ofstream{_file};
    Testing::LogCapture log;

    SettingsStore store(_file);

    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_FALSE(fs::exists(_dataDirectory.Path() / "settings.sqlite.damaged"));
    store.SetString("name", "x");
    EXPECT_TRUE(store.Save());
}

TEST_F(SettingsStoreTest, AFailedSaveIsLoggedAndReturnsFalseAndKeepsTheValues) {
    const fs::path blocker = _dataDirectory.Path() / "blocker";
    std::ofstream(blocker) << "a file where a folder should be";
    SettingsStore store(blocker / "settings.sqlite");
    store.SetInt("level", 2);
    Testing::LogCapture log;

    EXPECT_FALSE(store.Save());

    EXPECT_EQ(log.Count(LogType::Error, {(blocker / "settings.sqlite").string()}), 1);
    EXPECT_EQ(store.GetInt("level"), 2);
}

TEST(SharedSettingsStore, LivesInTheDataDirectoryAndReopensAfterAReset) {
    Testing::TempDataDirectory dataDirectory;
    SettingsStore::Shared().SetInt("level", 6);
    ASSERT_TRUE(SettingsStore::Shared().Save());
    EXPECT_EQ(SettingsStore::Shared().File(), dataDirectory.Path() / "settings.sqlite");
    EXPECT_TRUE(fs::exists(dataDirectory.Path() / "settings.sqlite"));

    SettingsStore::Shared().SetInt("unsaved", 1);
    SettingsStore::ResetShared();

    EXPECT_EQ(SettingsStore::Shared().GetInt("level"), 6);
    EXPECT_FALSE(SettingsStore::Shared().HasKey("unsaved"));
}

TEST(SharedSettingsStore, FollowsTheDataDirectoryAfterAReset) {
    {
        Testing::TempDataDirectory first;
        SettingsStore::Shared().SetInt("level", 6);
        ASSERT_TRUE(SettingsStore::Shared().Save());
    }
    Testing::TempDataDirectory second;
    EXPECT_FALSE(SettingsStore::Shared().HasKey("level"));
    EXPECT_EQ(SettingsStore::Shared().File(), second.Path() / "settings.sqlite");
}

}  // namespace
