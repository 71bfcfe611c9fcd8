/*
 * Checks that the settings store, the protected store, whole-file replacement and packed-file
 * reads keep or refuse data as they should across reopening, damage, a held lock and a killed
 * writer. Most tests share a fixture with a fresh folder per test, and many close a store by
 * ending a block, so that what is checked next comes from disk. Damage is made by writing raw
 * bytes to a store's path before it opens; the store then reports through a callback, and the test
 * compares the message with the numbered copy left on disk.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sqlite3.h>
#include <unistd.h>

#include "platform/engine/AppFiles.h"
#include "platform/engine/ProtectedStorage.h"
#include "platform/engine/SettingsStore.h"

namespace {
namespace fs = std::filesystem;
using Engine::ProtectedStorage;
using Engine::SettingsStore;

class StoreFolder : public ::testing::Test {
protected:
    fs::path folder;
    void SetUp() override {
        // The process id keeps runs in parallel apart, and the test name does so for tests inside
        // one run.
        folder = fs::path(testing::TempDir()) / ("zr_stores_" + std::to_string(::getpid()) + "_" +
                                                 testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that died before TearDown may have left a folder of the
        // same name.
        fs::remove_all(folder);
        Engine::AppDataFolder::Ensure(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path Settings() const { return folder / "settings.db"; }
    fs::path Secrets() const { return folder / "protected.keys"; }
    // Binary mode and the buffer copy keep every byte, NULs included. A file that cannot be opened
    // reads as an empty string.
    static std::string ReadAll(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(StoreFolder, SettingsAreTypedAndKeptOnlyOnceSaved) {
    {
        SettingsStore store(Settings());
        store.SetInt("zr.bgm.on", 1);
        store.SetFloat("zr.bgm.volume", 0.25f);
        store.SetString("serverMode", "qa");
        // The explicit length keeps the NUL: 4 + 1 + 3 = 8 bytes, where a plain literal would stop
        // after "with". The key has spaces and a multi-byte UTF-8 character.
        store.SetString("odd key \xED\x95\x9C", std::string("with\0nul", 8));
        store.Save();
        store.SetInt("unsaved", 5);  // pending only...
        EXPECT_EQ(5, store.GetInt("unsaved"));
    }  // ...until the store closes, which saves
    {
        SettingsStore store(Settings());
        EXPECT_EQ(1, store.GetInt("zr.bgm.on"));
        EXPECT_FLOAT_EQ(0.25f, store.GetFloat("zr.bgm.volume"));
        EXPECT_EQ("qa", store.GetString("serverMode"));
        EXPECT_EQ(std::string("with\0nul", 8), store.GetString("odd key \xED\x95\x9C"));
        EXPECT_EQ(5, store.GetInt("unsaved"));
        // Another type than stored gives the fallback.
        EXPECT_EQ(-1, store.GetInt("serverMode", -1));
        EXPECT_EQ("none", store.GetString("zr.bgm.on", "none"));
        EXPECT_FALSE(store.HasKey("missing"));
        EXPECT_FALSE(store.WasReset());

        // The deletion of one key is saved by itself; DeleteAll and the SetInt after it then share
        // one save. Their order counts: "after" must outlive the wipe that came before it.
        store.DeleteKey("serverMode");
        store.Save();
        store.DeleteAll();
        store.SetInt("after", 2);
        store.Save();
    }
    SettingsStore store(Settings());
    EXPECT_FALSE(store.HasKey("zr.bgm.on"));
    EXPECT_FALSE(store.HasKey("serverMode"));
    EXPECT_EQ(2, store.GetInt("after"));
}

TEST_F(StoreFolder, CorruptSettingsFileIsReportedAndReplacedLeavingSecretsAlone) {
    {
        ProtectedStorage secrets(Secrets());
        secrets.Set("zr13.accinfo.qa", R"({"Guid":"g","PassKey":"k"})");
    }
    // Taken after the block above has closed the protected store, so these are the bytes it left
    // on disk.
    std::string secretsBefore = ReadAll(Secrets());
    // The text does not start with SQLite's file header, so it cannot open as a database. The
    // stream is a temporary: it is flushed and closed at the semicolon, before the store opens the
    // path.
    std::ofstream(Settings(), std::ios::binary) << std::string(4096, '\x5A') << "not a database";

    std::vector<std::string> problems;
    SettingsStore store(Settings(), [&](const std::string& p) { problems.push_back(p); });
    EXPECT_TRUE(store.WasReset());
    ASSERT_EQ(1u, problems.size());
    EXPECT_NE(std::string::npos, problems[0].find("settings.db"));
    EXPECT_NE(std::string::npos, problems[0].find("it was moved to " + (folder / "settings.db.corrupt.1").string()))
        << problems[0];
    EXPECT_TRUE(fs::exists(folder / "settings.db.corrupt.1"));
    store.SetInt("language", 10);
    store.Save();
    // A second, temporary store reads the value while the first is still open, so it sees what
    // Save committed and not what the first holds in memory.
    EXPECT_EQ(10, SettingsStore(folder / "settings.db").GetInt("language"));  // usable again

    // The raw bytes are compared before the protected store is opened again, so that open cannot
    // affect the result.
    EXPECT_EQ(secretsBefore, ReadAll(Secrets()));
    EXPECT_EQ(R"({"Guid":"g","PassKey":"k"})", ProtectedStorage(Secrets()).Get("zr13.accinfo.qa"));
}

// A file whose lock another connection holds is busy, not damaged: the open waits, then fails
// with the reason and leaves the file and every setting in it as they were.
TEST_F(StoreFolder, ABusySettingsFileIsKeptAndItsOpenFailsWithTheReason) {
    {
        SettingsStore store(Settings());
        store.SetString("loopback.subject", "player-7");
        store.SetInt("language", 10);
        store.Save();
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(Settings().c_str(), &holder));
    // EXCLUSIVE takes the lock at once; a plain BEGIN would lock nothing until its first read or
    // write.
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(holder, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr));

    std::vector<std::string> problems;
    // Stays empty if the open does not throw, and then both searches below fail.
    std::string failure;
    try {
        SettingsStore store(Settings(), [&](const std::string& p) { problems.push_back(p); });
    } catch (const Engine::SettingsStoreError& e) {
        failure = e.what();
    }
    EXPECT_NE(std::string::npos, failure.find("database is locked")) << failure;
    EXPECT_NE(std::string::npos, failure.find("the file is left as it is")) << failure;
    // A busy file is told by the exception alone: the callback hears nothing and no copy is set
    // aside.
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(fs::exists(folder / "settings.db.corrupt.1"));

    // The lock has to go before the next open, or that one would fail in the same way.
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr));
    sqlite3_close(holder);
    SettingsStore store(Settings());
    EXPECT_FALSE(store.WasReset());
    EXPECT_EQ("player-7", store.GetString("loopback.subject"));
    EXPECT_EQ(10, store.GetInt("language"));
}

TEST_F(StoreFolder, ProtectedStorageIsOwnerOnlyAndSurvivesReopen) {
    {
        ProtectedStorage secrets(Secrets());
        EXPECT_FALSE(secrets.Has("a"));
        // The line breaks and spaces belong to the value and must not be taken for the file's own
        // layout. After the five calls only "a" is left, with its second value.
        secrets.Set("a", "one\ntwo 3 4\n");
        secrets.Set("b", "");
        secrets.Set("a", "replaced\n");
        secrets.Delete("b");
        secrets.Delete("never there");
    }
    struct stat st {};
    ASSERT_EQ(0, ::stat(Secrets().c_str(), &st));
    // The mask drops the file type bits; 0600 is read and write for the owner and nothing for
    // others.
    EXPECT_EQ(0600u, st.st_mode & 0777u);
    EXPECT_FALSE(fs::exists(folder / "protected.keys.tmp"));

    ProtectedStorage reopened(Secrets());
    EXPECT_EQ("replaced\n", reopened.Get("a"));
    EXPECT_FALSE(reopened.Has("b"));

    // Widened permissions are tightened on the next open.
    fs::permissions(Secrets(), fs::perms::all, fs::perm_options::replace);
    ProtectedStorage again(Secrets());
    ASSERT_EQ(0, ::stat(Secrets().c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777u);
}

TEST_F(StoreFolder, DamagedProtectedFileIsSetAsideAndReported) {
    // The damages are a file without the header line, one that ends three bytes after its "5 3"
    // line, and one whose number is above 2^64 - 1 and so fits no 64-bit integer.
    const std::string damages[] = {std::string("garbage"), std::string("ZR-PROTECTED 1\n5 3\nabc"),
                                   std::string("ZR-PROTECTED 1\n99999999999999999999 1\nx")};
    int n = 0;
    for (const std::string& damaged : damages) {
        std::ofstream(Secrets(), std::ios::binary) << damaged;
        std::vector<std::string> problems;
        ProtectedStorage secrets(Secrets(), [&](const std::string& p) { problems.push_back(p); });
        // Counted before the name is built, since the copies are numbered from 1.
        ++n;
        const fs::path aside = folder / ("protected.keys.corrupt." + std::to_string(n));
        ASSERT_EQ(1u, problems.size()) << damaged;
        EXPECT_NE(std::string::npos, problems[0].find("it was moved to " + aside.string())) << problems[0];
        EXPECT_FALSE(secrets.Has("abc"));
        EXPECT_EQ(damaged, ReadAll(aside));
    }
    // A later damage never replaces an earlier copy: each one is kept.
    for (int i = 0; i < n; ++i) EXPECT_EQ(damages[i], ReadAll(folder / ("protected.keys.corrupt." + std::to_string(i + 1))));
}

TEST_F(StoreFolder, DamagedSettingsFilesAreKeptEachUnderItsOwnNumber) {
    for (int i = 1; i <= 2; ++i) {
        // The first byte marks the round: i = 1 writes "B" and i = 2 writes "C", which tells the
        // two copies apart below.
        std::ofstream(Settings(), std::ios::binary) << std::string(4096, static_cast<char>('A' + i)) << "not a database";
        SettingsStore store(Settings());
        EXPECT_TRUE(store.WasReset());
    }
    EXPECT_EQ(ReadAll(folder / "settings.db.corrupt.1").substr(0, 1), "B");
    EXPECT_EQ(ReadAll(folder / "settings.db.corrupt.2").substr(0, 1), "C");
}

// A child process writes both stores in a loop and is killed at a random moment; both must
// then open with a complete state: what was saved before the loop, and one whole pair.
TEST_F(StoreFolder, KilledWriterLeavesBothStoresIntact) {
    {
        // Written once, before the first fork, so these values must outlive all three kills. The
        // block also closes the connection, as an SQLite connection must not be carried over a
        // fork.
        SettingsStore settings(Settings());
        settings.SetString("before", "kept");
        settings.Save();
        ProtectedStorage(Secrets()).Set("before", "kept");
    }
    // The sleeps after the report are 30, 100 and 170 ms. The files stay between rounds, so each
    // later child opens what a killed one left.
    for (int round = 0; round < 3; ++round) {
        // The child reports its first whole pair through the pipe: the kill comes after it, at a
        // moment that differs per round, however slow the machine is to start the child.
        int written[2];
        ASSERT_EQ(::pipe(written), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(written[0]);
            // The child opens its own stores after the fork. Its loop has no exit, so it does not
            // run on into the parent's checks.
            SettingsStore settings(Settings());
            ProtectedStorage secrets(Secrets());
            // At 20000 bytes the value is larger than one database page, so a write cut short
            // would show.
            std::string big(20000, 'v');
            for (int i = 0;; ++i) {
                std::string n = std::to_string(i);
                settings.SetString("counter", n);
                settings.SetString("counter.copy", n + big);
                settings.Save();
                // Unlike the two settings, each Set stands alone: a kill between them can leave
                // the protected counter one step ahead of its copy, so the checks below do not
                // compare the two.
                secrets.Set("counter", n);
                secrets.Set("counter.copy", n + big);
                if (i == 0) {
                    [[maybe_unused]] const auto sent = ::write(written[1], "w", 1);
                    ::close(written[1]);
                }
            }
        }
        ::close(written[1]);
        // The parent has closed its own write end, so a child that dies early ends the wait with a
        // hang-up instead of using up the minute.
        pollfd ready{written[0], POLLIN, 0};
        const bool started = ::poll(&ready, 1, 60000) == 1;
        ::close(written[0]);
        // FAIL returns from the test, so the child is killed and reaped first.
        if (!started) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            FAIL() << "the writer wrote nothing within a minute";
        }
        ::usleep(30000 + round * 70000);
        ::kill(child, SIGKILL);
        // Waiting for the child's end matters beyond the status: its file locks are gone once it
        // is reaped, and only then are the stores opened.
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that exited by itself would not have tested a kill.
        ASSERT_TRUE(WIFSIGNALED(status));

        std::vector<std::string> problems;
        auto sink = [&](const std::string& p) { problems.push_back(p); };
        SettingsStore settings(Settings(), sink);
        ProtectedStorage secrets(Secrets(), sink);
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_EQ("kept", settings.GetString("before"));
        EXPECT_EQ("kept", secrets.Get("before"));
        // One transaction holds both settings values: they always match.
        std::string n = settings.GetString("counter");
        EXPECT_FALSE(n.empty());
        EXPECT_EQ(n + std::string(20000, 'v'), settings.GetString("counter.copy"));
        // Each secret is written whole: a value is one that was written, never a fragment.
        auto copy = secrets.Get("counter.copy");
        if (copy) {
            ASSERT_GT(copy->size(), 20000u);
            // For i = 12 the value has 20002 bytes: the first two must be digits and the rest the
            // filler. The size check above keeps the subtraction from wrapping.
            std::string number = copy->substr(0, copy->size() - 20000);
            EXPECT_EQ(std::string::npos, number.find_first_not_of("0123456789")) << number;
            EXPECT_EQ(std::string(20000, 'v'), copy->substr(number.size()));
        }
    }
}

TEST_F(StoreFolder, FileWritesReplaceWholeOrNotAtAll) {
    const fs::path file = folder / "data.cli";
    auto read = [&] {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    ASSERT_TRUE(Engine::AppDataFolder::WriteFileReplacing(file, "first"));
    ASSERT_TRUE(Engine::AppDataFolder::WriteFileReplacing(file, "second, longer"));
    EXPECT_EQ(read(), "second, longer");
    // A file whose folder is gone cannot be written: false, and nothing half-written is left.
    EXPECT_FALSE(Engine::AppDataFolder::WriteFileReplacing(folder / "missing" / "data.txt", "x"));
    // The failed write must not create the parent folder either.
    EXPECT_FALSE(fs::exists(folder / "missing"));
    // A name taken by a folder cannot be replaced: the folder stays, no temporary file is left.
    fs::create_directories(folder / "taken");
    EXPECT_FALSE(Engine::AppDataFolder::WriteFileReplacing(folder / "taken", "x"));
    EXPECT_TRUE(fs::is_directory(folder / "taken"));
    EXPECT_FALSE(fs::exists(folder / "taken.part"));
}

TEST(PackedFiles, ReadsInsideItsRootOnly) {
    Engine::PackedFiles packed(std::string(ZR_FIXTURES_DIR) + "/config/app");
    EXPECT_TRUE(packed.Exists("config/default.json"));
    EXPECT_TRUE(packed.ReadText("buildinfo.json")->find("qatest") != std::string::npos);
    EXPECT_FALSE(packed.ReadText("config/missing.json"));
    EXPECT_FALSE(packed.Exists("config"));  // a folder is not a file
    // The first two paths lead back to the buildinfo.json read above, so false here means the path
    // was refused and not that the file is absent.
    for (const char* escape : {"../app/buildinfo.json", "config/../../app/buildinfo.json", "/etc/passwd", ""}) {
        EXPECT_FALSE(packed.Exists(escape)) << escape;
        EXPECT_FALSE(packed.ReadText(escape)) << escape;
    }
}

}  // namespace
