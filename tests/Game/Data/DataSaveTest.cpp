/*
 * Checks how a progress record goes to disk and back, against real files in a temporary data
 * directory. GameData turns the record into one line of JSON and SaveDataUtil writes and reads the
 * text below its root folder. Loading has three outcomes: a readable file gives its values, a
 * missing one gives the new game template, and an unreadable one is moved aside under a backup
 * name before the template is used. Saving either replaces the file whole or leaves the former one
 * as it was and returns false. The last tests use the text file functions directly, without a
 * record.
 */
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <memory>

#include <gtest/gtest.h>

#include "Game/Data/GameData.h"
#include "Game/Data/GameParameter.h"
#include "Game/Data/SaveDataUtil.h"
#include "tests/Support/DataTestAssets.h"
#include "tests/Support/FileText.h"
#include "tests/Support/FileSizeLimit.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Testing::ReadFile;
using Testing::WriteFile;

using Engine::LogType;
using Game::Data::GameData;
using Game::Util::SaveDataUtil;

// The exact bytes of an all-zero record, so a change in key order, spacing or the final line end
// fails the test. Play time keeps its ".0" even at zero.
constexpr const char* FreshText =
    R"({"money":0,"level":0,"fireRateLevel":0,"lengthLevel":0,"powerLevel":0,"incomeLevel":0,"clearCount":0,)"
    R"("milestoneIndex":0,"milestoneStep":0,"totalPlayTime":0.0})"
    "\n";

// Sorted, because directory iteration has no set order.
std::vector<std::string> FileNamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class SaveTest : public ::testing::Test {
protected:
    std::filesystem::path SaveFile() const { return _data.Path() / "SaveData" / "UserData" / "user_data.txt"; }
    std::filesystem::path SaveFolder() const { return SaveFile().parent_path(); }

    Testing::TempDataDirectory _data;
    // Rooted at the path of _data, so it must be declared after it.
    const SaveDataUtil _files{_data.Path()};
    DataTesting::ScopedAssetFolder _assets{DataTesting::SmallGameParameter()};
    const std::unique_ptr<Game::Data::GameParameter> _design = Game::Data::GameParameter::Load(_assets.Assets());
};

TEST_F(SaveTest, AFreshRecordIsWrittenAsOneCompactLineWithItsKeysInOrder) {
    // GameData{} is all zeros, unlike the new game template, which has money 120 and stat levels
    // above 0.
    ASSERT_TRUE(GameData{}.Save(_files));

    EXPECT_EQ(ReadFile(SaveFile()), FreshText);
}

TEST_F(SaveTest, EveryFieldIsWrittenAndReadBackAndPlayTimeKeepsItsShortestForm) {
    // Money is the largest 64-bit value, which a pass through a double would change. The other
    // fields all differ, so two swapped keys would show. 0.1f must come out as 0.1 and not as the
    // longer digits of its value as a double.
    GameData data{9'223'372'036'854'775'807, 12, 1, 2, 3, 4, 5, 6, 7, 0.1f};
    ASSERT_TRUE(data.Save(_files));

    EXPECT_EQ(ReadFile(SaveFile()),
              R"({"money":9223372036854775807,"level":12,"fireRateLevel":1,"lengthLevel":2,"powerLevel":3,)"
              R"("incomeLevel":4,"clearCount":5,"milestoneIndex":6,"milestoneStep":7,"totalPlayTime":0.1})"
              "\n");
    EXPECT_EQ(GameData::Load(_files, *_design), data);

    data.totalPlayTime = 42.0f;
    ASSERT_TRUE(data.Save(_files));
    EXPECT_NE(ReadFile(SaveFile()).find(R"("totalPlayTime":42.0})"), std::string::npos);
}

