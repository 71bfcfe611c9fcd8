/*
 * Checks how the account record is loaded, saved, moved, cleared and set aside, using a plain
 * settings store and a protected one. The server mode selects the key, and a record has to be
 * loaded before it can be read or changed. To prove that something was really stored, the tests
 * call Reopen(), make a new service and load again. Several of them also search the log, and some
 * the settings file, for pass keys that must not appear there.
 */
#include <fstream>
#include <sstream>

#include "game/meta/AccInfoLoadService.h"
#include "game/meta/MetaFixture.h"

namespace {
using Start::AccInfoLoadService;
using Start::AccountFields;

// Binary mode keeps the bytes as they are on disk, so a search for a pass key is made in the real
// content.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shape of an account reply: only these four fields are read.
struct AccountCreated {
    std::string guid = "guid-1", passKey = "PASS-1", lastServerID = "s1", countryCode = "KR";
    int extra = 7;
};

class AccInfoStore : public MetaFixture {
protected:
    std::unique_ptr<AccInfoLoadService> store;
    void SetUp() override {
        MetaFixture::SetUp();
        MakeStore("qa");
    }
    // Replaces the service with one that has a mode but no loaded record. It is bound to the
    // stores that exist now, which is why each Reopen() in these tests is followed by a new
    // service.
    void MakeStore(const std::string& mode) {
        store = std::make_unique<AccInfoLoadService>(*settings, *secrets);
        store->SetServerMode(mode);
    }
};

// Separates two states: before loading there is no record object at all and changes are ignored,
// after loading there is one that is empty and invalid.
TEST_F(AccInfoStore, NewDeviceHasAnEmptyInvalidRecord) {
    EXPECT_FALSE(store->HasAccInfoSaved());
    EXPECT_EQ(nullptr, store->GetAccInfo());
    store->SetAccInfoAndSave(AccountCreated{});  // nothing loaded: nothing happens
    store->SetLastServerID("s9");
    EXPECT_FALSE(store->HasAccInfoSaved());
    store->LoadAccInfo();
    ASSERT_NE(nullptr, store->GetAccInfo());
    EXPECT_FALSE(store->GetAccInfo()->IsValid());
    EXPECT_TRUE(store->GetAccInfo()->AccInsts.empty());
    EXPECT_FALSE(store->HasAccInfoSaved());  // loading stores nothing
}

TEST_F(AccInfoStore, SavedRecordLivesInProtectedStoragePerServerMode) {
    store->LoadAccInfo();
    store->SetAccInfoAndSave(AccountCreated{});
    EXPECT_EQ("zr13.accinfo.qa", store->Key());
    EXPECT_TRUE(secrets->Has("zr13.accinfo.qa"));
    EXPECT_FALSE(settings->HasKey("zr13.accinfo.qa"));

    MakeStore("live");
    EXPECT_FALSE(store->HasAccInfoSaved());
    store->LoadAccInfo();
    // The empty third field is the last server, which is why this mode later reports no valid last
    // server.
    store->SetAccInfoAndSave(AccountFields{"guid-2", "PASS-2", "", "US"});

    Reopen();
    MakeStore("qa");
    store->LoadAccInfo();
    EXPECT_EQ("guid-1", store->GetAccInfo()->Guid);
    EXPECT_EQ("PASS-1", store->GetAccInfo()->PassKey);
    EXPECT_EQ("s1", store->GetAccInfo()->LastServerID);
    EXPECT_EQ("KR", store->GetAccInfo()->CountryCode);
    // Setting the server also saves it: the "s2" is read back further down by a new service, with
    // no other save in between.
    store->SetLastServerID("s2");
    MakeStore("live");
    store->LoadAccInfo();
    EXPECT_EQ("guid-2", store->GetAccInfo()->Guid);
    EXPECT_FALSE(store->GetAccInfo()->IsLastServerValid());  // untouched by the other mode
    MakeStore("qa");
    store->LoadAccInfo();
    EXPECT_EQ("s2", store->GetAccInfo()->LastServerID);

    // The pass keys reach neither the plain settings file nor the log.
    settings->Save();
    for (const char* key : {"PASS-1", "PASS-2"}) {
        // The settings were saved just before, so the file holds their current state when it is
        // searched. npos means the key was not found.
        EXPECT_EQ(std::string::npos, FileText(folder / "settings.db").find(key));
        EXPECT_FALSE(LogMentions(key));
    }
}

// Follows an account record from the plain settings into the protected store, then through a
// change and a reload, to see that its older AccInsts list is not lost on the way.
TEST_F(AccInfoStore, PlainRecordIsMovedToProtectedStorageWithItsOlderList) {
    const std::string plain =
        R"({"AccInsts":[{"Guid":"old","AccKey":"OLDKEY","LocalNick":"n","createDate":12.0}],)"
        R"("Guid":"g","PassKey":"PLAINPASS","LastServerID":"s1","CountryCode":"TH"})";
    settings->SetString("zr13.accinfo.qa", plain);
    settings->SetString("zr13.accinfo.live", "untouched");
    settings->Save();

    // A record that still lies in the plain settings already counts as saved, before any load has
    // moved it.
    EXPECT_TRUE(store->HasAccInfoSaved());
    store->LoadAccInfo();
    EXPECT_EQ("PLAINPASS", store->GetAccInfo()->PassKey);
    EXPECT_FALSE(settings->HasKey("zr13.accinfo.qa"));
    // Loading moves the text unchanged; it is not written anew from the parsed fields.
    EXPECT_EQ(plain, secrets->Get("zr13.accinfo.qa"));
    EXPECT_EQ("untouched", settings->GetString("zr13.accinfo.live"));  // only the current mode moves
    EXPECT_FALSE(LogMentions("PLAINPASS"));

    Reopen();
    MakeStore("qa");
    EXPECT_TRUE(store->HasAccInfoSaved());
    store->LoadAccInfo();
    // This rewrites the whole record from memory, so the older list survives only if it was parsed
    // and is written back too.
    store->SetLastServerID("s5");
    ASSERT_EQ(1u, store->GetAccInfo()->AccInsts.size());
    Reopen();
    MakeStore("qa");
    store->LoadAccInfo();
    EXPECT_EQ("s5", store->GetAccInfo()->LastServerID);
    ASSERT_EQ(1u, store->GetAccInfo()->AccInsts.size());
    EXPECT_EQ("OLDKEY", store->GetAccInfo()->AccInsts[0].AccKey);
    settings->Save();
    EXPECT_EQ(std::string::npos, FileText(folder / "settings.db").find("PLAINPASS"));
}

TEST_F(AccInfoStore, ClearRemovesTheRecordWhereverItIs) {
    store->LoadAccInfo();
    store->SetAccInfoAndSave(AccountCreated{});
    // Now both stores hold something under the key. Clearing only the protected one would let the
    // plain copy count as a saved account again.
    settings->SetString("zr13.accinfo.qa", "{}");  // a stray plain copy
    settings->Save();
    store->ClearAccInfo();
    EXPECT_FALSE(store->HasAccInfoSaved());
    // After clearing there is an empty record, not the null of a service that has loaded nothing.
    ASSERT_NE(nullptr, store->GetAccInfo());
    EXPECT_FALSE(store->GetAccInfo()->IsValid());
    Reopen();
    MakeStore("qa");
    EXPECT_FALSE(store->HasAccInfoSaved());
}

// A damaged record is never lost: each one is kept under a numbered key of its own in the
// protected storage, reported, and the store then holds no account, so the start-up takes the
// road of a device without one.
TEST_F(AccInfoStore, UnreadableRecordsAreKeptAsideEachUnderItsOwnNumberAndReported) {
    std::vector<std::string> problems;
    // The third argument receives the text of each problem; they are collected to check that one
    // damaged record gives one report.
    store = std::make_unique<AccInfoLoadService>(*settings, *secrets, [&](const std::string& p) { problems.push_back(p); });
    store->SetServerMode("qa");
    // JSON cut off inside the pass key, so it cannot be parsed. HALF stands for secret content
    // that must not turn up in the log.
    const std::string first = R"({"Guid":"g","PassKey":"HALF)";
    secrets->Set("zr13.accinfo.qa", first);
    ASSERT_TRUE(store->HasAccInfoSaved());
    store->LoadAccInfo();
    EXPECT_FALSE(store->GetAccInfo()->IsValid());
    // The damaged text has left the normal key, so the next start finds no account instead of the
    // same bad record.
    EXPECT_FALSE(store->HasAccInfoSaved());
    EXPECT_EQ(first, secrets->Get("zr13.accinfo-damaged.qa.1"));
    ASSERT_EQ(1u, problems.size());
    EXPECT_EQ(problems[0], "AccInfoLoadService: the account record stored under zr13.accinfo.qa is not readable; it was "
                          "kept as zr13.accinfo-damaged.qa.1 and the start-up goes on as on a device without an account");
    EXPECT_TRUE(LogMentions("zr13.accinfo-damaged.qa.1"));
    EXPECT_FALSE(LogMentions("HALF"));

