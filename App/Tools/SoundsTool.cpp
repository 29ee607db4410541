// brackwall_sounds: writes the game's synthesised sounds as WAV files, one per clip, named after
// the clip (shoot.wav, bgm.wav, ...), so that the framework's sound manager can play them by
// name. The shipped copies live in Assets/Sounds; after a change to a sound or to the
// synthesiser, run `build/brackwall_sounds Assets/Sounds` and commit what changed (a test fails
// until the files match the synthesiser again).

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

#include "App/ExitCode.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioClipWav.h"
#include "Game/Flow/GameSounds.h"

int main(int argc, char** argv) {
    CLI::App cli{"brackwall_sounds - write the game's sounds to FOLDER as WAV files (16-bit PCM, mono)."};
    std::string folder;
    cli.add_option("folder", folder, "Folder to write into; made when missing, files of the same names replaced")
        ->required()
        ->type_name("FOLDER");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) return cli.exit(error, std::cout, std::cerr);
        std::cerr << "brackwall_sounds: " << error.what() << " (brackwall_sounds --help says how to call it)\n";
        return App::UsageOrFileError;
    }

    for (const auto& [name, clip] : Game::GameSounds::Synthesise()) {
        const std::filesystem::path file = std::filesystem::path(folder) / (name + ".wav");
        std::string error;
        if (!Engine::SaveAudioClipWav(*clip, file, &error)) {
            std::cerr << "brackwall_sounds: " << error << "\n";
            return App::UsageOrFileError;
        }
        // Sound files are assets, not private data: readable by everyone, as a checkout makes them.
        using std::filesystem::perms;
        std::error_code ignored;
        std::filesystem::permissions(file, perms::owner_read | perms::owner_write | perms::group_read | perms::others_read,
                                     ignored);
        std::cout << file.string() << ": " << clip->Length() << " s at " << clip->SampleRate() << " Hz, "
                  << std::filesystem::file_size(file, ignored) << " bytes\n";
    }
    return App::Success;
}
