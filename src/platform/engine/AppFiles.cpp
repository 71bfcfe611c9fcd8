/*
 * Finds read-only files under a root folder, and places and writes files in the user's data
 * folder. A packed lookup goes through Resolve before the disk is touched, and ReadText builds on
 * Exists, so a refused path and a missing file look the same to the caller. The data folder
 * functions are static and share no state: the caller picks a path and makes the folder with
 * Ensure before writing into it.
 */
#include "platform/engine/AppFiles.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace Engine {
namespace fs = std::filesystem;

namespace {

fs::path ProgramFolder() {
    std::error_code ec;
    // On Linux this link names the running binary, so the root does not depend on the directory
    // the program was started from, unless the link cannot be read.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return fs::current_path();
    return exe.parent_path();
}

}  // namespace

PackedFiles::PackedFiles() : root_(ProgramFolder() / "resources") {}

PackedFiles::PackedFiles(fs::path root) : root_(std::move(root)) {}

std::optional<fs::path> PackedFiles::Resolve(std::string_view relativePath) const {
    if (relativePath.empty()) return std::nullopt;
    fs::path rel(relativePath);
    if (rel.is_absolute() || rel.has_root_name()) return std::nullopt;
    for (const auto& part : rel) {
        // Whole path parts are compared: "a..b/c" passes, while "a/../b" is refused even though it
        // would stay under the root.
        if (part == "..") return std::nullopt;
    }
    return root_ / rel;
}

bool PackedFiles::Exists(std::string_view relativePath) const {
    auto path = Resolve(relativePath);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

std::optional<std::string> PackedFiles::ReadText(std::string_view relativePath) const {
    if (!Exists(relativePath)) return std::nullopt;
    // Exists has already resolved this path, so the optional holds a value here.
    auto path = *Resolve(relativePath);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("PackedFiles: cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error("PackedFiles: cannot read " + path.string());
    return text.str();
}

fs::path AppDataFolder::DefaultPath() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* own = std::getenv("ZR_APP_DATA"); own && *own) return own;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "zr_client";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / ".local" / "share" / "zr_client";
    }
    return fs::current_path() / "zr_client_data";
}

fs::path AppDataFolder::FreeAsidePath(const fs::path& file, std::string_view suffix) {
    std::error_code ec;
    for (unsigned n = 1;; ++n) {
        fs::path aside = file;
        aside += std::string(suffix) + "." + std::to_string(n);
        // symlink_status does not follow links, so a dangling link also counts as a taken name.
        if (!fs::exists(fs::symlink_status(aside, ec))) return aside;
    }
}

bool AppDataFolder::WriteFileReplacing(const fs::path& file, std::string_view bytes) {
    fs::path temp = file;
    temp += ".part";
    std::error_code ec;
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing first makes a late write error, such as a full disk, show in the stream's
        // state.
        out.flush();
        if (!out) {
            fs::remove(temp, ec);
            return false;
        }
    }
    // Both names are in one folder, so the rename stays on one file system and replaces the old
    // file in a single step.
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

void AppDataFolder::Ensure(const fs::path& folder) {
    std::error_code ec;
    bool existed = fs::is_directory(folder, ec);
    if (!existed) {
        fs::create_directories(folder, ec);
        if (ec) throw std::runtime_error("AppDataFolder: cannot create " + folder.string() + ": " + ec.message());
        // Only a folder created here gets these permissions; one that already existed keeps its
        // own.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
}

}  // namespace Engine
