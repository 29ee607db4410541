/*
 * Estimates the install time by asking four folders for their creation time and keeping the
 * smallest. A folder that cannot be dated answers 0 and is skipped, so it does not spoil the
 * result of the others.
 */
#include "Framework/Save/InstallTime.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <limits>
#include <optional>
#include <system_error>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Engine/Storage/CreationTime.h"

namespace Ostrel::HyperCasual {

std::int64_t DirectoryCreateTimestamp(const std::string& path) {
    try {
        Engine::Log::Message("GetDirectoryCreateTimestamp : " + path);
        std::error_code error;
        // With an error_code a failed check answers false instead of throwing.
        if (!std::filesystem::is_directory(path, error)) return 0;
        const std::optional<std::int64_t> seconds = Engine::CreationSeconds(path);
        if (!seconds) return 0;
        const std::int64_t value = *seconds * 1'000'000;
        Engine::Log::Message(fmt::format("\t{:%Y-%m-%d %H:%M:%S} -> {}",
                                         std::chrono::sys_seconds(std::chrono::seconds(*seconds)), value));
        return value;
    } catch (const std::exception& exception) {
        Engine::Log::Exception(exception);
        return 0;
    }
}

std::int64_t InstallTimestamp(const std::filesystem::path& dataFolder, const std::filesystem::path& assetsFolder) {
    // Starting at the largest value lets the first known time replace it.
    std::int64_t smallest = std::numeric_limits<std::int64_t>::max();
    try {
        for (const std::filesystem::path& folder :
             {dataFolder.parent_path(), assetsFolder.parent_path(), dataFolder, assetsFolder}) {
            const std::int64_t value = DirectoryCreateTimestamp(folder.string());
            // 0 stands for unknown; let into the minimum, it would win over every time after 1970.
            if (value != 0) smallest = std::min(smallest, value);
        }
    } catch (const std::exception& exception) {
        // The smallest time found before the exception is still answered.
        Engine::Log::Exception(exception);
    }
    return smallest;
}

}  // namespace Ostrel::HyperCasual