TEST_F(SaveTest, WithoutASaveTheProgressStartsFromTheNewGameTemplateAndNothingIsWritten) {
    Testing::LogCapture log;

    const GameData fresh = GameData::Load(_files, *_design);

    // The template holds money 120 and stat levels 1, 2, 3, 4; progress fields start at 0.
    EXPECT_EQ(fresh, (GameData{120, 0, 1, 2, 3, 4, 0, 0, 0, 0.0f}));
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    EXPECT_FALSE(std::filesystem::exists(_data.Path() / "SaveData"));
    // A missing save is the normal first start, so it is not reported as an error.
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(SaveTest, KeysAreMatchedByNameAbsentOnesAreZeroAndUnknownOnesIgnored) {
    WriteFile(SaveFile(), R"({"extra":[1],"level":3,"money":500})");

    // Absent keys are 0 and do not fall back to the template: the fire rate level is 0 here, where
    // a new game has 1.
    EXPECT_EQ(GameData::Load(_files, *_design), (GameData{500, 3, 0, 0, 0, 0, 0, 0, 0, 0.0f}));
}

TEST_F(SaveTest, TheFormerFireRateKeyIsReadWhenTheCurrentOneIsAbsent) {
    WriteFile(SaveFile(), R"({"money":5,"healthLevel":4})");
    EXPECT_EQ(GameData::Load(_files, *_design).fireRateLevel, 4);

    // The former key comes first in the text, yet the current one wins, so the choice does not
    // depend on their order.
    WriteFile(SaveFile(), R"({"healthLevel":4,"fireRateLevel":2})");
    EXPECT_EQ(GameData::Load(_files, *_design).fireRateLevel, 2);
}

TEST_F(SaveTest, AnUnreadableSaveIsLoggedKeptAsideAndFreshProgressUsed) {
    // Covers text that is not JSON, a wrong type, a fraction, a root that is not an object, and
    // numbers out of range. One bad field is enough to reject the whole record.
    const char* badTexts[] = {
        "not json",
        "",
        R"({"money":"lots"})",
        R"({"level":3000000000})",
        R"({"level":1.5})",
        R"([1,2])",
        R"({"money":12,"level":)",  // cut short
        // Counts that play can never make: negative, or past the 32-bit maximum where play stops.
        R"({"level":-1})",
        R"({"level":2147483648})",
        R"({"clearCount":-5})",
        R"({"money":-1})",
        R"({"milestoneStep":-2})",
        R"({"totalPlayTime":-3.5})",
        R"({"totalPlayTime":1e400})",
    };
    for (const char* text : badTexts) {
        SCOPED_TRACE(text);
        // Clears the backup of the previous case; otherwise this one would be kept under a
        // numbered name and the checks below would look at the wrong file.
        std::filesystem::remove_all(_data.Path() / "SaveData");
        WriteFile(SaveFile(), text);
        Testing::LogCapture log;

        // The template's values, so nothing is taken from the bad file, not even the readable
        // money of 12 in the text cut short.
        EXPECT_EQ(GameData::Load(_files, *_design), (GameData{120, 0, 1, 2, 3, 4, 0, 0, 0, 0.0f}));

        EXPECT_EQ(log.Count(LogType::Error, {SaveFile().string(), "user_data.txt.corrupt"}), 1);
        EXPECT_EQ(ReadFile(SaveFolder() / "user_data.txt.corrupt"), text);
        // The file is moved and not copied, so the next load finds no save and does not report it
        // again.
        EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    }
}

TEST_F(SaveTest, ALaterBadSaveIsKeptUnderAFreshNameWithoutTouchingEarlierBackups) {
    WriteFile(SaveFile(), "first bad");
    // Called only for its effect of moving the bad file aside.
    GameData::Load(_files, *_design);
    // A good save in between does not free or reuse the backup name: the next bad file goes to
    // ".1" and the one after it to ".2".
    ASSERT_TRUE(GameData{}.Save(_files));
    WriteFile(SaveFile(), "second bad");
    GameData::Load(_files, *_design);
    WriteFile(SaveFile(), "third bad");
    GameData::Load(_files, *_design);

    EXPECT_EQ(ReadFile(SaveFolder() / "user_data.txt.corrupt"), "first bad");
    EXPECT_EQ(ReadFile(SaveFolder() / "user_data.txt.corrupt.1"), "second bad");
    EXPECT_EQ(ReadFile(SaveFolder() / "user_data.txt.corrupt.2"), "third bad");
}

TEST_F(SaveTest, ASaveThatCannotBeWrittenWholeKeepsThePreviousFileAndReportsTheFailure) {
    const GameData previous{300, 2, 0, 0, 0, 1, 2, 0, 0, 0.0f};
    ASSERT_TRUE(previous.Save(_files));
    const std::string previousText = ReadFile(SaveFile());
    Testing::LogCapture log;

    bool saved = true;
    {
        // A record takes well over 40 bytes, so the write stops partway. The block lifts the limit
        // before the checks, which need normal file access.
        Testing::ScopedFileSizeLimit diskFull(40);
        saved = GameData{999, 3, 0, 0, 0, 1, 3, 0, 0, 0.0f}.Save(_files);
    }

    EXPECT_FALSE(saved);
    // The former text survives only if the new one is never written over it directly, but goes to
    // another file first.
    EXPECT_EQ(ReadFile(SaveFile()), previousText);
    EXPECT_EQ(FileNamesIn(SaveFolder()), std::vector<std::string>{"user_data.txt"}) << "no temporary file is left";
    EXPECT_GE(log.Count(LogType::Error, {"user_data.txt"}), 1);
    // The failed record is reported once, whatever the file layer logs about the same failure.
    EXPECT_EQ(log.Count(LogType::Error, {"GameData", "not saved"}), 1);
    EXPECT_EQ(GameData::Load(_files, *_design), previous);
}

TEST_F(SaveTest, ASaveWhoseFolderCannotBeMadeReportsTheFailure) {
    // A plain file holds the name of the first folder on the path, so the folders below it cannot
    // be created.
    WriteFile(_data.Path() / "SaveData", "a file where the folder should be");
    Testing::LogCapture log;

    EXPECT_FALSE(GameData{}.Save(_files));

    EXPECT_EQ(log.Count(LogType::Error, {"GameData", "not saved"}), 1);
    // The file in the way must not be removed to make room for the folder.
    EXPECT_EQ(ReadFile(_data.Path() / "SaveData"), "a file where the folder should be");
}

TEST_F(SaveTest, DeleteRemovesTheSaveSoTheNextLoadStartsFresh) {
    ASSERT_TRUE((GameData{77, 5, 0, 0, 0, 0, 0, 0, 0, 0.0f}).Save(_files));

    EXPECT_TRUE(GameData::Delete(_files));

    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    // Money 120 comes from the template, so neither the deleted 77 nor a zero record is returned.
    EXPECT_EQ(GameData::Load(_files, *_design).money, 120);
    EXPECT_TRUE(GameData::Delete(_files)) << "deleting what is not there is no failure";
}

TEST_F(SaveTest, TextFilesAreWrittenWithOneLineEndAndMissingFoldersAreMade) {
    ASSERT_TRUE(_files.Save("A/B/C/notes.txt", "hello"));

    // The text was passed without a line end, and saving adds exactly one.
    EXPECT_EQ(ReadFile(_data.Path() / "A" / "B" / "C" / "notes.txt"), "hello\n");
    EXPECT_TRUE(_files.Exists("A/B/C/notes.txt"));
    // Loading gives the text as stored and does not strip the added line end.
    EXPECT_EQ(_files.Load("A/B/C/notes.txt"), "hello\n");
}

TEST_F(SaveTest, LoadingAMissingTextFileLogsItsFullPath) {
    Testing::LogCapture log;

    // No value, which keeps a missing file apart from an empty one.
    EXPECT_EQ(_files.Load("SaveData/none.txt"), std::nullopt);

    const std::string expected = "次のファイルが存在しません: " + (_data.Path() / "SaveData" / "none.txt").string();
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, LogType::Error);
    EXPECT_EQ(log.Entries()[0].text, expected);
}

TEST_F(SaveTest, PathsThatLeaveTheDataDirectoryAreRefused) {
    // The first two name no file at all. The fourth goes down one folder and up two, so it ends
    // outside although it starts with an allowed name. The last is absolute.
    for (const char* path : {"", "/", "../outside.txt", "SaveData/../../outside.txt", "/tmp/outside.txt"}) {
        SCOPED_TRACE(path);
        Testing::LogCapture log;

        EXPECT_FALSE(_files.Save(path, "x"));
        EXPECT_EQ(log.Count(LogType::Error, {"refused"}), 1);
    }
    // The place "../outside.txt" would lead to, checked on disk because a false return alone does
    // not prove that nothing was written.
    EXPECT_FALSE(std::filesystem::exists(_data.Path().parent_path() / "outside.txt"));
}

}  // namespace
