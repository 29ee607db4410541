#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Testing {

// A filesystem of its own, `bytes` large, mounted (tmpfs) on a fresh temporary folder for the life
// of a test: writes past its size really fail, with "no space left on device", as on a full phone.
// Mounting needs root (CAP_SYS_ADMIN); without it Mounted() is false and Why() says so, and the
// test skips itself rather than pass on a disk that never fills.
class SmallDisk {
public:
    explicit SmallDisk(std::uintmax_t bytes);
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk();

    bool Mounted() const { return _mounted; }
    const std::string& Why() const { return _why; }
    const std::filesystem::path& Path() const { return _path; }
    // The bytes still free for files.
    std::uintmax_t Free() const;
    // Fills what is free with one file, so that the next write fails.
    void FillUp() const;

private:
    std::filesystem::path _path;
    bool _mounted = false;
    std::string _why;
};

}  // namespace Testing
