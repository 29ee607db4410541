/*
 * Backs the small disk with a size-limited tmpfs, where a failed mount is kept as a reason instead
 * of thrown.
 */
#include "tests/Support/SmallDisk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "tests/Support/TempDataDirectory.h"

namespace Testing {

SmallDisk::SmallDisk(std::uintmax_t bytes) : _path(MakeTemporaryFolder("brackwall-small-disk")) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (::mount("tmpfs", _path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0) {
        _mounted = true;
    } else {
        _why = "cannot mount a small tmpfs for the test (" + std::string(std::strerror(errno)) + "; it needs root)";
    }
}

SmallDisk::~SmallDisk() {
    // Unmounting comes first, so that the folder is no longer a busy mount point when it is
    // removed; the detach works even with files still open on it.
    if (_mounted) ::umount2(_path.c_str(), MNT_DETACH);
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::uintmax_t SmallDisk::Free() const {
    std::error_code error;
    // On an error this is the largest uintmax_t, not 0.
    return std::filesystem::space(_path, error).available;
}

void SmallDisk::FillUp() const {
    const int fd = ::open((_path / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::vector<char> block(64 * 1024, 'f');
    // Large blocks first, then single bytes for the last part of a block.
    for (std::size_t size = block.size(); size > 0; size /= 2) {
        // A short or failed write moves on to half the size, from 65536 down to 1.
        while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
        }
    }
    ::close(fd);
}

}  // namespace Testing
