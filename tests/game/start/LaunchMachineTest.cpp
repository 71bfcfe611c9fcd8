// The launch-state machine from boot to the title, then join and login, over in-process
// fakes: the state sequences, the consent popups, the downloads, the failure roads.
#include "StartFakes.h"
#include "game/base/gamedata/Bundle.h"

#include "game/backend/gamelog/AdjustLog.h"
#include "game/backend/gamelog/GameLogRecords.h"
#include "game/backend/gamelog/GameLogValues.h"
#include "game/backend/gamelog/SDKHelper.h"
#include "game/backend/support/LiveOps.h"
#include "game/start/SocialUsers.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace starttest;
using Start::LaunchState;

// Answers every pending call and download with a good reply, playing the scenes' part and
// the popups' buttons, and records each launch state the machine passes through.
struct Boot {
    Rig& rig;
    // Seeded with Init because Record only appends a state that differs from the last one, and the
    // first sample is taken after a frame has already run.
    std::vector<LaunchState> seq{LaunchState::Init};
    // The reply to "account/access" carries these, and so does the one to "player/create" unless
    // the list is empty; then created is sent instead.
    json players = json::array({{{"guid", "p1"}, {"accKey", "k1"}, {"serverID", "s1"}, {"gaUID", ""}}});
    // The account's players after "player/create" when the account had none.
    json created = json::array({{{"guid", "pNew"}, {"accKey", "kNew"}, {"serverID", "s1"}, {"gaUID", ""}}});
    // Set to false when a test wants to inspect or press the popups itself.
    bool pressPopups = true;
    // Set to false to leave the location query open, which holds a new device in PendLocationInfo.
    bool answerLocation = true;

    // One step of the whole launch: the scenes' part, a tap if the title is ready for it, the
    // systems, then the answers. The state is recorded twice because an answer can move the
    // machine without a frame, as finished package loads do when they lead from PendLoadB to
    // InTitle.
    void Frame() {
        rig.PlayScenes();
        // The tap waits for AccountReady, so a run to WorldReady passes the title by itself, while
        // a run that stops at InTitle has not tapped yet.
        if (rig.State() == LaunchState::InTitle && rig.Join() == Start::JoinState::AccountReady) rig.TapTitle();
        rig.Frame();
        Record();
        AnswerAll();
        Record();
    }
    // Samples the state and drops repeats. If the machine passes two states between two samples,
    // only the later one is seen.
    void Record() {
        if (seq.back() != rig.State()) seq.push_back(rig.State());
    }
    // Serves calls until none is left, so a call sent while another is being answered is served in
    // the same pass. A command without a reply here throws, which makes an unexpected request fail
    // the test instead of leaving the launch waiting.
    void AnswerAll() {
        while (!rig.server.pending.empty()) {
            // A copy, since answering takes the pending entry off the queue while the name is
            // still in use.
            const auto cmd = rig.server.pending.front().cmd;
            // Both files are reported as outdated, so a run driven by Boot fetches the client data
            // and the texts even if the device keeps copies.
            if (cmd == "meta/queryStatusV2") rig.AnswerStatus(false, false);
            else if (cmd == "account/create") rig.server.Answer(cmd, "OK", {{"account", Rig::Account("g1")}});
            else if (cmd == "account/access") rig.server.Answer(cmd, "OK", {{"account", Rig::Account("g1", players)}});
            else if (cmd == "player/create")
                rig.server.Answer(cmd, "OK", {{"account", Rig::Account("g1", players.empty() ? created : players)},
                                              {"newServerID", "s1"}});
            else if (cmd == "player/login")
                rig.server.Answer(cmd, "OK", {{"loginRes", {{"meta", {{"guid", "p1"}, {"sesKey", "ses"}, {"seqNo", 4}, {"serverID", "s1"}}},
                                                            {"user", {{"gameUserID", "77"}, {"nickname", "Ann"}}},
                                                            {"units", nlohmann::json::array()}}}});
            else throw std::runtime_error("unexpected " + cmd);
        }
        while (!rig.downloads.gets.empty()) {
            // The address decides the content: the client data gets an empty table, and any other
            // file gets the texts. Both go out compressed, as the game data step expects them.
            const bool cli = rig.downloads.gets.front().first.find("data.cli") != std::string::npos;
            rig.AnswerDownload(Zipped(cli ? std::string(R"({"T":[]})") : kTexts));
        }
        rig.assets.FinishLoads();
        if (answerLocation && rig.downloads.location) {
            auto answer = std::move(rig.downloads.location);
            // A moved-from callback need not be empty, so the slot is cleared by hand. This comes
            // before the call, so that a query started by the answer would not be wiped.
            rig.downloads.location = nullptr;
            answer(true, country);
        }
        // Presses the first button of each new popup once. The index and the size are read again
        // on every round, so a popup opened by a press is handled too. Popups named "message"
        // carry the server failures and are left for the test to see.
        if (pressPopups)
            for (; pressed < rig.popup.shown.size(); ++pressed)
                if (rig.popup.shown[pressed].name != "message") rig.popup.shown[pressed].actions.at(0)();
    }
    // Runs no frame if the target is already reached, and gives up after maxFrames so that a stuck
    // launch fails instead of hanging. The ASSERT leaves only this function; the calling test goes
    // on after the failure.
    void Until(LaunchState target, int maxFrames = 80) {
        for (int i = 0; i < maxFrames && rig.State() != target; ++i) Frame();
        ASSERT_EQ(rig.State(), target);
    }
    // The country in the location answer. No value means that the query succeeded without naming a
    // country, which is not the same as a failed query.
    std::optional<std::string> country = std::string("KR");
    // Index of the first popup not handled yet; it only grows, so no button is pressed twice.
    std::size_t pressed = 0;
};

