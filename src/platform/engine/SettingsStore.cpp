/*
 * Keeps settings in memory as typed values and mirrors them to one SQLite table. Construction
 * opens the file, checks it and loads the rows of known types; the getters then read memory alone.
 * Setters and deletes change the map at once and mark what changed, and Save turns the marks into
 * one transaction, clearing them only after the commit. Destruction tries a last Save before
 * closing the connection. Opening sorts its failures into damage, where the file is set aside, and
 * the rest, where it is left alone.
 */
#include "platform/engine/SettingsStore.h"

#include "platform/engine/AppFiles.h"

#include <sqlite3.h>

#include <system_error>

namespace Engine {
namespace fs = std::filesystem;

namespace {

// Owns one prepared statement for a scope. Finalizing it before the connection closes matters:
// sqlite3_close refuses while statements are still open.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            throw SettingsStoreError(std::string("SettingsStore: ") + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

void RemoveIfPresent(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

}  // namespace

SettingsStore::SettingsStore(fs::path file, ProblemSink onProblem)
    : file_(std::move(file)), onProblem_(std::move(onProblem)) {
    Open();
}

SettingsStore::~SettingsStore() {
    try {
        Save();
    } catch (const SettingsStoreError&) {
        // Nothing more can be done while closing; the file keeps the last saved state.
    }
    if (db_) sqlite3_close(db_);
}

void SettingsStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw SettingsStoreError("SettingsStore: " + message);
    }
}

namespace {

// How long an open waits for another process's lock on the file before it gives up.
constexpr int kBusyTimeoutMs = 2000;

// SQLite's own word that the file is not a database or is damaged: the only open failures
// that set the file aside. Anything else (a lock held elsewhere, no permission, a full disk)
// says nothing of the file's content.
bool IsDamage(int code) {
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
    // 779 & 0xff gives 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

SettingsStore::OpenResult SettingsStore::TryOpenExisting(std::string& why) {
    // SQLite reads the file lazily, so one that is not a database can open here and fail only at a
    // statement below.
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : "cannot open";
        const int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    try {
        // A rollback journal with full syncs: a transaction is either wholly in the file or
        // rolled back when the file is next opened.
        Exec("PRAGMA journal_mode=DELETE;");
        Exec("PRAGMA synchronous=FULL;");
        // Deleted values are overwritten, not left in free pages: earlier versions kept a
        // credential here that is moved out and deleted.
        Exec("PRAGMA secure_delete=ON;");
        // The value column has no declared type, so SQLite keeps each value in the type it was
        // bound with, which LoadAll goes by. Under an integer type 2.0 would come back as the
        // integer 2, and GetFloat would give its fallback.
        Exec("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;");
        Statement check(db_, "PRAGMA quick_check;");
        int rc = sqlite3_step(check.get());
        const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check.get(), 0) : nullptr;
        if (!verdict) {
            why = sqlite3_errmsg(db_);
            return IsDamage(sqlite3_extended_errcode(db_)) ? OpenResult::Damaged : OpenResult::Failed;
        }
        if (std::string(reinterpret_cast<const char*>(verdict)) != "ok") {
            why = reinterpret_cast<const char*>(verdict);
            return OpenResult::Damaged;
        }
        LoadAll();
    } catch (const SettingsStoreError& e) {
        why = e.what();
        return IsDamage(sqlite3_extended_errcode(db_)) ? OpenResult::Damaged : OpenResult::Failed;
    }
    return OpenResult::Opened;
}

void SettingsStore::Open() {
    std::error_code ec;
    if (!file_.parent_path().empty()) fs::create_directories(file_.parent_path(), ec);
    std::string why;
    const OpenResult result = TryOpenExisting(why);
    if (result == OpenResult::Opened) return;

    // SQLite may hand back a connection even when the open fails; it is closed before the file is
    // moved or the error thrown.
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    values_.clear();
    if (result == OpenResult::Failed) {
        // Busy, locked or not reachable is no word on the file's content: it stays as it is.
        throw SettingsStoreError("SettingsStore: cannot open " + file_.string() + " (" + why +
                                 "); the file is left as it is");
    }
    // Keep the damaged file for inspection and start an empty store in its place.
    const fs::path aside = AppDataFolder::FreeAsidePath(file_, ".corrupt");
    std::string done;
    if (fs::rename(file_, aside, ec); !ec) {
        done = "it was moved to " + aside.string();
    } else {
        RemoveIfPresent(file_);
        done = "it could not be moved aside (" + ec.message() + ") and was removed";
    }
    // SQLite finds a rollback journal by the database's name: one left from the damaged file could
    // be played back into the new empty one.
    fs::path journal = file_;
    journal += "-journal";
    RemoveIfPresent(journal);
    wasReset_ = true;
    if (onProblem_) {
        onProblem_("SettingsStore: " + file_.string() + " is not a readable settings store (" + why + "); " + done +
                   " and an empty store started");
    }
    if (TryOpenExisting(why) != OpenResult::Opened)
        throw SettingsStoreError("SettingsStore: cannot create " + file_.string() + ": " + why);
}

void SettingsStore::LoadAll() {
    Statement select(db_, "SELECT key, value FROM settings;");
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0)));
        switch (sqlite3_column_type(select.get(), 1)) {
        case SQLITE_INTEGER: values_[key] = static_cast<int64_t>(sqlite3_column_int64(select.get(), 1)); break;
        case SQLITE_FLOAT: values_[key] = sqlite3_column_double(select.get(), 1); break;
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
            // Built with the byte count, so text with a zero byte inside is kept whole.
            values_[key] = std::string(text, static_cast<size_t>(sqlite3_column_bytes(select.get(), 1)));
            break;
        }
        // Such a row stays in the file until its key is set or deleted, or a DeleteAll is saved;
        // HasKey does not see it.
        default: break;  // a value of no known type is not ours: leave it out
        }
    }
    // Tells the end of the rows from a read that broke off, which must not pass for a complete
    // load.
    if (rc != SQLITE_DONE) throw SettingsStoreError(std::string("SettingsStore: ") + sqlite3_errmsg(db_));
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int32_t SettingsStore::GetInt(std::string_view key, int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int64_t>(it->second)) return fallback;
    return static_cast<int32_t>(std::get<int64_t>(it->second));
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<double>(it->second)) return fallback;
    return static_cast<float>(std::get<double>(it->second));
}

