#pragma once
// Protected storage for secrets, keyed like the settings store. On a phone this is the
// operating system's key store; here it is one file in the application data folder that
// only its owner may read or write. Every change rewrites the file atomically (a new file
// is written, synced and renamed over the old one), so a crash leaves either the old or the
// new contents, never a mix.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace Engine {

class ProtectedStorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ProtectedStorage {
public:
    using ProblemSink = std::function<void(const std::string&)>;

    // Opens the file (a missing file is an empty store). A file that cannot be read as this
    // store is renamed to "<file>.corrupt.<n>" (the first number not taken, so earlier copies
    // stay), reported to the sink and treated as empty.
    explicit ProtectedStorage(std::filesystem::path file, ProblemSink onProblem = {});

    bool Has(const std::string& key) const;
    std::optional<std::string> Get(const std::string& key) const;
    // Both write the file before returning; they fail with ProtectedStorageError (leaving
    // the stored contents unchanged) when it cannot be written.
    void Set(const std::string& key, const std::string& value);
    void Delete(const std::string& key);

    const std::filesystem::path& File() const { return file_; }

private:
    void Load();
    void Write(const std::map<std::string, std::string>& entries) const;

    std::filesystem::path file_;
    ProblemSink onProblem_;
    std::map<std::string, std::string> entries_;
};

}  // namespace Engine
