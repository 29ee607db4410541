/*
 * Reads a file's birth time with statx, following symbolic links.
 */
#include "Engine/Storage/CreationTime.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace Engine {

std::optional<std::int64_t> CreationSeconds(const std::filesystem::path& path) {
    struct statx info {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &info) != 0) return std::nullopt;
    // The call can succeed without a birth time; the returned mask tells whether stx_btime was
    // filled in.
    if ((info.stx_mask & STATX_BTIME) == 0) return std::nullopt;
    return static_cast<std::int64_t>(info.stx_btime.tv_sec);
}

}  // namespace Engine