std::string SettingsStore::GetString(std::string_view key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return fallback;
    return std::get<std::string>(it->second);
}

// Shared by the typed setters. The key is marked even when the value is unchanged, so the next
// Save writes it again.
void SettingsStore::Set(const std::string& key, Value value) {
    values_[key] = std::move(value);
    dirty_.insert(key);
}

void SettingsStore::SetInt(const std::string& key, int32_t value) { Set(key, static_cast<int64_t>(value)); }
void SettingsStore::SetFloat(const std::string& key, float value) { Set(key, static_cast<double>(value)); }
void SettingsStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void SettingsStore::DeleteKey(const std::string& key) {
    // A marked key that is absent from values_ is how Save knows to delete the row.
    values_.erase(key);
    dirty_.insert(key);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    // Marks made so far are covered by emptying the table; only those made after this call still
    // count.
    dirty_.clear();
    clearAll_ = true;
}

void SettingsStore::Save() {
    if (!db_ || (dirty_.empty() && !clearAll_)) return;
    // Takes the write lock at the start, so waiting for another process happens here, before any
    // change. A failure throws with no transaction to roll back.
    Exec("BEGIN IMMEDIATE;");
    try {
        // Goes before the marked keys: after DeleteAll and then SetInt("a", 1), the table is
        // emptied first and a = 1 is written into it.
        if (clearAll_) Exec("DELETE FROM settings;");
        Statement upsert(db_, "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                              "ON CONFLICT(key) DO UPDATE SET value = excluded.value;");
        Statement remove(db_, "DELETE FROM settings WHERE key = ?1;");
        for (const auto& key : dirty_) {
            auto it = values_.find(key);
            sqlite3_stmt* stmt = it == values_.end() ? remove.get() : upsert.get();
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (it != values_.end()) {
                const Value& v = it->second;
                if (auto i = std::get_if<int64_t>(&v)) sqlite3_bind_int64(stmt, 2, *i);
                else if (auto d = std::get_if<double>(&v)) sqlite3_bind_double(stmt, 2, *d);
                else {
                    const auto& s = std::get<std::string>(v);
                    sqlite3_bind_text(stmt, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
                }
            }
            if (sqlite3_step(stmt) != SQLITE_DONE) {
                throw SettingsStoreError(std::string("SettingsStore: ") + sqlite3_errmsg(db_));
            }
        }
        Exec("COMMIT;");
    } catch (...) {
        // Called directly and not through Exec, so a failing rollback cannot replace the exception
        // being passed on.
        sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
        throw;
    }
    // Reached only after the commit: a failed Save keeps its marks for the next try.
    dirty_.clear();
    clearAll_ = false;
}

}  // namespace Engine
