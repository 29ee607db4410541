#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// An advisory lock on a file, held by this process while the object lives: an exclusive flock,
// taken without waiting. The system lets it go when the process ends, however it ends, so a
// killed process (kill -9, a crash, a power loss) never leaves it held; the file itself may stay.
// Only programs that take the same lock see it: nothing else is kept from the file.
//
// The holder writes its process id into the file, so that a process that finds the lock held can
// say which process holds it. The file is not inherited by programs this one starts.
class FileLock {
public:
    enum class State {
        Held,    // this process holds the lock
        InUse,   // another process holds it
        Failed,  // the file cannot be made or locked (a missing or read-only folder, say)
    };

    // Takes the lock on the file, making the file if it is missing.
    static FileLock Take(const std::filesystem::path& file);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    State GetState() const { return _state; }
    bool Held() const { return _state == State::Held; }
    // InUse: the process id the holder wrote, or 0 when the file holds none.
    long Holder() const { return _holder; }
    // Failed: why, as the system says it.
    const std::string& Error() const { return _error; }

private:
    FileLock() = default;
    void Close();

    int _fd = -1;
    State _state = State::Failed;
    long _holder = 0;
    std::string _error;
};

}  // namespace Engine
