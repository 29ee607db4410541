/*
 * Starts the real program as separate processes on one data folder and checks who may use it: one
 * game at a time, the next game after a killed one, and a showcase only on a copy. What happened
 * is read from exit codes, from error output caught in files and from the saved progress. A
 * process has to be waited for before its output or its final progress can be relied on. In the
 * last test the test process itself holds the lock.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "App/ExitCode.h"
#include "App/RunDataFolder.h"
#include "Engine/Storage/FileIO.h"
#include "Engine/Storage/FileLock.h"
#include "Engine/Storage/Json.h"
#include "tests/Support/TempDataDirectory.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the child gets
// the test's own environment.
extern char** environ;

using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

namespace {

// The brackwall program run as a process of its own, its output kept in files.
class GameProcess {
public:
    // The name picks the two log files, so processes of one test need different names or they
    // would overwrite each other's output.
    GameProcess(const std::filesystem::path& logs, const std::string& name, std::vector<std::string> arguments)
        : _out(logs / (name + ".out")), _err(logs / (name + ".err")) {
        arguments.insert(arguments.begin(), BRACKWALL_BINARY);
        std::vector<char*> argv;
        // The pointers reach into arguments, so they are taken after the program's path has been
        // inserted. posix_spawn finds the end of the list by the null pointer added below.
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, _out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, _err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // posix_spawn returns its error instead of setting errno. A failed start leaves _pid at
        // -1, which Started reports and the destructor skips.
        if (posix_spawn(&_pid, argv[0], &files, nullptr, argv.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    // A copy would kill and wait for the same process a second time.
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess() {
        // Ends a child that a failed assertion left running, so that it cannot go on playing in a
        // folder about to be removed. Once the exit code is known the process number may belong to
        // another process, so no signal is sent.
        if (_pid > 0 && !_exitCode) {
            ::kill(_pid, SIGKILL);
            Wait();
        }
    }

    bool Started() const { return _pid > 0; }
    pid_t Pid() const { return _pid; }
    // The exit code, or 128 + the signal that ended it.
    int Wait() {
        int status = 0;
        // A process can be waited for only once, so the code is kept and later calls return it. An
        // exit with 0 gives 0, an end by SIGKILL (9) gives 137, and a failed wait gives -1.
        if (!_exitCode && ::waitpid(_pid, &status, 0) == _pid) {
            _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        return _exitCode.value_or(-1);
    }
    std::string Errors() const { return Engine::ReadTextFile(_err).value_or(""); }

private:
    std::filesystem::path _out;
    std::filesystem::path _err;
    pid_t _pid = -1;
    std::optional<int> _exitCode;
};

class DataFolderLockTest : public ::testing::Test {
protected:
    std::vector<std::string> Play(int levels) const {
        return {"--headless", "--bot", "--levels", std::to_string(levels), "--data-dir", data.string()};
    }
    // The saved progress's level and cleared count, or -1 each without a readable file.
    std::pair<int, int> Progress() const {
        const std::optional<std::string> text = Engine::ReadTextFile(data / "SaveData/UserData/user_data.txt");
        // A file that is absent or does not parse counts as no progress yet, which lets a test
        // poll this while a game is still running.
        const std::optional<Engine::Json> json = text ? Engine::ParseJson(*text) : std::nullopt;
        if (!json || !json->is_object()) return {-1, -1};
        return {json->value("level", -1), json->value("clearCount", -1)};
    }
    static int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

    // Must stay the first of the three, since members are built in this order and the next two are
    // made from its path. The logs lie beside the data folder, not in it.
    Testing::TempDataDirectory folder;
    const std::filesystem::path data = folder.Path() / "data";
    const std::filesystem::path logs = folder.Path();
};

TEST_F(DataFolderLockTest, OfTwoGamesStartedTogetherOnOneFolderTheSecondIsRefusedAndTheFirstKeepsEveryLevel) {
    constexpr int Levels = 20;
    GameProcess first(logs, "first", Play(Levels));
    // Started before the first is waited for, so that the two overlap. Either may get the lock,
    // which is why the codes are compared in any order and the refusal is looked up afterwards.
    GameProcess second(logs, "second", Play(Levels));
    ASSERT_TRUE(first.Started() && second.Started());
    const int firstCode = first.Wait();
    const int secondCode = second.Wait();

    EXPECT_THAT((std::vector<int>{firstCode, secondCode}), UnorderedElementsAre(App::Success, App::DataFolderInUse))
        << first.Errors() << second.Errors();
    const std::string refusal = firstCode == App::DataFolderInUse ? first.Errors() : second.Errors();
    EXPECT_EQ(Lines(refusal), 1) << refusal;
    EXPECT_THAT(refusal, HasSubstr("the data folder " + data.string() + " is in use by another brackwall (process "));
    EXPECT_EQ(Progress(), std::make_pair(Levels, Levels)) << "no level lost";
}

TEST_F(DataFolderLockTest, TheLockOfAKilledGameDoesNotBlockTheNextStart) {
    {
        // Far more levels than it can finish before the signal, so it is killed in the middle of
        // play.
        GameProcess killed(logs, "killed", Play(100000));
        ASSERT_TRUE(killed.Started());
        // Until it has saved a level, so it is surely holding the folder.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Progress().first < 1 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The loop also ends at its deadline, so this tells a saved level from a minute of waiting
        // in vain.
        ASSERT_GE(Progress().first, 1) << killed.Errors();
        ASSERT_EQ(::kill(killed.Pid(), SIGKILL), 0);
        ASSERT_EQ(killed.Wait(), 128 + SIGKILL);
    }
    ASSERT_TRUE(std::filesystem::exists(data / App::RunDataFolder::LockFileName)) << "the lock file stays behind";
    // Read only after the killed process has been waited for, so nothing can still be writing. If
    // 12 levels were saved, the next game must end at 13.
    const int saved = Progress().first;

    GameProcess next(logs, "next", Play(1));
    EXPECT_EQ(next.Wait(), App::Success) << next.Errors();
    EXPECT_EQ(Progress().first, saved + 1);
}

TEST_F(DataFolderLockTest, AShowcaseOnAFolderInUseRunsOnACopyAndLeavesTheFolderAsItWas) {
    std::filesystem::create_directories(data / "SaveData/UserData");
    const std::string progress = R"({"money":5000,"level":7,"clearCount":7})";
    std::ofstream(data / "SaveData/UserData/user_data.txt") << progress;
    // Held until the end of the test, so each process started below finds the folder in use.
    const Engine::FileLock held = Engine::FileLock::Take(data / App::RunDataFolder::LockFileName);
    ASSERT_TRUE(held.Held()) << held.Error();

    GameProcess showcase(logs, "showcase", {"--showcase", "powerups", "--headless", "--bot", "--frames", "600",
                                            "--data-dir", data.string()});
    EXPECT_EQ(showcase.Wait(), App::Success) << showcase.Errors();
    EXPECT_THAT(showcase.Errors(), HasSubstr("this run plays on a temporary copy of it"));
    // The file is compared as text, so even a rewrite with the same values in another layout would
    // fail.
    EXPECT_EQ(Engine::ReadTextFile(data / "SaveData/UserData/user_data.txt"), progress)
        << "the bot's buys stay in the copy";

    // The lock that sends a showcase to a copy still turns an ordinary game away.
    GameProcess game(logs, "game", Play(1));
    EXPECT_EQ(game.Wait(), App::DataFolderInUse);
    const std::string progressFile = (data / "SaveData/UserData/user_data.txt").string();
    // The trace is aimed at the real progress file, outside the copy. The unchanged text checked
    // at the end shows that the refusal comes before the output is opened for writing.
    GameProcess traced(logs, "traced", {"--showcase", "powerups", "--headless", "--bot", "--frames", "60", "--trace",
                                        progressFile, "--data-dir", data.string()});
    EXPECT_EQ(traced.Wait(), App::UsageOrFileError) << "an output onto the folder it copied is refused";
    EXPECT_EQ(Engine::ReadTextFile(data / "SaveData/UserData/user_data.txt"), progress);
}

}  // namespace
