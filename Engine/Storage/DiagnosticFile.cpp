#include "Engine/Storage/DiagnosticFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include <fmt/format.h>

namespace Engine {

namespace {

std::string ErrnoText(int error) { return std::strerror(error); }

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

DiagnosticFile::DiagnosticFile(std::filesystem::path path) : _path(std::move(path)) {}

DiagnosticFile::~DiagnosticFile() {
    if (_fd >= 0) ::close(_fd);
}

std::filesystem::path DiagnosticFile::OlderPath() const {
    std::filesystem::path older = _path;
    older += ".1";
    return older;
}

bool DiagnosticFile::Append(std::string_view line) {
    if (_stopped) return false;
    if (!_started && !Start()) return false;
    const std::uintmax_t size = line.size() + 1;
    if (_size > 0 && _size + size > SizeCap && !Rotate()) return false;
    if (_sinceSpaceCheck >= SpaceCheckInterval && !EnoughSpace()) return false;

    _line.assign(line);
    _line.push_back('\n');
    std::string_view rest = _line;
    while (!rest.empty()) {
        const ssize_t written = ::write(_fd, rest.data(), rest.size());
        if (written >= 0) {
            rest.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        const int error = errno;
        if (error == EINTR) continue;
        if (error == ENOSPC || error == EDQUOT) {
            // The disk is full, and the player's next save needs room more than this file does.
            if (::ftruncate(_fd, 0) == 0) _size = 0;
            std::error_code ignored;
            std::filesystem::remove(OlderPath(), ignored);
            return Stop("cannot be written: " + ErrnoText(error) + "; it was emptied to give its space back");
        }
        return Stop("cannot be written: " + ErrnoText(error));
    }
    _size += size;
    _sinceSpaceCheck += size;
    return true;
}

bool DiagnosticFile::Start() {
    _started = true;
    // The older file of an earlier run: this run's records start afresh.
    std::error_code ignored;
    std::filesystem::remove(OlderPath(), ignored);
    return StartFile();
}

bool DiagnosticFile::StartFile() {
    std::error_code error;
    std::filesystem::create_directories(FolderOf(_path), error);
    if (error) return Stop("cannot be created: " + error.message());
    // Without O_NONBLOCK, opening a named pipe for writing waits for a reader, for ever. With it,
    // a pipe without a reader fails at once (ENXIO), and one with a reader is refused below.
    _fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (_fd < 0) {
        const int openError = errno;
        return Stop(openError == ENXIO ? "is not a regular file" : "cannot be opened: " + ErrnoText(openError));
    }
    struct stat info {};
    if (::fstat(_fd, &info) != 0 || !S_ISREG(info.st_mode)) return Stop("is not a regular file");
    // Truncated only now that it is known to be a regular file.
    if (::ftruncate(_fd, 0) != 0) return Stop("cannot be started afresh: " + ErrnoText(errno));
    _size = 0;
    return EnoughSpace();
}

bool DiagnosticFile::Rotate() {
    ::close(_fd);
    _fd = -1;
    if (::rename(_path.c_str(), OlderPath().c_str()) != 0) {
        return Stop(fmt::format("cannot be moved to '{}': {}", OlderPath().string(), ErrnoText(errno)));
    }
    return StartFile();
}

bool DiagnosticFile::EnoughSpace() {
    _sinceSpaceCheck = 0;
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(FolderOf(_path), error);
    // A filesystem that cannot say is trusted: a full disk still shows at the write.
    if (error || space.available >= FreeSpaceReserve) return true;
    return Stop(fmt::format("stops: less than {} MiB is free on its disk, kept for the player's data",
                            FreeSpaceReserve >> 20));
}

bool DiagnosticFile::Stop(std::string reason) {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
    _stopped = true;
    _stopReason = std::move(reason);
    return false;
}

}  // namespace Engine
