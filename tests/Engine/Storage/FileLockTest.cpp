/*
 * Checks that a lock file has one holder at a time, names that holder's process, and comes free
 * both when the holder lets go and when it is killed. The kill test forks a child that takes the
 * lock and reports through a pipe, so the parent looks only once the lock is taken.
 */
#include "Engine/Storage/FileLock.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>

#include "tests/Support/TempDataDirectory.h"

namespace {

using Engine::FileLock;

class FileLockTest : public ::testing::Test {
protected:
    Testing::TempDataDirectory folder;
    // Has to follow `folder`, whose path its initialiser uses; members are initialised in the
    // order they are declared.
    const std::filesystem::path file = folder.Path() / "brackwall.lock";
};

TEST_F(FileLockTest, OneHolderAtATimeAndTheNextSeesWhoHoldsIt) {
    std::optional<FileLock> first = FileLock::Take(file);
    ASSERT_TRUE(first->Held()) << first->Error();
    const FileLock second = FileLock::Take(file);
    EXPECT_EQ(second.GetState(), FileLock::State::InUse);
    // Both attempts come from this process, so the lock must also conflict within one process, and
    // the reported holder is the test's own pid.
    EXPECT_EQ(second.Holder(), static_cast<long>(::getpid()));

    first.reset();
    EXPECT_TRUE(FileLock::Take(file).Held()) << "free again once its holder let it go";
}

TEST_F(FileLockTest, AKilledHolderNeverLeavesItHeld) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const FileLock lock = FileLock::Take(file);
        const char held = lock.Held() ? 'y' : 'n';
        // The byte tells the parent that the attempt is over. The child then pauses for good, so
        // it never returns into the test runner.
        [[maybe_unused]] const ssize_t written = ::write(ready[1], &held, 1);
        while (true) ::pause();
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(held, 'y');
    const FileLock whileAlive = FileLock::Take(file);
    EXPECT_EQ(whileAlive.GetState(), FileLock::State::InUse);
    EXPECT_EQ(whileAlive.Holder(), static_cast<long>(holder));

    // SIGKILL lets no destructor run in the child, so the release cannot depend on the holder's
    // own code.
    ASSERT_EQ(::kill(holder, SIGKILL), 0);
    int status = 0;
    // Waiting until the child is gone keeps the next attempt from racing with its exit.
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(std::filesystem::exists(file)) << "the file stays behind";
    const FileLock afterKill = FileLock::Take(file);
    EXPECT_TRUE(afterKill.Held()) << "the killed holder's lock went with it";
}

TEST_F(FileLockTest, AFileThatCannotBeMadeFailsAndSaysWhy) {
    std::ofstream(folder.Path() / "not-a-folder") << "x";
    const FileLock lock = FileLock::Take(folder.Path() / "not-a-folder" / "brackwall.lock");
    EXPECT_EQ(lock.GetState(), FileLock::State::Failed);
    EXPECT_EQ(lock.Error(), "Not a directory");
}

}  // namespace
