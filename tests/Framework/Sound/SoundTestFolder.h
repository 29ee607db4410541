#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/Support/TempDataDirectory.h"

namespace SoundTesting {

constexpr float Frame = 0.02f;
constexpr int SampleRate = 1000;  // low, to keep the files small (2 KB a second)

// A folder of sound files for one test, removed with everything in it when the test ends.
class SoundFolder {
public:
    SoundFolder() : _path(Testing::MakeTemporaryFolder("brackwall-sounds")) {}
    ~SoundFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    SoundFolder(const SoundFolder&) = delete;
    SoundFolder& operator=(const SoundFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    // A mono 16-bit PCM WAV file of a quiet tone, `seconds` long, at the path (folders made).
    void WriteWav(const std::string& relativePath, float seconds) const {
        const auto frames = static_cast<std::uint32_t>(std::lround(seconds * SampleRate));
        std::vector<std::int16_t> samples(frames);
        for (std::uint32_t i = 0; i < frames; ++i) {
            samples[i] = static_cast<std::int16_t>(3000.0 * std::sin(2.0 * 3.14159265 * 110.0 * i / SampleRate));
        }
        const std::uint32_t dataBytes = frames * 2;
        std::string bytes = "RIFF";
        Put32(bytes, 36 + dataBytes);
        bytes += "WAVEfmt ";
        Put32(bytes, 16);
        Put16(bytes, 1);  // PCM
        Put16(bytes, 1);  // mono
        Put32(bytes, SampleRate);
        Put32(bytes, SampleRate * 2);
        Put16(bytes, 2);
        Put16(bytes, 16);
        bytes += "data";
        Put32(bytes, dataBytes);
        bytes.append(reinterpret_cast<const char*>(samples.data()), dataBytes);
        Write(relativePath, bytes);
    }

    void Write(const std::string& relativePath, const std::string& bytes) const {
        const std::filesystem::path file = _path / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

private:
    static void Put16(std::string& bytes, std::uint32_t value) {
        bytes += static_cast<char>(value & 0xFF);
        bytes += static_cast<char>((value >> 8) & 0xFF);
    }
    static void Put32(std::string& bytes, std::uint32_t value) {
        Put16(bytes, value & 0xFFFF);
        Put16(bytes, value >> 16);
    }

    std::filesystem::path _path;
};

}  // namespace SoundTesting
