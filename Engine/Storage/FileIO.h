#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

inline constexpr std::size_t NoSizeLimit = std::numeric_limits<std::size_t>::max();

// The whole file as text. A missing file gives nullopt quietly (callers decide whether that is
// a fault); a file that exists but cannot be read is logged and gives nullopt. Only regular
// files are read: a named pipe, a device or a folder is refused at once, without waiting for a
// writer. A file larger than maxBytes is refused before any of it is read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::size_t maxBytes = NoSizeLimit);

// Replaces the file's content with text so that the file is never seen half written: the text
// goes to a temporary file in the same folder, is flushed to disk, and the temporary file is
// then renamed over the target. Missing parent folders are created. Any failure is logged,
// leaves the previous content in place, removes the temporary file and returns false; so does a
// target that is there but no regular file (a device, a pipe, a folder), which is never replaced.
// The file is created readable and writable by its owner only.
bool WriteTextFileAtomically(const std::filesystem::path& file, std::string_view text);

// Removes the temporary files that atomic writes of the file left behind when the process was
// killed mid-write (".<name>.tmp-XXXXXX" beside it), as a program does at its start, while no
// write of its own is under way. Gives how many were removed; what cannot be removed is logged.
int RemoveStaleTemporaryFiles(const std::filesystem::path& file);

}  // namespace Engine
