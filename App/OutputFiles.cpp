#include "App/OutputFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "Engine/Storage/Assets.h"
#include "Engine/Storage/DataDirectory.h"

namespace App {

namespace {

namespace fs = std::filesystem;

// Files looked at inside one kept folder, for hard links into it; the game's own folders hold a
// handful, and an assets folder pointed at something huge is not walked to its end.
constexpr int LargestFolderWalk = 10'000;

// A file as the system knows it, whatever path leads to it.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
};

std::optional<FileId> IdOf(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileId{info.st_dev, info.st_ino};
}

// The absolute path with every link on the way resolved, a last link that leads nowhere yet
// included (writing through it makes its target); the parts not made yet stay as written.
fs::path Resolved(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::absolute(path, error);
    for (int hop = 0; hop < 40 && fs::is_symlink(fs::symlink_status(resolved, error)); ++hop) {
        const fs::path target = fs::read_symlink(resolved, error);
        if (error) break;
        resolved = target.is_absolute() ? target : resolved.parent_path() / target;
    }
    fs::path canonical = fs::weakly_canonical(resolved, error);
    if (error) canonical = resolved.lexically_normal();
    if (!canonical.has_filename() && canonical.has_relative_path()) canonical = canonical.parent_path();
    return canonical;
}

bool LiesIn(const fs::path& path, const fs::path& folder) {
    const auto [inFolder, inPath] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return inFolder == folder.end() && inPath != path.end();
}

// The data folder's own files beside the progress and the SDK records.
bool IsSettingsStoreFile(std::string_view name) { return name.starts_with("settings.sqlite"); }  // and journals
bool IsLockOrHiddenFile(std::string_view name) { return name.starts_with(".") || name.ends_with(".lock"); }

// What the run must not write over: files, folders with all they hold, and files of a folder
// known by their names.
class KeptFiles {
public:
    // What writing the file at `path` (resolved) would overwrite, with the path to show; nullopt
    // for nothing.
    std::optional<std::string> Overwritten(const fs::path& path) const {
        const std::optional<FileId> id = IdOf(path);
        std::vector<FileId> folders;  // of the folders the file would be in
        for (fs::path folder = path.parent_path(); ; folder = folder.parent_path()) {
            if (const std::optional<FileId> folderId = IdOf(folder)) folders.push_back(*folderId);
            if (folder == folder.parent_path()) break;
        }
        const auto isIn = [&](const std::optional<FileId>& folder) {
            return folder && std::find(folders.begin(), folders.end(), *folder) != folders.end();
        };
        for (const Entry& kept : _entries) {
            switch (kept.kind) {
            case Kind::File:
                if (path == kept.path || (id && kept.id == id)) {
                    return fmt::format("{} ({})", kept.what, kept.path.string());
                }
                break;
            case Kind::Folder:
                if (path == kept.path || LiesIn(path, kept.path) || isIn(kept.id)) {
                    return fmt::format("{} in {}", kept.what, kept.path.string());
                }
                break;
            case Kind::Names:
                if (kept.names(path.filename().string()) &&
                    (path.parent_path() == kept.path || (kept.id && IdOf(path.parent_path()) == kept.id))) {
                    return fmt::format("{} ({})", kept.what, path.string());
                }
                break;
            }
        }
        return std::nullopt;
    }

    void AddFile(const fs::path& file, std::string what) {
        const fs::path path = Resolved(file);
        _entries.push_back({Kind::File, path, IdOf(path), std::move(what), nullptr});
    }

    // The folder, whatever it holds and will hold, and each file in it by its inode too, so that
    // a hard link to one elsewhere counts as that file.
    void AddFolder(const fs::path& folder, const std::string& what) {
        const fs::path path = Resolved(folder);
        _entries.push_back({Kind::Folder, path, IdOf(path), what, nullptr});
        std::error_code error;
        int walked = 0;
        for (auto it = fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, error);
             !error && it != fs::recursive_directory_iterator() && ++walked <= LargestFolderWalk; it.increment(error)) {
            if (!it->is_regular_file(error)) continue;
            _entries.push_back({Kind::File, it->path(), IdOf(it->path()), what, nullptr});
        }
    }

