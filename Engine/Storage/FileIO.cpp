#include "Engine/Storage/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Engine/Storage/DurableWrites.h"

namespace Engine {

namespace {

std::string ErrnoText() { return std::strerror(errno); }

// Closes a file descriptor when it goes out of scope, unless released.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }

    int Get() const { return _fd; }
    bool IsOpen() const { return _fd >= 0; }
    // Closes now and reports whether the close succeeded (a late write error shows up here).
    bool Close() {
        const int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

// The temporary files of an atomic write: a dot, the file's name, ".tmp-" and six characters.
std::string TemporaryPrefix(const std::filesystem::path& file) { return "." + file.filename().string() + ".tmp-"; }
constexpr std::size_t TemporarySuffixLength = 6;

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes a rename inside the folder survive a power loss. Failing here is not fatal: the new
// content is complete either way.
void SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.IsOpen() || ::fsync(fd.Get()) != 0) {
        Log::Warning(fmt::format("Could not flush folder '{}' to disk: {}", folder.string(), ErrnoText()));
    }
}

}  // namespace

std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::size_t maxBytes) {
    // Opening a named pipe for reading waits for a writer, so the file is opened without waiting
    // and its type checked on the open file (checking the name first would race with a swap).
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.IsOpen()) {
        if (errno != ENOENT) Log::Error(fmt::format("Could not open '{}': {}", file.string(), ErrnoText()));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        Log::Error(fmt::format("Could not read '{}': not a regular file", file.string()));
        return std::nullopt;
    }
    const auto tooLarge = [&] {
        Log::Error(fmt::format("Could not read '{}': larger than the {} bytes allowed", file.string(), maxBytes));
        return std::nullopt;
    };
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        Log::Error(fmt::format("Could not read '{}': {}", file.string(), ErrnoText()));
        return std::nullopt;
    }

    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    std::vector<char> buffer(64 * 1024);
    while (true) {
        const ssize_t count = ::read(fd.Get(), buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            Log::Error(fmt::format("Could not read '{}': {}", file.string(), ErrnoText()));
            return std::nullopt;
        }
        if (count == 0) break;
        // The file may grow while it is read.
        if (static_cast<std::size_t>(count) > maxBytes - text.size()) return tooLarge();
        text.append(buffer.data(), static_cast<std::size_t>(count));
    }
    return text;
}

bool WriteTextFileAtomically(const std::filesystem::path& file, std::string_view text) {
    if (!file.has_filename()) {
        Log::Error(fmt::format("Could not write '{}': no file name", file.string()));
        return false;
    }
    // A rename would put the file in place of a device, a pipe or a folder of that name.
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        Log::Error(fmt::format("Could not write '{}': not a regular file", file.string()));
        return false;
    }
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");

    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error(fmt::format("Could not create folder '{}' for '{}': {}", folder.string(), file.string(),
                               error.message()));
        return false;
    }

    std::string temporaryName = (folder / (TemporaryPrefix(file) + "XXXXXX")).string();
    FileDescriptor fd(::mkstemp(temporaryName.data()));
    if (!fd.IsOpen()) {
        Log::Error(fmt::format("Could not create a temporary file next to '{}': {}", file.string(), ErrnoText()));
        return false;
    }

    const auto fail = [&](std::string_view step) {
        Log::Error(fmt::format("Could not write '{}' ({}): {}", file.string(), step, ErrnoText()));
        if (fd.IsOpen()) fd.Close();
        ::unlink(temporaryName.c_str());
        return false;
    };
    if (!WriteAll(fd.Get(), text)) return fail("write");
    if (::fsync(fd.Get()) != 0) return fail("flush to disk");
    if (!fd.Close()) return fail("close");
    if (::rename(temporaryName.c_str(), file.c_str()) != 0) return fail("replace");

    SyncFolder(folder);
    KeepDataFolderWrites();
    return true;
}

int RemoveStaleTemporaryFiles(const std::filesystem::path& file) {
    const std::string prefix = TemporaryPrefix(file);
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return 0;  // no folder yet: nothing was ever written
    int removed = 0;
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || name.size() != prefix.size() + TemporarySuffixLength) continue;
        std::error_code typeError;
        if (!entry.is_regular_file(typeError)) continue;
        std::error_code removeError;
        if (std::filesystem::remove(entry.path(), removeError)) {
            ++removed;
        } else if (removeError) {
            Log::Warning(fmt::format("Could not remove the stale temporary file '{}': {}", entry.path().string(),
                                     removeError.message()));
        }
    }
    if (removed > 0) {
        Log::Message(fmt::format("Removed {} temporary file(s) that interrupted writes of '{}' left", removed,
                                 file.string()));
    }
    return removed;
}

}  // namespace Engine
