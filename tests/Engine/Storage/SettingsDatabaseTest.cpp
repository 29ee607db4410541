/*
 * Tests the functions below the settings store that work on the SQLite file directly: the length
 * check, writing a batch of settings and moving a damaged database aside. The length cases lower
 * SQLite's own limit on one connection, attempt a batch with one oversized setting and read the
 * file back to see that nothing changed. The others plant files under the names a move would use
 * and follow where the database and its journal go.
 */
#include "Engine/Storage/SettingsDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Engine::LogType;
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so a comparison with known content also
// shows that the file exists.
std::string ReadWhole(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Appends to the file name without a separator, unlike the slash operator: "settings.sqlite"
// becomes "settings.sqlite-journal". The parameter is a copy, so the caller's path stays as it
// was.
fs::path WithSuffix(fs::path file, const char* suffix) { return file += suffix; }

TEST(SettingsLengthLimit, RefusesSizesPastTheLimitIncludingThoseAnIntWouldWrap) {
    // Held as a size_t so that adding 1 below gives the next larger size instead of overflowing an
    // int.
    const std::size_t intMax = INT_MAX;
    struct Case {
        std::size_t bytes;
        int limit;
        bool fits;
    };
    for (const Case& c : {Case{0, 0, true}, Case{1000, 1000, true}, Case{1001, 1000, false},
                          Case{intMax, INT_MAX, true}, Case{intMax + 1, INT_MAX, false},
                          // As an int these would be 5 and -1: a cut-short text, or one read up to its first NUL.
                          Case{(std::size_t{1} << 32) + 5, INT_MAX, false}, Case{SIZE_MAX, INT_MAX, false}}) {
        EXPECT_EQ(Engine::FitsLengthLimit(c.bytes, c.limit), c.fits) << c.bytes << " bytes, limit " << c.limit;
    }
}

// A setting too long for a connection whose length limit is lowered to kLimit.
struct TooLongCase {
    const char* name;
    std::string key;
    Engine::SettingValue value;
};

// GoogleTest calls this to describe a parameter, which keeps keys and values of up to 2000
// characters out of its output.
void PrintTo(const TooLongCase& tooLong, std::ostream* out) { *out << tooLong.name; }

constexpr int kLimit = 1000;

class TooLongSettingTest : public ::testing::TestWithParam<TooLongCase> {
protected:
    Testing::TempDataDirectory _folder;
    fs::path _file = _folder.Path() / "settings.sqlite";
};

TEST_P(TooLongSettingTest, IsRefusedNamingItsKeyAndNothingIsWritten) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(_file.c_str(), &db), SQLITE_OK);
    std::string error;
    ASSERT_TRUE(Engine::WriteSettings(db, {{"level", 3}}, error)) << error;
    // Lowered only after the first write, and for this connection alone. The read at the end opens
    // the file by its path and is not bound by it.
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kLimit);

    // The valid change to level 4 shares the batch with the refused setting. Reading back 3 shows
    // that the batch is written as a whole or not at all.
    const bool written = Engine::WriteSettings(db, {{"level", 4}, {GetParam().key, GetParam().value}}, error);
    sqlite3_close(db);

    EXPECT_FALSE(written);
    // Only the first 20 characters are looked for, so a message may shorten a very long key.
    EXPECT_NE(error.find(GetParam().key.substr(0, 20)), std::string::npos) << error;
    const Engine::SettingsFileRead read = Engine::ReadSettingsDatabase(_file, std::chrono::steady_clock::now());
    ASSERT_EQ(read.status, Engine::SettingsFileStatus::Read) << read.reason;
    EXPECT_EQ(read.values, (Engine::SettingValues{{"level", 3}}));
}

// In the last case the key and the text have 600 characters each, under the limit of 1000 one by
// one, but the row would need more than 1200.
INSTANTIATE_TEST_SUITE_P(
    Lengths, TooLongSettingTest,
    ::testing::Values(TooLongCase{"Text", "motd", std::string(2 * kLimit, 'x')},
                      TooLongCase{"Key", std::string(2 * kLimit, 'k'), 1},
                      // Key and text fit one by one; SQLite refuses the row they make together.
                      TooLongCase{"KeyAndText", std::string(kLimit * 6 / 10, 'k'), std::string(kLimit * 6 / 10, 'x')}),
    [](const ::testing::TestParamInfo<TooLongCase>& info) { return std::string(info.param.name); });

TEST(SetAsideDamagedDatabase, SkipsANameWhoseJournalIsTaken) {
    Testing::TempDataDirectory folder;
    const fs::path file = folder.Path() / "settings.sqlite";
    // Only the journal name is taken; "settings.sqlite.damaged" itself is free. A name counts as
    // usable when both are free, otherwise the move would overwrite the earlier journal.
    std::ofstream(folder.Path() / "settings.sqlite.damaged-journal") << "earlier journal";
    std::ofstream(file) << "damaged";
    std::ofstream(WithSuffix(file, "-journal")) << "its journal";
    std::string error;

    const auto aside = Engine::SetAsideDamagedDatabase(file, error);

    ASSERT_EQ(aside, folder.Path() / "settings.sqlite.damaged.2") << error;
    EXPECT_EQ(ReadWhole(folder.Path() / "settings.sqlite.damaged-journal"), "earlier journal");
    EXPECT_EQ(ReadWhole(folder.Path() / "settings.sqlite.damaged.2-journal"), "its journal");
    EXPECT_EQ(ReadWhole(*aside), "damaged");
}

TEST(SetAsideDamagedDatabase, AJournalThatCannotBeMovedIsLoggedAndStays) {
    Testing::TempDataDirectory folder;
    const long nameMax = ::pathconf(folder.Path().c_str(), _PC_NAME_MAX);
    // pathconf gives -1 when there is no limit or the query fails. The check also keeps the
    // subtraction below positive.
    if (nameMax <= 8) GTEST_SKIP() << "no usable name length limit";
    // The file's journal and its ".damaged" name just fit a file name; the journal's new name
    // ("<file>.damaged-journal") is too long, so only that rename fails.
    const fs::path file = folder.Path() / std::string(static_cast<std::size_t>(nameMax) - 8, 's');
    // With a limit of 255 the file name has 247 characters. This journal and the ".damaged" name
    // then have exactly 255, while the moved journal would need 263.
    const fs::path journal = WithSuffix(file, "-journal");
    std::ofstream(file) << "damaged";
    std::ofstream(journal) << "stale journal";
    Testing::LogCapture log;
    std::string error;

    const auto aside = Engine::SetAsideDamagedDatabase(file, error);

    // The database is still moved and the call succeeds; the journal left behind is reported
    // through the log and not through the result.
    ASSERT_EQ(aside, WithSuffix(file, ".damaged")) << error;
    EXPECT_EQ(log.Count(LogType::Error, {journal.string(), "could not be moved"}), 1);
    EXPECT_EQ(ReadWhole(journal), "stale journal");
}

}  // namespace
