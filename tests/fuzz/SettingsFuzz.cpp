// The settings store's SQLite file: whatever bytes the file holds, reading it gives the
// settings or the damage; the settings read are written to a new file and read back the same;
// and a store opened on the file holds the same settings (or sets a damaged file aside) and
// reads back what it saved.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

#include "Engine/Storage/SettingsDatabase.h"
#include "Engine/Storage/SettingsStore.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using Engine::SettingsFileStatus;
using Engine::SettingValue;
using Engine::SettingValues;

std::filesystem::path g_folder;

constexpr std::string_view kFolderPrefix = "brackwall-fuzz-settings-";

// Removes the folders of runs that are gone: a run that crashes or is killed skips its clean-up
// at exit, and libFuzzer's fork mode ends a process per job.
void RemoveFoldersOfEndedRuns(const std::filesystem::path& base) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kFolderPrefix)) continue;
        const pid_t owner = static_cast<pid_t>(std::atol(name.c_str() + kFolderPrefix.size()));
        if (owner > 0 && kill(owner, 0) != 0 && errno == ESRCH) std::filesystem::remove_all(entry.path(), error);
    }
}

// A folder of this process's own, named after it, for the files of one input: in memory when
// /dev/shm is there, so a database write costs no disk.
void MakeFolder() {
    std::error_code error;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
    RemoveFoldersOfEndedRuns(base);
    g_folder = base / (std::string(kFolderPrefix) + std::to_string(getpid()));
    std::filesystem::remove_all(g_folder, error);
    Fuzz::Require(std::filesystem::create_directory(g_folder, error), "a temporary folder can be made",
                  error.message());
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(g_folder, ignored);
    });
}

void EmptyFolder() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(g_folder, error)) {
        std::filesystem::remove_all(entry.path(), error);
    }
}

// A stored float is any float but NaN; NaN still counts as itself, so a NaN that got through
// is reported as what it is rather than as a changed value.
bool SameValue(const SettingValue& a, const SettingValue& b) {
    const float* x = std::get_if<float>(&a);
    const float* y = std::get_if<float>(&b);
    if (x && y) return *x == *y || (std::isnan(*x) && std::isnan(*y));
    return a == b;
}

bool SameValues(const SettingValues& a, const SettingValues& b) {
    if (a.size() != b.size()) return false;
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
        if (x->first != y->first || !SameValue(x->second, y->second)) return false;
    }
    return true;
}

// Whether the store gives the value for the key, through the getter of the value's type (the
// default asked for differs from the value, so a missing key or another type shows).
bool StoreHolds(const Engine::SettingsStore& store, const std::string& key, const SettingValue& value) {
    if (const int* number = std::get_if<int>(&value)) return store.GetInt(key, *number ^ 1) == *number;
    if (const float* decimal = std::get_if<float>(&value)) {
        return SameValue(store.GetFloat(key, std::isnan(*decimal) ? 0.0f : std::nanf("")), *decimal);
    }
    const std::string& text = std::get<std::string>(value);
    return store.GetString(key, text + "?") == text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    MakeFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = g_folder / "settings.sqlite";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        Fuzz::Require(out.good(), "the input can be written to a temporary file");
    }

    // Nothing else opens these files, so no read or write waits for a lock.
    const auto now = [] { return std::chrono::steady_clock::now(); };
    const Engine::SettingsFileRead read = Engine::ReadSettingsDatabase(file, now());
    // So busy or unreadable here can only be damage taken for something else: the store would
    // then leave the file in place and fail every later save on it.
    Fuzz::Require(read.status == SettingsFileStatus::Read || read.status == SettingsFileStatus::Damaged,
                  "a settings file nobody else holds reads, or is found damaged", read.reason);
    const bool damaged = read.status == SettingsFileStatus::Damaged;
    if (damaged) {
        Fuzz::Require(!read.reason.empty(), "a damaged settings file says what is wrong");
    } else {
        const std::filesystem::path copy = g_folder / "copy.sqlite";
        std::string error;
        Fuzz::Require(Engine::WriteSettingsDatabase(copy, read.values, now(), error),
                      "settings that were read can be written", error);
        const Engine::SettingsFileRead reread = Engine::ReadSettingsDatabase(copy, now());
        Fuzz::Require(reread.status == SettingsFileStatus::Read, "written settings read again", reread.reason);
        Fuzz::Require(SameValues(reread.values, read.values), "written settings read as the same values");
    }

    {
        Engine::SettingsStore store(file, std::chrono::milliseconds(0));
        if (damaged) {
            std::filesystem::path aside = file;
            aside += ".damaged";
            Fuzz::Require(std::filesystem::exists(aside), "the store sets a damaged file aside");
        } else {
            for (const auto& [key, value] : read.values) {
                Fuzz::Require(StoreHolds(store, key, value), "the store holds the settings of its file");
            }
        }
        if (store.Save()) {
            const Engine::SettingsFileRead saved = Engine::ReadSettingsDatabase(file, now());
            Fuzz::Require(saved.status == SettingsFileStatus::Read, "a file the store saved reads again", saved.reason);
            Fuzz::Require(SameValues(saved.values, damaged ? SettingValues{} : read.values),
                          "a file the store saved reads as the store's settings");
        }
    }
    EmptyFolder();
    return 0;
}