TEST(LaunchMachine, StateSequencesWithAndWithoutAStoredAccount) {
    struct Case {
        const char* name;
        bool stored;
        std::optional<std::string> country;
        std::vector<LaunchState> seq;
        std::vector<std::string> popups;
        std::vector<std::string> sent;
    };
    using enum Start::LaunchState;
    // A stored account skips PendLocationInfo and PendPolicy, and has its standing checked in
    // QueryAccountStatus before the game data.
    const std::vector<LaunchState> withStored = {Init, PendLoadA, PendLaunch3SceneEnd, PendTitleAnimEnd,
                                                 PendServerStatus, QueryAccountStatus, PendGameData, PendDownloadAB,
                                                 PendLoadB, InTitle, Started, WorldReady};
    // Without an account the location and the consent come in, and QueryAccountStatus drops out,
    // as there is no account to ask about yet.
    const std::vector<LaunchState> fresh = {Init, PendLoadA, PendLocationInfo, PendLaunch3SceneEnd,
                                            PendTitleAnimEnd, PendServerStatus, PendPolicy, PendGameData,
                                            PendDownloadAB, PendLoadB, InTitle, Started, WorldReady};
    // The stored account sends "account/access" twice: once in QueryAccountStatus and once for the
    // join at the title. A new device creates its account first and needs the access only once.
    // The age popup comes before the consent popup for DE and for an unknown country, but not for
    // KR.
    const Case cases[] = {
        {"stored account", true, "KR", withStored, {},
         {"meta/queryStatusV2", "account/access", "account/access", "player/login"}},
        {"new device outside the consent countries", false, "KR", fresh,
         {"GDPR/AgreePopup"}, {"meta/queryStatusV2", "account/create", "account/access", "player/login"}},
        {"new device in Germany", false, "DE", fresh,
         {"GDPR/AgePopup", "GDPR/AgreePopup"}, {"meta/queryStatusV2", "account/create", "account/access", "player/login"}},
        {"answer without a country asks the age too", false, std::nullopt, fresh,
         {"GDPR/AgePopup", "GDPR/AgreePopup"}, {"meta/queryStatusV2", "account/create", "account/access", "player/login"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        if (c.stored) rig.accounts.Store("dev", "g1", "pk-g1", "s1", "KR");
        Boot boot{rig};
        boot.country = c.country;
        boot.Until(LaunchState::WorldReady);
        // The order is compared as a whole, so a state that is skipped, added or visited twice
        // fails here.
        EXPECT_EQ(boot.seq, c.seq);
        EXPECT_EQ(rig.popup.Names(), c.popups);
        EXPECT_EQ(rig.server.sent, c.sent);
        EXPECT_EQ(rig.Login(), Start::LoginState::LOGGED_IN);
        ASSERT_TRUE(rig.context.startLoginState().LoginRes);
        EXPECT_EQ(rig.context.startLoginState().LoginRes->user.nickname, "Ann");
        // Put together from the login reply's meta: guid "p1", sesKey "ses" and seqNo 4.
        EXPECT_EQ(rig.server.session, "p1/ses/4");
        EXPECT_EQ(rig.server.gdHash, "h1");
        EXPECT_EQ(rig.downloads.locationAsked.size(), c.stored ? 0u : 1u);
        ASSERT_TRUE(rig.accounts.stored.count("dev"));
        EXPECT_EQ(rig.accounts.stored["dev"].Guid, "g1");
        // One entry means the data was loaded once; it names the hash, the language and the
        // inflated client data.
        EXPECT_EQ(rig.gameData.loads, (std::vector<std::string>{R"(h1/en:{"T":[]})"}));
        EXPECT_EQ(rig.gameData.texts.size(), 1u);
        ASSERT_TRUE(rig.context.hasStartGameTime());
        EXPECT_DOUBLE_EQ(rig.context.startGameTime().Value, 1000.0);
    }
}

// The location file is asked of the content host of the mode the launch plays on: a test
// build's stored mode moves it with the game server.
TEST(LaunchMachine, LocationQueryGoesToTheLaunchModesContentHost) {
    for (const auto& [stored, url] : {std::pair<std::string, std::string>{"", "http://cdn/jvapi/location.txt@10"},
                                      {"live", "https://cdn-live:8443/jvapi/location.txt@10"}}) {
        SCOPED_TRACE(stored);
        Rig rig;
        rig.config.storedServerMode = stored;
        Boot boot{rig};
        // Without an answer the machine stays in PendLocationInfo, so the list holds just the
        // first query.
        boot.answerLocation = false;
        boot.Until(LaunchState::PendLocationInfo);
        EXPECT_EQ(rig.downloads.locationAsked, (std::vector<std::string>{url}));
    }
}

TEST(LaunchMachine, AFailedLocationQueryIsUSAndStillAsksTheAge) {
    Rig rig;
    Boot boot{rig};
    boot.answerLocation = false;
    boot.Until(LaunchState::PendLocationInfo);
    // Taken out and cleared as in Boot::AnswerAll, but answered by hand, because Boot answers each
    // query as a success.
    auto answer = std::move(rig.downloads.location);
    rig.downloads.location = nullptr;
    EXPECT_EQ(rig.downloads.locationAsked, (std::vector<std::string>{"http://cdn/jvapi/location.txt@10"}));
    answer(false, std::nullopt);
    // Boot takes over again from here and presses both consent popups on the way.
    boot.Until(LaunchState::PendGameData);
    EXPECT_EQ(rig.context.startLocationQueryState().CountryCode, "US");
    EXPECT_EQ(rig.popup.Names(), (std::vector<std::string>{"GDPR/AgePopup", "GDPR/AgreePopup"}));
}

TEST(LaunchMachine, LeavesServerStatusOnTheSecondFrameAfterTheReply) {
    Rig rig;
    rig.accounts.Store("dev", "g1", "pk", "s1", "KR");
    rig.RunTo(LaunchState::PendServerStatus);
    rig.Frame();
    ASSERT_EQ(rig.server.sent, (std::vector<std::string>{"meta/queryStatusV2"}));
    rig.Frame(3);  // waiting for the reply sends nothing more
    EXPECT_EQ(rig.server.sent.size(), 1u);
    rig.AnswerStatus(true, true);
    // The two steps take a frame each: after the first the server state is OK and the launch state
    // unchanged, and the second moves the launch on.
    rig.Frame();
    EXPECT_EQ(rig.context.startServerState().Value, Start::ServerState::OK);
    EXPECT_EQ(rig.State(), LaunchState::PendServerStatus);
    rig.Frame();
    EXPECT_EQ(rig.State(), LaunchState::QueryAccountStatus);
}

TEST(LaunchMachine, TheFirstStateLetsThePlayBotPrepareTheConfiguredScript) {
    Rig rig;
    // The name only has to arrive unchanged in botLaunches; the rig records it there.
    rig.config.config.playBot.launchScript = "AutoEnterScript";
    EXPECT_TRUE(rig.botLaunches.empty());
    rig.Frame();
    EXPECT_EQ(rig.config.loads, 1);
    EXPECT_EQ(rig.botLaunches, (std::vector<std::string>{"AutoEnterScript"}));
    EXPECT_EQ(rig.State(), LaunchState::PendLoadA);
    rig.Frame(3);
    EXPECT_EQ(rig.botLaunches.size(), 1u) << "asked in the first state only";
}

// The persistent interface comes in PendLoadA once the start packages and their fonts are in,
// not before, and once.
TEST(LaunchMachine, ThePersistentInterfaceIsSetUpInPendLoadAOnceTheStartPackagesAreLoaded) {
    Rig rig;
    rig.accounts.Store("dev", "g1", "pk", "s1", "KR");
    // Holds back the start packages until FinishLoads, so the frames in between show that the
    // state waits for them.
    rig.assets.holdStartGroup = true;
    rig.Frame();
    EXPECT_EQ(rig.State(), LaunchState::PendLoadA);
    rig.Frame(3);
    EXPECT_EQ(rig.State(), LaunchState::PendLoadA) << "waits for the load";
    EXPECT_TRUE(rig.globalUISetUps.empty());
    rig.assets.FinishLoads();
    rig.Frame();
    // The entry records the state and the number of font loads at the moment of the set-up, which
    // proves the order: the fonts first, then the interface, still within PendLoadA.
    EXPECT_EQ(rig.globalUISetUps, (std::vector<std::string>{"PendLoadA after 1 font loads"}));
    EXPECT_EQ(rig.State(), LaunchState::PendLaunch3SceneEnd);
    // The launch has moved on, so more frames must not set the interface up a second time.
    rig.Frame(2);
    EXPECT_EQ(rig.globalUISetUps.size(), 1u);
}

TEST(LaunchMachine, ReplacementsBetweenRunsAreHeardOnceWithTheCurrentValue) {
    Rig rig;
    rig.Frame();  // Init (from the initialise step) then PendLoadA in one frame
    EXPECT_EQ(rig.heard, (std::vector<LaunchState>{LaunchState::PendLoadA}));
    // Two replacements before the next run make one notification, and it carries the value current
    // at that time. InTitle is therefore never heard, and a listener must not count on seeing each
    // state in between.
    rig.context.ReplaceStartLaunchState(LaunchState::InTitle);
    rig.context.ReplaceStartLaunchState(LaunchState::Started);
    rig.Frame(2);
    EXPECT_EQ(rig.heard, (std::vector<LaunchState>{LaunchState::PendLoadA, LaunchState::Started}));
    rig.context.ReplaceStartLaunchState(LaunchState::Started);  // the same value is still a replacement
    rig.Frame();
    EXPECT_EQ(rig.heard, (std::vector<LaunchState>{LaunchState::PendLoadA, LaunchState::Started, LaunchState::Started}));
}

TEST(LaunchMachine, StoppedAccountWhoseDeletionFinishedStartsOverWithConsent) {
    Rig rig;
    rig.accounts.Store("dev", "g1", "pk", "s1", "KR");
    Boot boot{rig};
    boot.Until(LaunchState::QueryAccountStatus);
    // A plain frame sends "account/access" without Boot's automatic reply, which leaves the answer
    // to the test.
    rig.Frame();
    // A stopped account alone is not enough; the reply also says that its deletion has finished.
    // The stored account is then erased and the launch goes to PendPolicy as soon as the reply is
    // handled, without another frame.
    rig.server.Answer("account/access", "OK", {{"account", Rig::Account("g1", json::array(), "USER_STOPPED")},
                                               {"accountDeleteFinished", true}});
    EXPECT_FALSE(rig.accounts.HasAccInfoSaved());
    EXPECT_EQ(rig.State(), LaunchState::PendPolicy);

    // The opposite case: a temporary block without a finished deletion keeps the stored account,
    // shows one popup and holds the state, however many of these frames run.
    Rig blocked;
    blocked.accounts.Store("dev", "g1", "pk", "s1", "KR");
    Boot b2{blocked};
    b2.Until(LaunchState::QueryAccountStatus);
    blocked.Frame();
    blocked.server.Answer("account/access", "OK", {{"account", Rig::Account("g1", json::array(), "BLOCK_TEMP")}});
    blocked.Frame(3);
    EXPECT_EQ(blocked.State(), LaunchState::QueryAccountStatus);
    EXPECT_EQ(blocked.popup.Names(), (std::vector<std::string>{"GDPR/BlobPopup_02"}));
    EXPECT_TRUE(blocked.accounts.HasAccInfoSaved());
}

TEST(LaunchMachine, InitLoadsBuiltInTextsTheTestServerModeAndTheFonts) {
    // B exists only in English, so the first case shows that a key missing from the language's own
    // table keeps its English text.
    const std::string en = R"({"Text":[{"key":"A","value":"a-en"},{"key":"B","value":"b-en"}]})";
    struct Case {
        const char* name;
        std::string language;
        std::map<std::string, std::string> files;
        std::string storedMode;
        // The calls in the order made: English first, then the language. "A" is added twice in the
        // first case, and the later "a-ko" is the one that wins.
        std::vector<std::pair<std::string, std::string>> added;
        std::string mode;
    };
    using Added = std::vector<std::pair<std::string, std::string>>;
    // An empty stored mode leaves the server on "dev". A missing or unreadable table is passed
    // over without stopping the other one: broken English texts still let the Korean ones in.
    const Case cases[] = {
        {"the language's texts win over the English ones",
         "ko",
         {{"BuiltInTexts/text.bi.en", en}, {"BuiltInTexts/text.bi.ko", R"({"Text":[{"key":"A","value":"a-ko"}]})"}},
         "live",
         Added{{"A", "a-en"}, {"B", "b-en"}, {"A", "a-ko"}},
         "live"},
        {"a missing language file is skipped", "th", {{"BuiltInTexts/text.bi.en", en}}, "", Added{{"A", "a-en"}, {"B", "b-en"}},
         "dev"},
        {"a file that is no text table is skipped",
         "ko",
         {{"BuiltInTexts/text.bi.en", "not json"}, {"BuiltInTexts/text.bi.ko", R"({"Text":[{"key":"A","value":"a-ko"}]})"}},
         "",
         Added{{"A", "a-ko"}},
         "dev"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.config.language = c.language;
        rig.config.fontLanguage = "ko";
        rig.config.storedServerMode = c.storedMode;
        rig.app.resources = c.files;
        // One frame is enough for all the checks below, as the work of Init and the start packages
        // are done within it.
        rig.Frame();
        EXPECT_EQ(rig.gameData.added, c.added);
        // The game server and the account store must agree on the mode, so both are checked.
        EXPECT_EQ(rig.gameServer.ServerMode, c.mode);
        EXPECT_EQ(rig.accounts.mode, c.mode);
        // The fonts load once package group 0 is loaded, before the launch goes on.
        EXPECT_EQ(rig.assets.fonts, (std::vector<std::string>{"ko@1"}));
        EXPECT_EQ(rig.State(), LaunchState::PendLoadA);
    }
}

// ---- game data ---------------------------------------------------------------------------

struct GameDataRig : Rig {
    // Starts with a stored account and both files already kept, so a test decides through the
    // status reply, or by changing the folder, what has to be fetched.
    GameDataRig() {
        accounts.Store("dev", "g1", "pk", "s1", "KR");
        // Unlike any content the tests download, so a load of {"old":1} shows that the kept file
        // was used.
        folder.files["data.cli"] = Zipped(R"({"old":1})");
        folder.files["data.txt"] = Zipped(kTexts);
    }
    // Walks to PendGameData by hand, since Boot would answer the downloads as well. The flags are
    // the server's verdict on the kept client data and texts: true means current, false means
    // outdated.
    void ToGameData(bool cliOK, bool txtOK) {
        RunTo(LaunchState::PendServerStatus);
        Frame();
        // The status request carries a digest of the client data exactly when that file is kept;
        // without the file the field is empty or absent.
        EXPECT_EQ(server.pending.front().request.value("md5cli", std::string()).empty(), folder.files.count("data.cli") == 0);
        AnswerStatus(cliOK, txtOK);
        RunTo(LaunchState::QueryAccountStatus);
        Frame();
        server.Answer("account/access", "OK", {{"account", Account("g1")}});
        RunTo(LaunchState::PendGameData);
    }
    Start::GDDownloadState GD() { return context.startGDDownloadState().Value; }
    // Lists the downloads still waiting for an answer, as AnswerDownload takes one off. A list of
    // one therefore also shows that nothing else is in flight.
    std::vector<std::string> Urls() const {
        std::vector<std::string> out;
        for (const auto& g : downloads.gets) out.push_back(g.first);
        return out;
    }
};

TEST(GameDataStep, OnlyAnOutdatedFileIsFetched) {
    {
        SCOPED_TRACE("both current: set up in one frame, nothing fetched");
        GameDataRig rig;
        rig.ToGameData(true, true);
        rig.Frame();
        EXPECT_TRUE(rig.downloads.gets.empty());
        EXPECT_EQ(rig.GD(), Start::GDDownloadState::SetupDone);
        // The kept client data is loaded under the hash the server gave, with no download in
        // between.
        EXPECT_EQ(rig.gameData.loads, (std::vector<std::string>{R"(h1/en:{"old":1})"}));
    }
    {
        SCOPED_TRACE("only the texts outdated");
        GameDataRig rig;
        rig.ToGameData(true, false);
        rig.Frame(3);
        EXPECT_EQ(rig.Urls(), (std::vector<std::string>{"http://cdn/h1/en/data.txt"}));
        rig.AnswerDownload(Zipped(R"({"Text":[]})"));
        rig.Frame();
        EXPECT_EQ(rig.GD(), Start::GDDownloadState::SetupDone);
        // The fetched bytes replace the kept file as they came, still compressed.
        EXPECT_EQ(rig.folder.files["data.txt"], Zipped(R"({"Text":[]})"));
    }
}

// A damaged row of the texts costs that one text: the file loads, instead of being fetched again
// (the server would hand out the same file, and the player would loop on the download popup).
TEST(GameDataStep, ADamagedTextRowCostsOnlyThatText) {
    GameDataRig rig;
    rig.ToGameData(true, false);
    rig.Frame(3);
    ASSERT_EQ(rig.Urls(), (std::vector<std::string>{"http://cdn/h1/en/data.txt"}));
    // Five rows, three texts: "A" is whole, "B" has a number for its value and "C" has none, so
    // both come out empty but keep their keys. The row without a key and the bare string are
    // dropped.
    rig.AnswerDownload(
        Zipped(R"({"Text":[{"key":"A","value":"a"},{"key":"B","value":3},{"value":"x"},"junk",{"key":"C"}]})"));
    rig.Frame();
    EXPECT_EQ(rig.GD(), Start::GDDownloadState::SetupDone);
    EXPECT_TRUE(rig.popup.shown.empty());
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& t : rig.gameData.texts) texts.push_back({t.key, t.value});
    EXPECT_EQ(texts, (std::vector<std::pair<std::string, std::string>>{{"A", "a"}, {"B", ""}, {"C", ""}}));
}

TEST(GameDataStep, AFailedTextDownloadRetriesOnlyTheTextsAfterOK) {
    GameDataRig rig;
    // With no kept files both must be fetched, one after the other: the client data first, the
    // texts once it has arrived.
    rig.folder.files.clear();
    rig.ToGameData(false, false);
    rig.Frame(2);
    ASSERT_EQ(rig.Urls(), (std::vector<std::string>{"http://cdn/h1/data.cli"}));
    // This file arrives whole and is kept, which is why the retry further down does not ask for it
    // again.
    rig.AnswerDownload(Zipped("{}"));
    rig.Frame();
    ASSERT_EQ(rig.Urls(), (std::vector<std::string>{"http://cdn/h1/en/data.txt"}));
    rig.AnswerDownload({}, false);
    // Several frames pass with one popup and no new download: after a failure the step waits for
    // the player.
    rig.Frame(3);
    EXPECT_EQ(rig.GD(), Start::GDDownloadState::DownloadFailed);
    ASSERT_EQ(rig.popup.shown.size(), 1u);
    EXPECT_EQ(rig.popup.shown[0].text, "SVRERR_POPUP_TITLE: SVRERR_POPUP_MSG_DOWNLOAD");
    EXPECT_TRUE(rig.downloads.gets.empty());
    // OK restarts the step, and two frames later the missing file is asked for.
    rig.popup.shown[0].actions[0]();
    rig.Frame(2);
    EXPECT_EQ(rig.Urls(), (std::vector<std::string>{"http://cdn/h1/en/data.txt"}));
}

TEST(GameDataStep, ADamagedKeptFileIsFetchedAgainInsteadOfLoaded) {
    GameDataRig rig;
    rig.folder.files["data.cli"] = {1, 2, 3, 4};  // the server still says its digest is current
    rig.ToGameData(true, true);
    rig.Frame();
    EXPECT_EQ(rig.GD(), Start::GDDownloadState::DownloadFailed);
    EXPECT_TRUE(rig.gameData.loads.empty());
    // The server called both files current, yet after OK the damaged one is fetched; what the
    // device finds in a file outweighs the status reply.
    rig.popup.shown.at(0).actions[0]();
    rig.Frame(2);
    EXPECT_EQ(rig.Urls(), (std::vector<std::string>{"http://cdn/h1/data.cli"}));
}

// Bytes after the end of a file's zlib stream are damage too: refused, and the file fetched
// again (a kept file the server still calls current, and a fresh download alike).
TEST(GameDataStep, BytesAfterTheStreamOfAFileAreRefusedAndTheFileFetchedAgain) {
    for (const char* file : {"data.cli", "data.txt"}) {
        SCOPED_TRACE(file);
        GameDataRig rig;
        auto bytes = Zipped(std::string(file) == "data.cli" ? std::string(R"({"T":[]})") : kTexts);
        // The zlib stream before it stays whole and inflates correctly, so the single extra byte
        // is the only damage.
        bytes.push_back(0);
        rig.folder.files[file] = bytes;
        rig.ToGameData(true, true);
        rig.Frame();
        EXPECT_EQ(rig.GD(), Start::GDDownloadState::DownloadFailed);
        EXPECT_TRUE(rig.gameData.loads.empty());
        rig.popup.shown.at(0).actions[0]();
        rig.Frame(2);
        // Only the file with the extra byte is asked for again; the other kept file stays in use.
        EXPECT_EQ(rig.Urls(), (std::vector<std::string>{std::string(file) == "data.cli" ? "http://cdn/h1/data.cli"
                                                                                          : "http://cdn/h1/en/data.txt"}));
    }
}

// A kept file that inflates past the game data's own bound is damage: it is not inflated
// further, not loaded, and fetched again.
TEST(GameDataStep, AFileInflatingPastTheGameDataBoundIsRefusedAndFetchedAgain) {
    GameDataRig rig;
    // One byte over the bound once inflated, though repeated spaces compress to a small file. The
    // limit therefore has to apply to the inflated size, not to the size on disk.
    rig.folder.files["data.cli"] = Zipped(std::string(GameData::kMaxInflatedGameDataBytes + 1, ' '));
    rig.ToGameData(true, true);
    rig.Frame();
    EXPECT_EQ(rig.GD(), Start::GDDownloadState::DownloadFailed);
    EXPECT_TRUE(rig.gameData.loads.empty());
}

TEST(GameDataStep, AFailedOrUnreadableStatusReplyIsShownAndAskedAgain) {
    struct Case {
        const char* name;
        std::string fec;
        std::string text;  // the whole reply text
    };
    // Three ways for a reply to be unusable: a failure code, OK without gdHash, and OK with a
    // number where the hash text belongs. All three take the same road.
    const Case cases[] = {
        {"function failure", "MAINTENANCE", R"({"funcRes":{"fec":"MAINTENANCE"}})"},
        {"no game-data hash", "OK", R"({"funcRes":{"fec":"OK","gameTime":5}})"},
        {"a field of the wrong type", "OK", R"({"funcRes":{"fec":"OK","gdHash":7}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.accounts.Store("dev", "g1", "pk", "s1", "KR");
        rig.RunTo(LaunchState::PendServerStatus);
        rig.Frame();
        // Sends the raw text, so that a reply with a missing or wrongly typed field reaches the
        // reader as it is.
        rig.server.AnswerText("meta/queryStatusV2", c.fec, c.text);
        rig.Frame(3);
        EXPECT_EQ(rig.context.startServerState().Value, Start::ServerState::NotReady);
        // Nothing of the bad reply may stick, not even the gameTime that the second case carries.
        EXPECT_FALSE(rig.context.hasStartSavedTimes());
        ASSERT_EQ(rig.popup.shown.size(), 1u);
        // The request goes out again only after the button is pressed, not on each frame while the
        // popup is open.
        EXPECT_EQ(rig.server.sent.size(), 1u);
        rig.popup.shown[0].actions[0]();
        rig.Frame();
        EXPECT_EQ(rig.server.sent.size(), 2u);
    }
}

// ---- asset step -------------------------------------------------------------------------

TEST(AssetStep, FourAttemptsThenThePopupWhoseRestartGoesBackToGameData) {
    Rig rig;
    rig.accounts.Store("dev", "g1", "pk", "s1", "KR");
    // Leaves each download open until the test ends it through finish.
    rig.assets.autoSucceed = false;
    Boot boot{rig};
    boot.pressPopups = false;
    boot.Until(LaunchState::PendDownloadAB);
    // A baseline, so that the check below counts only the announcement made after the failures.
    const auto heard9 = std::count(rig.heard.begin(), rig.heard.end(), LaunchState::PendDownloadAB);
    for (int attempt = 1; attempt <= 4; ++attempt) {
        rig.Frame(2);
        // Exactly one new download per round; had a retry been skipped or doubled, the count would
        // not match the round.
        ASSERT_EQ(rig.assets.downloads, attempt);
        rig.assets.finish(false, "net down");
        rig.wall += 60;  // past each retry's wait
    }
    rig.Frame(3);
    EXPECT_EQ(rig.assets.downloads, 4);
    EXPECT_EQ(rig.context.startABDownloadState().Value, Start::ABDownloadState::DownloadFailed);
    ASSERT_EQ(rig.popup.Names(), (std::vector<std::string>{"GDPR/DataCKPopup_02"}));
    EXPECT_EQ(std::count(rig.heard.begin(), rig.heard.end(), LaunchState::PendDownloadAB), heard9 + 1);  // announced again

    rig.popup.shown[0].actions.at(1)();  // restart
    EXPECT_EQ(rig.State(), LaunchState::PendGameData);
    // The restart clears both the download state and the retry count; a count left over would cut
    // the next round's automatic retries short.
    EXPECT_EQ(rig.context.startABDownloadState().Value, Start::ABDownloadState::Init);
    EXPECT_EQ(rig.systems->Init().AbDownloadRetryCount(), 0);
    rig.assets.autoSucceed = true;
    boot.Until(LaunchState::InTitle);
    // Going back to PendGameData runs that step again, so the data is loaded a second time.
    EXPECT_EQ(rig.gameData.loads.size(), 2u);
}

// An automatic retry waits on the wall clock: a pause of 1 s doubled with each retry, or the
// content server's Retry-After when it asks longer (at most 10 s); the popup's retry goes at once.
TEST(AssetStep, EachAutomaticRetryWaitsItsPauseOrTheServersRetryAfter) {
    Rig rig;
    rig.accounts.Store("dev", "g1", "pk", "s1", "KR");
    rig.assets.autoSucceed = false;
    Boot boot{rig};
    boot.pressPopups = false;
    boot.Until(LaunchState::PendDownloadAB);
    rig.Frame(2);
    ASSERT_EQ(rig.assets.downloads, 1);
    // The pauses double, 1, 2 and 4 s, and the longer of pause and Retry-After counts: 0 against 1
    // waits 1, 1 against 2 waits 2, and 7 against 4 waits 7.
    const struct {
        double retryAfter;  // what the failed try heard
        double wait;        // before the next try
    } tries[] = {{0.0, 1.0}, {1.0, 2.0}, {7.0, 7.0}};
    for (const auto& t : tries) {
        SCOPED_TRACE(t.retryAfter);
        const int before = rig.assets.downloads;
        rig.assets.retryAfter = t.retryAfter;
        rig.assets.finish(false, "HTTP 503");
        // Stops just short of the wait. The five frames that follow must start nothing, since only
        // the wall clock counts and not the frames.
        rig.wall += t.wait - 0.01;
        rig.Frame(5);
        EXPECT_EQ(rig.assets.downloads, before) << "still waiting";
        rig.wall += 0.01;
        rig.Frame();
        EXPECT_EQ(rig.assets.downloads, before + 1);
    }
    // The fourth failure opens the popup; its retry does not wait.
    rig.assets.finish(false, "HTTP 503");
    rig.Frame();
    ASSERT_EQ(rig.popup.Names(), (std::vector<std::string>{"GDPR/DataCKPopup_02"}));
    rig.popup.shown[0].actions.at(0)();
    // The wall clock has not moved since the failure, so a fifth download here shows that the
    // popup's retry has no pause.
    rig.Frame();
    EXPECT_EQ(rig.assets.downloads, 5);

    // A Retry-After past the bound waits the bound; one of none or nonsense, the pause.
    using Init = Start::StartInitSystem;
    // The first argument is the number of retries already made, so the plain pause is 1 s doubled
    // that many times: 2 gives 4 s and 1 gives 2 s. NaN needs its own check because every ordered
    // comparison with it is false.
    EXPECT_DOUBLE_EQ(Init::ABRetryWaitSeconds(0, 3600.0), Init::kMaxABRetryAfterSeconds);
    EXPECT_DOUBLE_EQ(Init::ABRetryWaitSeconds(2, -5.0), 4.0);
    EXPECT_DOUBLE_EQ(Init::ABRetryWaitSeconds(1, std::numeric_limits<double>::quiet_NaN()), 2.0);
}

TEST(AssetStep, PackageLoadsTakingSeveralFramesStayInPendLoadB) {
    Rig rig;
    rig.accounts.Store("dev", "g1", "pk", "s1", "KR");
    Boot boot{rig};
    boot.Until(LaunchState::PendDownloadAB);
    rig.Frame(3);  // size check, download, then the loads begin
    ASSERT_EQ(rig.State(), LaunchState::PendLoadB);
    rig.Frame(3);
    EXPECT_EQ(rig.State(), LaunchState::PendLoadB);
    // The finished loads change the state themselves; no frame runs between this call and the
    // check for InTitle.
    rig.assets.FinishLoads();
    EXPECT_EQ(rig.State(), LaunchState::InTitle);
    EXPECT_EQ(rig.assets.groups, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(rig.Join(), Start::JoinState::AccountCreating);
}

// With the stored test switch on, every asset of groups 1 and 2 is loaded before the title.
TEST(AssetStep, TheLoadAllSwitchLoadsEveryAssetOfBothGroupsBeforeTheTitle) {
    Rig rig;
    rig.accounts.Store("dev", "g1", "pk", "s1", "KR");
    rig.config.loadAllAssets = true;
    Boot boot{rig};
    boot.Until(LaunchState::PendDownloadAB);
    rig.Frame(3);
    ASSERT_EQ(rig.State(), LaunchState::PendLoadB);
    rig.assets.FinishLoads();
    EXPECT_EQ(rig.State(), LaunchState::InTitle);
    EXPECT_EQ(rig.assets.groups, (std::vector<int>{0, 1, 2}));
    // Group 0 is not among them: the switch adds to the loads of groups 1 and 2 and leaves the
    // start packages as they were.
    EXPECT_EQ(rig.assets.allAssetGroups, (std::vector<int>{1, 2}));
}

TEST(AssetStep, SizePopupOnlyOffTheLocalNetworkWithSomethingToFetch) {
    struct Case {
        bool bundle, lan;
        std::int64_t size;
        bool popup;
    };
    // Only the first row meets all three conditions: bundles in use, no local network, and a size
    // above zero. Each other row changes one of them and loses the popup.
    for (const auto& c : {Case{true, false, 10, true}, Case{true, true, 10, false}, Case{true, false, 0, false},
                          Case{false, false, 10, false}}) {
        Rig rig;
        rig.accounts.Store("dev", "g1", "pk", "s1", "KR");
        rig.assets.bundle = c.bundle;
        rig.assets.lan = c.lan;
        rig.assets.size = c.size;
        Boot boot{rig};
        // The popup has to stay open, since a press would move the download state on before it is
        // checked.
        boot.pressPopups = false;
        boot.Until(LaunchState::PendDownloadAB);
        rig.Frame();
        EXPECT_EQ(rig.popup.Names().size(), c.popup ? 1u : 0u) << c.size << c.lan << c.bundle;
        // With the popup the step waits in ReadyDownload for the player; without it the download
        // starts in the same frame.
        EXPECT_EQ(rig.context.startABDownloadState().Value,
                  c.popup ? Start::ABDownloadState::ReadyDownload : Start::ABDownloadState::Start);
    }
}

// ---- join and login -----------------------------------------------------------------------

// A new device brought to the title; from there the test answers by hand.
struct TitleRig : Rig {
    Boot boot{*this};
    // Boot leads through consent and game data, then the test switches to plain frames: Boot's own
    // frame would also answer the "account/create" that the join sends at the title. The package
    // loads have to be finished by hand here for the same reason.
    void ToTitleUnanswered() {
        boot.Until(LaunchState::PendDownloadAB);
        for (int i = 0; i < 10 && State() != LaunchState::InTitle; ++i) {
            Frame();
            assets.FinishLoads();
        }
        ASSERT_EQ(State(), LaunchState::InTitle);
    }
};

// A device with a stored account brought to the title with its account accessed.
void ToAccountReady(Rig& rig, Boot& boot) {
    // Until stops at the title before any tap. The plain frame sends "account/access" and
    // AnswerAll replies, so the account is ready and the player is not yet picked.
    boot.Until(LaunchState::InTitle);
    rig.Frame();
    boot.AnswerAll();
    ASSERT_EQ(rig.Join(), Start::JoinState::AccountReady);
}

// The tap is only noted by TapTitle; the frame after it lets the join act on it.
void Tap(Rig& rig) {
    rig.TapTitle();
    rig.Frame();
}

TEST(Join, OneSendWhileACallIsInFlight) {
    TitleRig rig;
    rig.ToTitleUnanswered();
    // The reply is still open during these frames, so a join that sent on every frame would show
    // three calls instead of one.
    rig.Frame(3);
    EXPECT_EQ(std::count(rig.server.sent.begin(), rig.server.sent.end(), "account/create"), 1);
    rig.server.Answer("account/create", "OK", {{"account", Rig::Account("g9")}});
    rig.Frame(3);
    EXPECT_EQ(std::count(rig.server.sent.begin(), rig.server.sent.end(), "account/access"), 1);
}

TEST(Join, PlayerPick) {
    // The order matters: without a last server the first entry, pA on sA, is the one picked.
    const json two = json::array({{{"guid", "pA"}, {"accKey", "kA"}, {"serverID", "sA"}},
                                  {{"guid", "pB"}, {"accKey", "kB"}, {"serverID", "sB"}}});
    struct Case {
        const char* name;
        std::string lastServer;
        std::string player, accKey;
        bool creates;
    };
    // The stored last server decides. "sB" finds pB, an empty one takes the first player, and "sC"
    // matches neither, so a new player is made there instead of falling back on pA.
    const Case cases[] = {{"last server's player", "sB", "pB", "kB", false},
                          {"no last server: first in reply order", "", "pA", "kA", false},
                          {"last server without a player: created there", "sC", "pC", "kC", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.accounts.Store("dev", "g1", "pk", c.lastServer, "KR");
        Boot boot{rig};
        boot.players = two;
        ToAccountReady(rig, boot);
        Tap(rig);
        if (c.creates) {
            // Answer hands back the request it replied to, which lets the test check that the new
            // player is asked for on "sC".
            const auto req = rig.server.Answer("player/create", "OK",
                                               {{"account", Rig::Account("g1", {{{"guid", "pC"}, {"accKey", "kC"}, {"serverID", "sC"}}})},
                                                {"newServerID", "sC"}});
            EXPECT_EQ(req["serverID"], "sC");
        }
        EXPECT_EQ(rig.PlayerGuid(), c.player);
        EXPECT_EQ(rig.Join(), Start::JoinState::PlayerReady);
        // The login names the picked player by its guid and the access key the server gave it
        // with the account; the device's pass key never goes with it.
        for (int i = 0; i < 3 && rig.server.pending.empty(); ++i) rig.Frame();
        ASSERT_FALSE(rig.server.pending.empty());
        ASSERT_EQ(rig.server.pending.front().cmd, "player/login");
        const json login = rig.server.pending.front().request;
        EXPECT_EQ(login.value("guid", ""), c.player);
        EXPECT_EQ(login.value("accKey", ""), c.accKey);
        EXPECT_FALSE(login.value("langCode", "").empty());
        EXPECT_FALSE(login.contains("passKey")) << login.dump();
    }
}

TEST(Join, UnusableCreateRepliesNeitherStoreNorHang) {
    {
        SCOPED_TRACE("account/create function failure");
        TitleRig rig;
        rig.ToTitleUnanswered();
        rig.Frame();
        rig.server.Answer("account/create", "SERVER_BUSY", json::object());
        // A failed creation must not leave a stored account behind, or the next launch would take
        // the road of a device with an account.
        EXPECT_FALSE(rig.accounts.stored.count("dev"));
        ASSERT_EQ(rig.popup.Names().back(), "message");
        EXPECT_EQ(rig.popup.shown.back().text, "SVRERR_POPUP_TITLE: SVRERR_POPUP_MSG_ACCOUNT_CREATE (SERVER_BUSY)");
        // While the popup is open nothing is sent again; the second call comes only after the
        // button.
        rig.Frame(2);
        EXPECT_EQ(std::count(rig.server.sent.begin(), rig.server.sent.end(), "account/create"), 1);
        rig.popup.shown.back().actions[0]();
        rig.Frame();
        EXPECT_EQ(std::count(rig.server.sent.begin(), rig.server.sent.end(), "account/create"), 2);
    }
    {
        SCOPED_TRACE("player/create without a player on the new server");
        Rig rig;
        rig.accounts.Store("dev", "g1", "pk", "s1", "KR");
        Boot boot{rig};
        // An account without players makes the tap lead to "player/create" instead of a login.
        boot.players = json::array();
        ToAccountReady(rig, boot);
        Tap(rig);
        // The reply says OK but its account holds no player for "s1". It is handled as a failure,
        // so no player is set.
        rig.server.Answer("player/create", "OK", {{"account", Rig::Account("g1")}, {"newServerID", "s1"}});
        EXPECT_FALSE(rig.context.hasStartPlayerInst());
        EXPECT_EQ(rig.accounts.stored["dev"].LastServerID, "s1");  // untouched
        // The server's code was OK, so NO_PLAYER is the client's own name for this failure.
        EXPECT_EQ(rig.popup.shown.back().text, "SVRERR_POPUP_TITLE: SVRERR_POPUP_MSG_PLAYER_CREATE (NO_PLAYER)");
        rig.popup.shown.back().actions[0]();
        rig.Frame();
        ASSERT_FALSE(rig.server.pending.empty());
        EXPECT_EQ(rig.server.pending.front().cmd, "player/create");
    }
}

TEST(Join, ServerSwitchOnlyToAConfiguredMode) {
    for (const std::string mode : {"live", "nowhere"}) {
        SCOPED_TRACE(mode);
        Rig rig;
        rig.accounts.Store("dev", "g1", "pk", "s1", "KR");
        Boot boot{rig};
        boot.Until(LaunchState::InTitle);
        rig.Frame();
        // Both rounds get the same reply apart from the mode. "live" is configured and changes the
        // mode, the address and the account store together; "nowhere" is not configured, is
        // ignored, and the join goes on.
        rig.server.Answer("account/access", "OK", {{"account", Rig::Account("g1")}, {"serverModeToSwitch", mode}});
        if (mode == "live") {
            EXPECT_EQ(rig.Join(), Start::JoinState::PendingServerSwitch);
            EXPECT_EQ(rig.gameServer.ServerMode, "live");
            EXPECT_EQ(rig.gameServer.BaseURL, "http://live/{0}");
            EXPECT_EQ(rig.accounts.mode, "live");
            rig.Restart();  // the title scene restarts the launch
            rig.Frame();
            EXPECT_EQ(rig.gameServer.ServerMode, "live");  // a set mode survives the restart
        } else {
            EXPECT_EQ(rig.Join(), Start::JoinState::AccountReady);
            EXPECT_EQ(rig.gameServer.ServerMode, "dev");
        }
    }
}

TEST(Login, FailureCodes) {
    struct Case {
        std::string fec;
        Start::LoginState state;
        bool popup;
    };
    // The two known codes each set their own failed state and show no popup. An unknown code stays
    // in LOGGING_IN with a popup whose button sends the login again.
    for (const auto& c : {Case{"INVALID_ACCOUNT", Start::LoginState::LOGIN_FAILED_INVALID_ACCOUNT, false},
                          Case{"CLIENT_DOWNGRADED", Start::LoginState::LOGIN_FAILED_CLIENT_UPREQ, false},
                          Case{"SOMETHING_ELSE", Start::LoginState::LOGGING_IN, true}}) {
        SCOPED_TRACE(c.fec);
        Rig rig;
        rig.accounts.Store("dev", "g1", "pk", "s1", "KR");
        Boot boot{rig};
        ToAccountReady(rig, boot);
        Tap(rig);  // the player is picked and logs in in the same frame
        ASSERT_FALSE(rig.server.pending.empty());
        ASSERT_EQ(rig.server.pending.front().cmd, "player/login");
        rig.server.Answer("player/login", c.fec);
        EXPECT_EQ(rig.Login(), c.state);
        // A failed login keeps the launch in Started; the earlier runs reach WorldReady only with
        // a good reply.
        EXPECT_EQ(rig.State(), LaunchState::Started);
        EXPECT_TRUE(rig.server.session.empty());
        EXPECT_EQ(!rig.popup.shown.empty(), c.popup);
        if (c.popup) {
            EXPECT_EQ(rig.popup.shown.back().text, "SVRERR_POPUP_TITLE: SVRERR_POPUP_MSG_LOGIN (" + c.fec + ")");
            rig.popup.shown.back().actions[0]();
            rig.Frame();
            ASSERT_FALSE(rig.server.pending.empty());
            EXPECT_EQ(rig.server.pending.front().cmd, "player/login");  // logs in again
        }
    }
}

struct NetworkHeard : IStartAnyNetworkStatusListener {
    // Counts calls and ignores the values, so a replacement with equal values would be noticed
    // too.
    void OnStartAnyNetworkStatus(StartEntity*, bool, bool) override { ++count; }
    int count = 0;
};

// The game server holds a live-operations document in force at every time.
void DeliverDocument(Rig& rig, const json& doc) { zrtest::DeliverPlan(rig.gameServer, {{0, 1e10, "h1", doc}}); }

TEST(Login, ChatClientOnlyWhenEnabledAndThePlayServerIsKnown) {
    const json chatServer = {{"category", "server"}, {"type", ""},  {"channelNo", 2},
                             {"address", "127.0.0.1"}, {"port", 9}, {"enabled", true}};
    struct Case {
        const char* name;
        bool enabled;
        std::string playServerID;
        bool chat;
    };
    for (const auto& c : {Case{"enabled, play server known", true, "s1", true},
                          Case{"chat disabled", false, "s1", false},
                          Case{"play server absent from the document", true, "elsewhere", false}}) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.config.config.chat.enabled = c.enabled;
        rig.accounts.Store("dev", "g1", "pk", "s1", "KR");
        // The player logs in on "s1", and this row gives that server the number 2. With
        // "elsewhere" in its place the login's server is not found, so no chat channel is opened
        // although the chat server itself is enabled.
        DeliverDocument(rig, {{"PlayServer", {{{"serverNo", 2}, {"serverID", c.playServerID}}}}, {"ChatServer", {chatServer}}});
        Boot boot{rig};
        boot.Until(LaunchState::WorldReady);
        EXPECT_EQ(rig.chat.GetChannelStatusForChannel("server_2") != nullptr, c.chat);
        // Closes the channels before the rig of this row goes away.
        rig.chat.ClearChannels();
    }
}

TEST(Login, SocialUserPerAccountPlayerWithAGameUserId) {
    Rig rig;
    rig.accounts.Store("dev", "g1", "pk", "s1", "KR");
    Boot boot{rig};
    boot.players = json::array({{{"guid", "p1"}, {"accKey", "k1"}, {"serverID", "s1"}, {"gaUID", "ga1"}},
                                {{"guid", "p2"}, {"accKey", "k2"}, {"serverID", "s2"}, {"gaUID", ""}},
                                {{"guid", "p3"}, {"accKey", "k3"}, {"serverID", "s3"}, {"gaUID", "ga3"}}});
    auto* known = World::GetSocialUserEntity(rig.world, "ga3");  // already there: kept, not doubled
    boot.Until(LaunchState::WorldReady);
    // Three players but two entities: ga1 is new, ga3 was there before, and p2 has an empty id and
    // gets none.
    EXPECT_EQ(rig.world.GetEntities().size(), 2u);
    auto* first = ContextsExtensions::GetEntityWithWorldSocialPlGaUID(rig.world, "ga1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityWithWorldSocialPlGaUID(rig.world, "ga3"), known);
    EXPECT_EQ(ContextsExtensions::GetEntityWithWorldSocialPlGaUID(rig.world, ""), nullptr);
}

TEST(LaunchMachine, AttributionEventsAnalyticsAndGameLogRecordsOfANewDevice) {
    using namespace ZR::GameLog;
    std::vector<std::string> tracked;
    AttributionSdk sdk;
    // Captures tracked by reference in a binding that outlives this line, so the empty SDK has to
    // be bound again before the test ends.
    sdk.track = [&](const AttributionEvent& e) { tracked.push_back(e.token); };
    AdjustLog::BindSdk(sdk);
    AttributionSettings settings;
    settings.productionAppID = "zr.app";
    settings.appToken = "abcdefghijkl";
    settings.appSecret = "secret";
    ASSERT_TRUE(AdjustLog::Start(settings, "zr.app"));
    MemoryOnceKeys keys;
    // Binds a pointer to a local object; it is unbound below, before keys is destroyed.
    OncePerDevice::Bind(&keys);
    // The sign-ins are kept outside the rig, so they are cleared before the run as well as after
    // it; otherwise an earlier test could make the check below pass.
    Controllers::SDKHelper::ResetSignIns();
    {
        Rig rig;
        // The getter refers to this rig, so it is replaced by an empty one before the block ends
        // and the rig with it.
        GameLog::BindLogServer([&rig] { return &rig.logServer; });
        Boot boot{rig};
        boot.players = json::array();  // the new account has no player yet: one is created
        boot.Until(LaunchState::WorldReady);
        // The created player goes straight on to the login; the account is not accessed a second
        // time.
        EXPECT_EQ(rig.server.sent, (std::vector<std::string>{"meta/queryStatusV2", "account/create", "account/access",
                                                              "player/create", "player/login"}));
        EXPECT_EQ(rig.app.attributionStarts, 1);
        // Consent, the download's start, its first file and its end, then the login.
        EXPECT_EQ(tracked, (std::vector<std::string>{"b7lqeh", "r5nwkc", "e9vtmq", "s6hxdl", "t8mxra", "w3pysn"}));
        EXPECT_TRUE(keys.Has(GameLog::OnceKey("common_installed")));
        EXPECT_TRUE(keys.Has("LogEvent/tutorial progress_tutorial"));
        EXPECT_TRUE(Controllers::SDKHelper::IsGoogleSignedIn());
        // common_installed, common_register, common_adid
        EXPECT_EQ(rig.logServer.WaitingCount(), 3u);
        GameLog::BindLogServer({});
    }
    OncePerDevice::Bind(nullptr);
    AdjustLog::ResetStart();
    AdjustLog::BindSdk({});
    Controllers::SDKHelper::ResetSignIns();
}

TEST(NetworkStatus, BusyAfterThreeSecondsOrWhileARetryWaits) {
    struct Case {
        double since;
        bool retry;
        bool networking, busy;
    };
    // The limit is strict: 3.0 s is networking but not yet busy, 3.01 s is both. A waiting retry
    // counts as both even with no request time at all.
    for (const auto& c : {Case{0, false, false, false}, Case{3.0, false, true, false}, Case{3.01, false, true, true},
                          Case{0, true, true, true}}) {
        Rig rig;
        rig.server.sinceRequest = c.since;
        rig.server.retryInDelay = c.retry;
        NetworkHeard heard;
        rig.context.startNetworkStatusEntity()->AddStartAnyNetworkStatusListener(&heard);
        rig.Frame();
        // Taken after the first frame, which may itself replace the status, so only later
        // replacements are counted.
        const auto replaced = heard.count;
        // The inputs stay the same, so the status must be compared before it is replaced: a
        // replacement with equal values would still reach the listeners.
        rig.Frame(3);
        EXPECT_EQ(rig.context.startNetworkStatus().Networking, c.networking) << c.since;
        EXPECT_EQ(rig.context.startNetworkStatus().NetworkBusy, c.busy) << c.since;
        EXPECT_EQ(heard.count, replaced);  // unchanged: not replaced again
    }
}

}  // namespace
