#pragma once
// Files packed with the application (a read-only "resources" folder beside the program) and
// the application's own data folder (writable, private to the user).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Read-only access to the files packed with the application. Paths are relative, with "/"
// between folders ("config/default.json"); a path that is absolute or climbs out of the root
// with ".." names no packed file.
class PackedFiles {
public:
    // The default root: the folder "resources" beside the running program.
    PackedFiles();
    explicit PackedFiles(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }
    bool Exists(std::string_view relativePath) const;
    // The whole file as bytes in a string; nothing when the file does not exist. Fails with
    // std::runtime_error when the file exists but cannot be read.
    std::optional<std::string> ReadText(std::string_view relativePath) const;

private:
    std::optional<std::filesystem::path> Resolve(std::string_view relativePath) const;
    std::filesystem::path root_;
};

// The folder where the application keeps its own files (settings, downloaded data, keys).
class AppDataFolder {
public:
    // $ZR_APP_DATA when set, else $XDG_DATA_HOME/zr_client, else ~/.local/share/zr_client.
    static std::filesystem::path DefaultPath();
    // Creates the folder (and its parents) when missing; the folder itself is made readable
    // only by its owner.
    static void Ensure(const std::filesystem::path& folder);
    // Writes the file through a temporary file beside it, renamed over it once complete, so
    // that a failed or interrupted write never leaves a torn file under the name. False (and
    // no temporary file left) when anything fails.
    static bool WriteFileReplacing(const std::filesystem::path& file, std::string_view bytes);
    // Where a damaged file is kept: "<file><suffix>.1", or the next number that names no
    // file yet, so that a later damage never replaces an earlier copy.
    static std::filesystem::path FreeAsidePath(const std::filesystem::path& file, std::string_view suffix);
};

}  // namespace Engine