    // A new account is made and saved; then its record is damaged too: both copies stay.
    store->SetAccInfoAndSave(AccountCreated{});
    // Not JSON at all, yet with a pass key in it, to show that the report does not quote the
    // content. The space after \x02 ends the hex escape.
    const std::string second = "\x01\x02 not json PASS-1";
    secrets->Set("zr13.accinfo.qa", second);
    Reopen();
    store = std::make_unique<AccInfoLoadService>(*settings, *secrets, [&](const std::string& p) { problems.push_back(p); });
    store->SetServerMode("qa");
    store->LoadAccInfo();
    EXPECT_EQ(first, secrets->Get("zr13.accinfo-damaged.qa.1"));
    // Number 1 is taken, so the second copy gets 2 and the first is not overwritten.
    EXPECT_EQ(second, secrets->Get("zr13.accinfo-damaged.qa.2"));
    EXPECT_EQ(2u, problems.size());
    EXPECT_FALSE(LogMentions("PASS-1"));

    // A plain value that is no record is kept aside in the protected storage as well.
    store->SetServerMode("live");
    settings->SetInt("zr13.accinfo.live", 3);
    store->LoadAccInfo();
    EXPECT_FALSE(store->GetAccInfo()->IsValid());
    EXPECT_FALSE(settings->HasKey("zr13.accinfo.live"));
    EXPECT_FALSE(store->HasAccInfoSaved());
    // Numbers are counted per mode: two copies exist for qa, and live still begins at 1.
    EXPECT_TRUE(secrets->Has("zr13.accinfo-damaged.live.1"));
    EXPECT_EQ(3u, problems.size());
}

}  // namespace
