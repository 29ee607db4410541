#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// A file of diagnostic lines (what an SDK was asked, say) that can never cost the player
// anything: it never hangs the program, never grows without bound and never takes the disk
// space the player's own data needs.
//
// - The file is started afresh by the first line (an older file of an earlier run goes too).
//   Only a regular file is written: a named pipe, a device or a folder in its place is refused
//   at once, without waiting for a reader.
// - When the next line would take the file past SizeCap, the file becomes "<name>.1" (replacing
//   the one before) and a new one is started, so the two hold at most twice SizeCap.
// - While the disk has less than FreeSpaceReserve free (checked at every start of a file and
//   every SpaceCheckInterval bytes), the file stops taking lines. A write the disk refuses for
//   want of space empties the file and removes its older one, giving the space back.
//
// A file that stops stays stopped for the life of the object: every later line is dropped, so
// the cost of a failure is paid once. Stopped() and StopReason() say so; the caller logs it.
class DiagnosticFile {
public:
    static constexpr std::uintmax_t SizeCap = std::uintmax_t{1} << 20;
    static constexpr std::uintmax_t FreeSpaceReserve = std::uintmax_t{4} << 20;
    static constexpr std::uintmax_t SpaceCheckInterval = std::uintmax_t{64} << 10;

    // Opens nothing yet: the first line does.
    explicit DiagnosticFile(std::filesystem::path path);
    ~DiagnosticFile();
    DiagnosticFile(const DiagnosticFile&) = delete;
    DiagnosticFile& operator=(const DiagnosticFile&) = delete;

    // Writes the line and a line feed. False when the file has stopped, in this call or before.
    bool Append(std::string_view line);

    const std::filesystem::path& Path() const { return _path; }
    // The file the last one became at its rotation: "<name>.1".
    std::filesystem::path OlderPath() const;
    bool Stopped() const { return _stopped; }
    // Why the file stopped, as "is not a regular file" or "cannot be written: No space left on device".
    const std::string& StopReason() const { return _stopReason; }

private:
    bool Start();
    bool StartFile();
    bool Rotate();
    bool EnoughSpace();
    bool Stop(std::string reason);

    std::filesystem::path _path;
    int _fd = -1;
    bool _started = false;
    bool _stopped = false;
    std::string _stopReason;
    std::uintmax_t _size = 0;              // bytes in the current file
    std::uintmax_t _sinceSpaceCheck = 0;   // bytes written since the free space was last checked
    std::string _line;                     // the line with its line feed, reused
};

}  // namespace Engine