    // The files directly in the folder whose names pass `names`, those there now (a hard link
    // to one counts) and those made later.
    void AddNames(const fs::path& folder, bool (*names)(std::string_view), const std::string& what) {
        const fs::path path = Resolved(folder);
        _entries.push_back({Kind::Names, path, IdOf(path), what, names});
        std::error_code error;
        for (auto it = fs::directory_iterator(path, error); !error && it != fs::directory_iterator();
             it.increment(error)) {
            if (!names(it->path().filename().string())) continue;
            if (it->is_directory(error)) {
                AddFolder(it->path(), what);
            } else {
                AddFile(it->path(), what);
            }
        }
    }

private:
    enum class Kind { File, Folder, Names };
    struct Entry {
        Kind kind;
        fs::path path;
        std::optional<FileId> id;
        std::string what;
        bool (*names)(std::string_view);
    };

    std::vector<Entry> _entries;
};

// What the game keeps in a data folder.
void AddDataFolder(KeptFiles& kept, const fs::path& data) {
    kept.AddFolder(data / "SaveData", "the player's progress");
    kept.AddFolder(data / "sdk", "the SDK records");
    kept.AddNames(data, IsSettingsStoreFile, "the game's settings");
    kept.AddNames(data, IsLockOrHiddenFile, "a file the game keeps");
}

// What this run reads, and what the game keeps in the run's data folder and in the player's own
// (a tool's run plays in a folder of its own, but may be pointed at the player's files).
KeptFiles KeptBy(const Options& options) {
    KeptFiles kept;
    if (!options.replayFile.empty()) kept.AddFile(options.replayFile, "the replay");
    if (!options.sdkConfigFile.empty()) kept.AddFile(options.sdkConfigFile, "the SDK configuration");
    kept.AddFolder(options.RunAssets().Root(), "the game's assets");
    const fs::path data = Resolved(options.dataDir.empty() ? Engine::DataDirectory::Path() : fs::path(options.dataDir));
    AddDataFolder(kept, data);
    const fs::path players = Resolved(Engine::DataDirectory::DefaultPath());
    if (players != data) AddDataFolder(kept, players);
    // A run on a copy of a folder in use (RunDataFolder) keeps away from the folder it copied too.
    if (!options.copiedDataDir.empty()) {
        if (const fs::path copied = Resolved(options.copiedDataDir); copied != data && copied != players) {
            AddDataFolder(kept, copied);
        }
    }
    return kept;
}

// A file the run writes.
struct Output {
    const char* name;  // as the messages call it
    std::string file;
    // Written whole at the end, through a temporary file renamed over it.
    bool replaced;
};

std::vector<Output> OutputsOf(const Options& options) {
    std::vector<Output> outputs;
    if (!options.traceFile.empty()) outputs.push_back({"the trace file", options.traceFile, false});
    if (!options.recordFile.empty()) outputs.push_back({"the recording", options.recordFile, true});
    if (!options.screenshotFile.empty()) outputs.push_back({"the screenshot", options.screenshotFile, true});
    return outputs;
}

bool SameFile(const fs::path& resolved, const fs::path& other) {
    if (resolved == other) return true;
    const std::optional<FileId> id = IdOf(resolved);
    return id && id == IdOf(other);
}

// Whether a temporary file made in the file's folder can be renamed over it, asked by making one
// and removing it at once. A file already there must be a regular one: a device or a pipe is no
// place for a rename.
bool CanReplace(const fs::path& file, std::string& why) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        why = ": not a regular file";
        return false;
    }
    if (!file.has_filename()) {
        why = ": no file name";
        return false;
    }
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::string probe = (folder / ("." + file.filename().string() + ".probe-XXXXXX")).string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        why = std::string(": ") + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace

bool CheckOutputFiles(const Options& options, std::ostream& errors) {
    const std::vector<Output> outputs = OutputsOf(options);
    if (outputs.empty()) return true;
    const KeptFiles kept = KeptBy(options);
    std::vector<fs::path> resolved;
    for (const Output& output : outputs) {
        const fs::path path = Resolved(output.file);
        if (const std::optional<std::string> overwritten = kept.Overwritten(path)) {
            errors << "Cannot write " << output.name << " " << output.file << ": that would overwrite " << *overwritten
                   << "; choose another file\n";
            return false;
        }
        for (std::size_t i = 0; i < resolved.size(); ++i) {
            if (SameFile(path, resolved[i])) {
                errors << "Cannot write " << output.name << " " << output.file << ": it is " << outputs[i].name
                       << " too; choose another file\n";
                return false;
            }
        }
        std::string why;
        if (output.replaced && !CanReplace(output.file, why)) {
            errors << "Cannot write " << output.name << " " << output.file << why << "\n";
            return false;
        }
        resolved.push_back(path);
    }
    return true;
}

}  // namespace App
