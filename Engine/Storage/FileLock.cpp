#include "Engine/Storage/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>

namespace Engine {

namespace {

constexpr int HolderAttempts = 20;  // 0.1 s in all

// The process id in a held lock's file; 0 when it holds none (its holder is still writing it).
long ReadHolder(int fd) {
    char text[32] = {};
    const ssize_t count = ::pread(fd, text, sizeof text - 1, 0);
    if (count <= 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return end != text && pid > 0 ? pid : 0;
}

}  // namespace

FileLock FileLock::Take(const std::filesystem::path& file) {
    FileLock lock;
    lock._fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOCTTY | O_CLOEXEC, 0644);
    if (lock._fd < 0) {
        lock._error = std::strerror(errno);
        return lock;
    }
    int result = 0;
    do {
        result = ::flock(lock._fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            lock._state = State::InUse;
            // A holder that has only just taken the lock writes its id a moment later.
            for (int attempt = 0; attempt < HolderAttempts && lock._holder == 0; ++attempt) {
                if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                lock._holder = ReadHolder(lock._fd);
            }
        } else {
            lock._error = std::strerror(error);
        }
        ::close(lock._fd);
        lock._fd = -1;
        return lock;
    }
    lock._state = State::Held;
    // Who holds it, for the next one to find; the lock holds whether or not this is written.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(lock._fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(lock._fd, pid.data(), pid.size(), 0);
    }
    return lock;
}

FileLock::FileLock(FileLock&& other) noexcept
    : _fd(std::exchange(other._fd, -1)),
      _state(std::exchange(other._state, State::Failed)),
      _holder(other._holder),
      _error(std::move(other._error)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        Close();
        _fd = std::exchange(other._fd, -1);
        _state = std::exchange(other._state, State::Failed);
        _holder = other._holder;
        _error = std::move(other._error);
    }
    return *this;
}

FileLock::~FileLock() { Close(); }

void FileLock::Close() {
    if (_fd >= 0) ::close(_fd);  // closing the only descriptor lets the lock go
    _fd = -1;
}

}  // namespace Engine
