#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Storage/DiagnosticFile.h"
#include "Engine/Storage/Json.h"

namespace Sdk {

class MainThread;

// An identifier (an SDK key, an ad-unit id, an app or event token) as the stand-ins write it
// in their records and log lines: everything but the last four characters becomes '*', so a
// developer can still tell two keys apart without the key itself reaching a file. A value of
// four characters or fewer is masked whole; an empty one stays empty.
std::string MaskIdentifier(std::string_view identifier);

// What one stand-in SDK would have sent, as JSON Lines in the run's data folder
// (<data>/sdk/<fileName>): one object a line, {"time": <game time of the call, in seconds to the
// microsecond>, "call": <name>, then the call's arguments by name}, written line by line so the
// file is complete up to the last call even if the game is killed. The file is started afresh by
// the first call of a run. Events the SDK delivers are written too, as "event.<Name>".
//
// The file is a diagnostic one (Engine::DiagnosticFile): it rotates at 1 MiB into
// "<fileName>.1", keeps the disk's last 4 MiB for the player's data, and is refused when it is
// no regular file (a named pipe never hangs the game). Callers mask identifiers
// (MaskIdentifier) before they hand them over. A file that cannot be opened or written is logged
// once; the record then drops what follows and never throws.
//
// The last lines also stay in memory (Tail), for a reader inside the game: the debug menu shows
// them live. Main thread only, as every SDK call.
class CallRecord {
public:
    static constexpr std::size_t TailLength = 32;

    // Written under <dataFolder>/sdk/.
    CallRecord(std::string fileName, const MainThread& clock, std::filesystem::path dataFolder);
    ~CallRecord();
    CallRecord(const CallRecord&) = delete;
    CallRecord& operator=(const CallRecord&) = delete;

    // Writes {"time", "call", ...arguments}; `arguments` must be a JSON object (or null).
    void Write(std::string_view call, const Engine::Json& arguments = {});

    // Where the lines go.
    const std::filesystem::path& Path() const { return _path; }
    const std::string& FileName() const { return _fileName; }

    // The last TailLength lines written, oldest first, as written to the file; kept even when the
    // file cannot be written.
    const std::deque<Engine::Json>& Tail() const { return _tail; }
    // How many lines were written since the record was made.
    std::uint64_t LineCount() const { return _lineCount; }

private:
    std::string _fileName;
    const MainThread& _clock;
    std::filesystem::path _path;
    std::optional<Engine::DiagnosticFile> _file;  // made at the first Write
    std::deque<Engine::Json> _tail;
    std::uint64_t _lineCount = 0;
};

}  // namespace Sdk
