#pragma once
// The key-value settings store: typed values (integer, float, text) under text keys, kept in
// a SQLite file. Changes are held in memory until Save(), which writes them all in one
// transaction, so a crash or a kill mid-write leaves the file as it was after the last
// completed Save().
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace Engine {

class SettingsStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SettingsStore {
public:
    // Receives a description of a problem the store dealt with on its own (a corrupt file
    // that was set aside and replaced by an empty one).
    using ProblemSink = std::function<void(const std::string&)>;

    // Opens (or creates) the store file. A file that SQLite finds damaged or not a database is
    // renamed to "<file>.corrupt.<n>" (earlier copies stay), reported to the sink and replaced by
    // an empty store. Any other failure to open (another process holding the file's lock past a
    // few seconds, no access) throws SettingsStoreError and leaves the file as it is.
    explicit SettingsStore(std::filesystem::path file, ProblemSink onProblem = {});
    ~SettingsStore();  // saves what is pending
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The readers take the key as a view: a lookup made every frame copies nothing.
    bool HasKey(std::string_view key) const;
    // A missing key, or one holding a value of another type, gives the fallback.
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, const std::string& fallback = {}) const;

    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes every pending change in one transaction. Fails with SettingsStoreError (and
    // keeps the changes pending) when the file cannot be written.
    void Save();

    // True when opening found a corrupt file and started over.
    bool WasReset() const { return wasReset_; }
    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<int64_t, double, std::string>;
    enum class OpenResult { Opened, Damaged, Failed };
    void Open();
    OpenResult TryOpenExisting(std::string& why);
    void LoadAll();
    void Exec(const char* sql);
    void Set(const std::string& key, Value value);

    std::filesystem::path file_;
    ProblemSink onProblem_;
    sqlite3* db_ = nullptr;
    bool wasReset_ = false;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string> dirty_;    // keys set or deleted since the last Save
    bool clearAll_ = false;          // DeleteAll since the last Save
};

}  // namespace Engine
