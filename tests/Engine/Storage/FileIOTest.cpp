/*
 * Exercises reading and atomically writing whole files against a real scratch folder. Writes are
 * checked by reading the file back and by listing the folder, which would show a leftover
 * temporary file. The failure tests put a folder, a named pipe or a plain file in the way, then
 * check the return value, the log and that the obstacle is unchanged. Log capture starts after the
 * setup, so the counts cover the calls under test.
 */
#include "Engine/Storage/FileIO.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Engine::LogType;
using Engine::ReadTextFile;
using Engine::WriteTextFileAtomically;
namespace fs = std::filesystem;

// Sorted because `directory_iterator` gives entries in no fixed order. It lists one level only,
// and a subfolder appears by its name like a file.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FileIOTest : public ::testing::Test {
protected:
    Testing::TempDataDirectory _folder;
};

TEST_F(FileIOTest, WritesCreatingFoldersAndReadsBack) {
    const fs::path file = _folder.Path() / "SaveData" / "UserData" / "user_data.txt";
    const std::string text = "{\"money\":0}\n";

    ASSERT_TRUE(WriteTextFileAtomically(file, text));

    EXPECT_EQ(ReadTextFile(file), text);
    // An exact list, not a search for the name: a temporary file left beside the target would fail
    // it.
    EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{"user_data.txt"});
}

TEST_F(FileIOTest, ReplacesTheWholeOldContent) {
    const fs::path file = _folder.Path() / "progress.txt";
    ASSERT_TRUE(WriteTextFileAtomically(file, std::string(10000, 'x')));
    // Five bytes over ten thousand: if the old file were overwritten in place without being cut,
    // 9995 of the old characters would follow "short".
    ASSERT_TRUE(WriteTextFileAtomically(file, "short"));
    EXPECT_EQ(ReadTextFile(file), "short");

    // The length is given because the text starts with a NUL, at which the plain constructor would
    // stop and give an empty string. The other bytes show that neither line ends nor invalid UTF-8
    // are altered.
    const std::string binary("\0\xff\n\r", 4);
    ASSERT_TRUE(WriteTextFileAtomically(file, binary));
    EXPECT_EQ(ReadTextFile(file), binary);
}

TEST_F(FileIOTest, AFailedWriteLeavesTheTargetAsItWasAndNoTemporaryFile) {
    // A folder in the target's place cannot be replaced by a file, not even by root.
    const fs::path target = _folder.Path() / "user_data.txt";
    // The folder also gets a file inside, so the test can tell that its content survived and not
    // just its name.
    fs::create_directories(target);
    std::ofstream(target / "old.txt") << "old content";
    Testing::LogCapture log;

    EXPECT_FALSE(WriteTextFileAtomically(target, "new content"));

    EXPECT_EQ(log.Count(LogType::Error, {target.string()}), 1);
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(ReadTextFile(target / "old.txt"), "old content");
    EXPECT_EQ(Names(_folder.Path()), std::vector<std::string>{"user_data.txt"});
}

TEST_F(FileIOTest, ANamedPipeOrADeviceInTheTargetsPlaceIsNeverReplaced) {
    // A rename would put a regular file in the place of /dev/full, as root even in /dev.
    const fs::path pipe = _folder.Path() / "frame.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    Testing::LogCapture log;

    EXPECT_FALSE(WriteTextFileAtomically(pipe, "a picture"));

    // The reason is part of the check, so a write that failed for some other cause would not pass.
    EXPECT_EQ(log.Count(LogType::Error, {pipe.string(), "not a regular file"}), 1);
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(Names(_folder.Path()), std::vector<std::string>{"frame.png"});
}

TEST_F(FileIOTest, AFolderThatCannotBeCreatedFailsTheWrite) {
    const fs::path blocker = _folder.Path() / "SaveData";
    std::ofstream(blocker) << "a file where a folder should be";
    Testing::LogCapture log;

    EXPECT_FALSE(WriteTextFileAtomically(blocker / "user_data.txt", "text"));

    EXPECT_EQ(log.Count(LogType::Error), 1);
    // The write must not clear the way by removing the file that stands where the folder should
    // be.
    EXPECT_EQ(ReadTextFile(blocker), "a file where a folder should be");
}

TEST_F(FileIOTest, ReadingAMissingFileIsQuietButAFolderIsAnError) {
    Testing::LogCapture log;

    EXPECT_EQ(ReadTextFile(_folder.Path() / "missing.txt"), std::nullopt);
    // A missing file is an ordinary answer, so not even a warning may be logged; callers tell it
    // from content by the `nullopt`.
    EXPECT_EQ(log.Entries().size(), 0u);

    EXPECT_EQ(ReadTextFile(_folder.Path()), std::nullopt);
    EXPECT_EQ(log.Count(LogType::Error, {_folder.Path().string()}), 1);
}

TEST_F(FileIOTest, ANamedPipeIsRefusedAtOnceWithoutWaitingForAWriter) {
    const fs::path pipe = _folder.Path() / "user_data.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    Testing::LogCapture log;

    // `std::launch::async` puts the read on its own thread, so this one can time it. The future's
    // destructor would wait for that thread, so a blocked read has to be released before the test
    // can end.
    std::future<std::optional<std::string>> reading =
        std::async(std::launch::async, [&] { return ReadTextFile(pipe); });
    // Five seconds is a generous limit for a slow machine; a read that refuses the pipe returns
    // long before it.
    const bool returnedAtOnce = reading.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!returnedAtOnce) {
        // The read is waiting in open() for a writer: become one for a moment, which lets it go on
        // to the end of the (empty) pipe, so that the test fails instead of hanging.
        const int writer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) ::close(writer);
    }
    const std::optional<std::string> text = reading.get();

    EXPECT_TRUE(returnedAtOnce) << "reading a named pipe waited for a writer";
    EXPECT_EQ(text, std::nullopt);
    EXPECT_EQ(log.Count(LogType::Error, {pipe.string(), "not a regular file"}), 1);
}

TEST_F(FileIOTest, AFileLargerThanTheCapIsRefusedAndOneThatFitsIsRead) {
    const fs::path file = _folder.Path() / "replay.jsonl";
    ASSERT_TRUE(WriteTextFileAtomically(file, std::string(100, 'x')));
    Testing::LogCapture log;

    // The cap is inclusive: 100 bytes pass a cap of 100, and the same file is refused at 99
    // instead of being cut short.
    EXPECT_EQ(ReadTextFile(file, 100), std::string(100, 'x'));
    EXPECT_EQ(ReadTextFile(file, 99), std::nullopt);

    // One entry for two reads shows that the read that fitted logged nothing.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Count(LogType::Error, {file.string(), "larger than the 99 bytes allowed"}), 1);
}

}  // namespace
