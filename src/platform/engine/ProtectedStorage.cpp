/*
 * Keeps a map of secrets in memory and mirrors it to one owner-only file. The constructor loads
 * and parses the file, moving it aside if it is damaged. Set and Delete build a changed copy of
 * the map, write it whole through a temporary file, and adopt it in memory only once the write has
 * succeeded.
 */
#include "platform/engine/ProtectedStorage.h"

#include "platform/engine/AppFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace fs = std::filesystem;

namespace {

// File form: the header line, then per entry "<key bytes> <value bytes>\n<key><value>\n".
constexpr std::string_view kHeader = "ZR-PROTECTED 1\n";

// Reads decimal digits up to the given end character and moves pos past it. It fails when there is
// no digit or another character follows.
bool ReadSize(const std::string& text, size_t& pos, char end, size_t& out) {
    size_t start = pos;
    size_t value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // Checked before each multiplication, this keeps the result within the text size plus 19,
        // so neither the value nor the sums made from it can wrap. For a 200-byte text the limit
        // is 21, so 21 may still grow to 219 but 22 may not take another digit.
        if (value > (text.size() / 10) + 1) return false;  // larger than the file: damaged
        value = value * 10 + static_cast<size_t>(text[pos] - '0');
        ++pos;
    }
    if (pos == start || pos >= text.size() || text[pos] != end) return false;
    ++pos;
    out = value;
    return true;
}

// A header with nothing after it is a valid empty store. On failure out may already hold some
// entries, so callers must discard it.
bool Parse(const std::string& text, std::map<std::string, std::string>& out) {
    if (text.compare(0, kHeader.size(), kHeader) != 0) return false;
    size_t pos = kHeader.size();
    while (pos < text.size()) {
        size_t keyLen = 0, valueLen = 0;
        if (!ReadSize(text, pos, ' ', keyLen) || !ReadSize(text, pos, '\n', valueLen)) return false;
        // The extra 1 is the closing newline, which makes the read of text[pos] below stay in
        // bounds.
        if (text.size() - pos < keyLen + valueLen + 1) return false;
        std::string key = text.substr(pos, keyLen);
        std::string value = text.substr(pos + keyLen, valueLen);
        pos += keyLen + valueLen;
        if (text[pos] != '\n') return false;
        ++pos;
        out[std::move(key)] = std::move(value);
    }
    return true;
}

std::string Serialise(const std::map<std::string, std::string>& entries) {
    std::string text(kHeader);
    for (const auto& [key, value] : entries) {
        // Lengths come first so that keys and values may hold spaces or newlines: key "ab" with
        // value "xyz" becomes "2 3", a newline, "abxyz" and a newline.
        text += std::to_string(key.size()) + ' ' + std::to_string(value.size()) + '\n';
        text += key;
        text += value;
        text += '\n';
    }
    return text;
}

[[noreturn]] void Fail(const std::string& what, const fs::path& path) {
    throw ProtectedStorageError("ProtectedStorage: " + what + " " + path.string() + ": " + std::strerror(errno));
}

// Syncing the folder makes the rename itself last through a power loss. Failures are ignored
// because the new file is already in place by then.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

ProtectedStorage::ProtectedStorage(fs::path file, ProblemSink onProblem)
    : file_(std::move(file)), onProblem_(std::move(onProblem)) {
    Load();
}

void ProtectedStorage::Load() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // Parsing fills a local map so that a file damaged halfway leaves entries_ empty.
    std::map<std::string, std::string> entries;
    if (in && !in.bad() && Parse(text.str(), entries)) {
        entries_ = std::move(entries);
        // Tighten a file whose permissions were widened from outside.
        fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
        return;
    }
    // Every damaged file is kept under a name of its own: it may hold the only copy of an
    // account's credentials.
    const fs::path aside = AppDataFolder::FreeAsidePath(file_, ".corrupt");
    fs::rename(file_, aside, ec);
    if (onProblem_) {
        onProblem_("ProtectedStorage: " + file_.string() + " could not be read; " +
                   (ec ? "it could not be moved aside (" + ec.message() + ")" : "it was moved to " + aside.string()) +
                   " and the store starts empty");
    }
}

bool ProtectedStorage::Has(const std::string& key) const { return entries_.count(key) != 0; }

std::optional<std::string> ProtectedStorage::Get(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

void ProtectedStorage::Set(const std::string& key, const std::string& value) {
    auto next = entries_;
    next[key] = value;
    // Write throws on failure, so entries_ must change only after it returns.
    Write(next);
    entries_ = std::move(next);
}

void ProtectedStorage::Delete(const std::string& key) {
    // Deleting an absent key touches no file.
    if (!Has(key)) return;
    auto next = entries_;
    next.erase(key);
    Write(next);
    entries_ = std::move(next);
}

void ProtectedStorage::Write(const std::map<std::string, std::string>& entries) const {
    std::error_code ec;
    fs::path folder = file_.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        // Only a folder created here is narrowed to its owner; an existing one keeps its
        // permissions.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    fs::path temp = file_;
    // The temporary file sits in the same folder, since a rename replaces a file atomically only
    // within one filesystem.
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) Fail("cannot create", temp);
    ::fchmod(fd, S_IRUSR | S_IWUSR);  // an older temporary file may have wider permissions
    std::string text = Serialise(entries);
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            // A signal interrupted the call before any byte was written, so the same range is
            // tried again.
            if (errno == EINTR) continue;
            ::close(fd);
            Fail("cannot write", temp);
        }
        // A write may accept fewer bytes than asked, so the loop goes on from the first unwritten
        // one.
        data += n;
        left -= static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (::fsync(fd) != 0) {
        ::close(fd);
        Fail("cannot sync", temp);
    }
    ::close(fd);
    if (::rename(temp.c_str(), file_.c_str()) != 0) Fail("cannot replace", file_);
    SyncFolder(folder);
}

}  // namespace Engine
