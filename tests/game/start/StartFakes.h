/*
 * Rig connects the fakes to a set of start systems and steps them frame by frame, so a test
 * alternates between running frames and answering whatever waits. Server calls and downloads are
 * queued with their callbacks, and the answering methods take the oldest entry, so replies follow
 * the order in which the systems asked. A callback runs on the test's own stack, between frames.
 * The fakes keep what they were given in public fields, and the values they report are public
 * fields too, set by a test beforehand.
 */
#pragma once
// In-process stand-ins for the start-up's services: game-server calls whose replies the test
// releases when it wants, downloads answered by hand, an in-memory
// account store and data folder, and a popup layer that records what it was asked.
#include <nlohmann/json.hpp>
#include "contexts/StartEntity.h"
#include "contexts/StartEntityIndices.h"
#include "contexts/WorldEntityIndices.h"
#include "game/backend/GameLog.h"
#include "game/backend/GameServer.h"
#include "game/backend/chat/ChatManager.h"
#include "game/backend/config/LocalConfig.h"
#include "game/base/encoding/Zlib.h"
#include "game/meta/AccInfoLoadService.h"
#include "game/start/LaunchTypes.h"
#include "game/start/StartSystems.h"

#include <deque>
#include <map>
#include <ostream>

namespace Start {
// Test failures name launch states.
inline void PrintTo(LaunchState state, std::ostream* os) { *os << LaunchStateName(state) << " (" << static_cast<int>(state) << ")"; }
}  // namespace Start

namespace starttest {

using nlohmann::json;

// The game-server client's calls: the test answers each pending call with a function result
// code and the reply's fields, which reach the start systems as the reply text would.
struct FakeServer : Start::ILaunchServer {
    struct Call {
        std::string cmd;
        json request;
        L2CBFunc reply;
    };
    // The request passes through text, which gives the test a json copy of its own. The failure
    // callback is dropped: a call here either gets a reply or stays pending.
    bool CallBareJson(const std::string& cmd, const Q407::Backend::Json& request, L2CBFunc onReply, L2CBFail) override {
        pending.push_back({cmd, json::parse(request.dump()), std::move(onReply)});
        sent.push_back(cmd);
        return true;
    }
    void SetupForSession(const std::string& guid, const std::string& ses, std::int32_t seq, double) override {
        // For example guid "g", session "s" and sequence 3 become "g/s/3", so one comparison
        // checks all three. The trailing number is ignored.
        session = guid + "/" + ses + "/" + std::to_string(seq);
    }
    void SetGDHash(const std::string& hash) override { gdHash = hash; }
    double TimeSinceRequest() const override { return sinceRequest; }
    bool HasRetryInDelay() const override { return retryInDelay; }

    // Answers the oldest pending call, which must be `cmd`, and gives back its request.
    json Answer(const std::string& cmd, const std::string& fec, json reply = json::object()) {
        // The code goes into the body as well as into the result object. Answer(cmd, "OK", {{"a",
        // 1}}) sends {"funcRes":{"a":1,"fec":"OK"}}.
        reply["fec"] = fec;
        return AnswerText(cmd, fec, json{{"funcRes", reply}}.dump());
    }
    // Sends the text exactly as given, without the funcRes wrapping, so a test can also play a
    // reply that is malformed.
    json AnswerText(const std::string& cmd, const std::string& fec, const std::string& text) {
        // A call out of order stops the test with the name of the one that is really next, instead
        // of handing the reply to the wrong callback.
        if (pending.empty() || pending.front().cmd != cmd)
            throw std::runtime_error("no pending " + cmd + (pending.empty() ? "" : ", next is " + pending.front().cmd));
        // The call leaves the queue before its reply runs. The reply may send further calls, and
        // these must line up behind the remaining ones while the request returned here stays
        // intact.
        auto call = std::move(pending.front());
        pending.pop_front();
        call.reply(Q407::Backend::L3FuncRes(fec, text));
        return call.request;
    }

    std::string session, gdHash;
    // Set by the test; no clock moves it.
    double sinceRequest = 0;
    bool retryInDelay = false;
    std::deque<Call> pending;
    // Command names in the order they were sent. Entries stay after the answer, so repeats and
    // order can be checked at the end.
    std::vector<std::string> sent;
};

struct FakeDownloads : Start::ILaunchDownloads {
    // Holds one callback only: a second query replaces the first, while locationAsked keeps a
    // "url@timeout" entry for both.
    void QueryLocation(const std::string& url, int timeout, LocationFn onAnswer) override {
        locationAsked.push_back(url + "@" + std::to_string(timeout));
        location = std::move(onAnswer);
    }
    // The progress callback is ignored; Rig::AnswerDownload completes the oldest entry.
    void GetBytes(const std::string& url, ProgressFn, BytesFn onDone) override { gets.push_back({url, std::move(onDone)}); }
    std::vector<std::string> locationAsked;
    LocationFn location;
    std::deque<std::pair<std::string, BytesFn>> gets;
};

// Keeps two levels: `stored` plays the saved data, with one account per server mode, and `loaded`
// is the working copy. Changes to the working copy are written back under the current mode, so the
// mode has to be set before loading or saving.
struct FakeAccounts : Start::IAccInfoLoadService {
    void SetServerMode(const std::string& m) override { mode = m; }
    bool HasAccInfoSaved() const override { return stored.count(mode) > 0; }
    // With nothing saved, an empty record is loaded, so GetAccInfo returns null only until the
    // first load or clear.
    void LoadAccInfo() override { loaded = HasAccInfoSaved() ? stored[mode] : Start::Data::AccInfo{}; }
    const Start::Data::AccInfo* GetAccInfo() const override { return loaded ? &*loaded : nullptr; }
    void SetAccInfoAndSave(const Start::AccountFields& a) override {
        // Without a working copy there is nothing to update, and the save is silently skipped.
        // Otherwise just the four fields below change, and the others keep their loaded values.
        if (!loaded) return;
        loaded->Guid = a.guid;
        loaded->PassKey = a.passKey;
        loaded->LastServerID = a.lastServerID;
        loaded->CountryCode = a.countryCode;
        stored[mode] = *loaded;
    }
    void SetLastServerID(const std::string& id) override {
        if (!loaded) return;
        loaded->LastServerID = id;
        stored[mode] = *loaded;
    }
    void ClearAccInfo() override {
        // Only the current mode's account goes; those saved for other modes stay. The working copy
        // becomes an empty record instead of none, so a later save still works.
        stored.erase(mode);
        loaded = Start::Data::AccInfo{};
    }
    void Store(const std::string& m, const std::string& guid, const std::string& pass, const std::string& last,
               const std::string& country) {
        Start::Data::AccInfo a;
        a.Guid = guid;
        a.PassKey = pass;
        a.LastServerID = last;
        a.CountryCode = country;
        // Leaves the working copy alone: the account appears at the next LoadAccInfo under mode m.
        stored[m] = a;
    }
    std::string mode;
    mutable std::map<std::string, Start::Data::AccInfo> stored;
    std::optional<Start::Data::AccInfo> loaded;
};

struct FakeGameData : Start::IGameDataSetup {
    void SetupText(const Start::TextData& t) override { texts = t; }
    void AddText(const std::string& id, const std::string& text) override { added.emplace_back(id, text); }
    std::vector<std::pair<std::string, std::string>> added;
    void SetupGameData(std::string gd, const std::string& hash, const std::string& lang,
                       std::function<void(int, int)>, std::function<void()> onDone) override {
        // Recorded as "hash/language:data", for example "h1/en:" followed by the data text.
        // Completion is reported inside the call itself, so no frame passes between request and
        // finish.
        loads.push_back(hash + "/" + lang + ":" + gd);
        onDone();
    }
    Start::TextData texts;
    std::vector<std::string> loads;
};

struct FakeAssets : Start::IAssetSteps {
    bool IsBundleService() const override { return bundle; }
    std::int64_t DownloadSize() const override { return size; }
    bool OnLocalAreaNetwork() const override { return lan; }
    void DownloadAll(std::function<void(float)>, std::function<void(int)> fileFinished,
                     std::function<void(bool, const std::string&)> done) override {
        ++downloads;
        // Kept whether or not the download succeeds by itself. With autoSucceed off, the test
        // calls `finish` with false and a message to play a failure, or with true to complete it
        // later.
        finish = std::move(done);
        if (autoSucceed) {
            fileFinished(1);
            fileFinished(2);
            finish(true, "");
        }
    }
    // Group 0 (the built-in start assets) loads at once; the later groups wait for
    // `FinishLoads`, as a real load finishes in a later frame.
    void LoadGroup(int group, bool, std::function<void(int, int)>, std::function<void()> loaded) override {
        // Recorded before the callback runs, so that a font load started from the callback already
        // counts this group.
        groups.push_back(group);
        if (group == 0 && !holdStartGroup) loaded();
        else
            pendingLoads.push_back(std::move(loaded));
    }
    // Loading every asset of a group waits for `FinishLoads` like a group load.
    void LoadAllAssetsOfGroup(int group, std::function<void()> loaded) override {
        allAssetGroups.push_back(group);
        pendingLoads.push_back(std::move(loaded));
    }
    std::vector<int> allAssetGroups;
    void LoadFonts(const std::string& lang) override { fonts.push_back(lang + "@" + std::to_string(groups.size())); }
    // Each font load with the number of group loads asked before it.
    std::vector<std::string> fonts;
    void FinishLoads() {
        while (!pendingLoads.empty()) {
            // Each entry is taken out before it runs, because a callback may ask for another load.
            // The loop picks up such additions too, so a chain of loads finishes in one call.
            auto next = std::move(pendingLoads.front());
            pendingLoads.pop_front();
            next();
        }
    }
    std::deque<std::function<void()>> pendingLoads;
    double RetryAfterSeconds() const override { return retryAfter; }
    double retryAfter = 0.0;
    bool bundle = true, lan = true, autoSucceed = true;
    // Group 0 waits for `FinishLoads` too.
    bool holdStartGroup = false;
    std::int64_t size = 0;
    int downloads = 0;
    std::function<void(bool, const std::string&)> finish;
    std::vector<int> groups;
};

struct FakeFolder : Start::IDataFolder {
    std::optional<Start::Bytes> Read(const std::string& name) const override {
        auto it = files.find(name);
        // A missing file is reported as no value, which differs from a file that exists but is
        // empty.
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    void Write(const std::string& name, const Start::Bytes& bytes) override { files[name] = bytes; }
    std::map<std::string, Start::Bytes> files;
};

struct FakeConfig : Start::ILaunchConfig {
    FakeConfig() {
        // The configuration is complete at construction, because Rig hands it to the facade before
        // any system could call Load.
        Meta::LocalConfig::LocalConfigGameSvr dev;
        dev.serverMode = "dev";
        dev.baseUrl = "http://dev/{0}";
        dev.gdCliUrl = "http://cdn/{0}/data.cli";
        dev.gdTxtUrl = "http://cdn/{0}/{1}/data.txt";
        // A copy of dev with its own mode, base URL and binary data URL; the text data URL stays
        // shared between the two modes.
        auto live = dev;
        live.serverMode = "live";
        live.baseUrl = "http://live/{0}";
        live.gdCliUrl = "https://cdn-live:8443/{0}/data.cli";
        config.gameSvrs = {dev, live};
        config.defaultServerMode = "dev";
    }
    // Only counted; the configuration and any changes a test made to it remain.
    void Load() override { ++loads; }
    const Meta::LocalConfig& Config() const override { return config; }
    std::string LanguageCode() const override { return language; }
    std::string FontLanguageCode() const override { return fontLanguage; }
    std::string TestServerModeSetting() const override { return storedServerMode; }
    bool LoadAllAssetsSetting() const override { return loadAllAssets; }
    bool loadAllAssets = false;
    Meta::LocalConfig config;
    std::string language = "en", fontLanguage = "en", storedServerMode;
    int loads = 0;
};

struct FakePopup : ZR::Backend::ISystemPopup {
    struct Shown {
        std::string name;
        std::string text;
        std::vector<std::function<void()>> actions;
    };
    // Popups are recorded but never count as open, so nothing waits for one to close. A test
    // presses a button by calling an entry of `actions`.
    bool IsPopupOn() const override { return false; }
    void Open(const std::string& title, const std::string& message, ZR::Backend::MsgPopupButtonFlag,
              std::function<void()> listener, bool) override {
        // Message popups all go under the name "message", with title and body joined as "title:
        // body".
        shown.push_back({"message", title + ": " + message, {std::move(listener)}});
    }
    void OpenSceneUIPopup(const std::string& name, std::vector<ZR::Backend::PopupArg> params) override {
        Shown s{name, {}, {}};
        // Only callbacks are kept, in parameter order, so the positions close up: parameters of
        // text, callback, number, callback give actions 0 and 1.
        for (auto& p : params)
            if (auto* a = std::get_if<std::function<void()>>(&p)) s.actions.push_back(*a);
        shown.push_back(std::move(s));
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& s : shown) out.push_back(s.name);
        return out;
    }
    std::vector<Shown> shown;
};

struct FakeTexts : ZR::Backend::ITextService {
    // The id itself comes back as the text, so tests compare ids and do not depend on wording.
    std::string Get(const std::string& id) const override { return id; }
    bool Has(const std::string&) const override { return false; }
};

struct FakeApp : Start::IApp {
    void Quit() override { ++quits; }
    // Constant, so this clock does not advance between frames.
    double RealtimeSinceStartup() const override { return 7.0; }
    void StartAttribution() override { ++attributionStarts; }
    int attributionStarts = 0;
    std::optional<std::string> ReadResourceText(const std::string& path) const override {
        auto it = resources.find(path);
        if (it == resources.end()) return std::nullopt;
        return it->second;
    }
    int quits = 0;
    std::map<std::string, std::string> resources;
};

// Gives compressed bytes in the form that AnswerDownload and FakeFolder accept.
inline Start::Bytes Zipped(const std::string& text) {
    return Q407::Util::ZlibNetUtil::Compress(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

struct HeardStates : IStartAnyLaunchStateListener {
    // Every announcement is appended, repeats included, so the list shows the path taken and not
    // just the states reached.
    void OnStartAnyLaunchState(StartEntity*, const Start::LaunchState& s) override { heard.push_back(s); }
    std::vector<Start::LaunchState> heard;
};

// A start tree over the fakes and a Start context that holds a real game-server client (never
// sending: its calls go through FakeServer), game-log client and chat manager, with the launch
// states it announced.
struct Rig {
    // Declaration order matters from here on: `env` refers to the three objects above it, and the
    // clients below are built from `env`. The systems come after the fakes and contexts they use,
    // so they are destroyed before them.
    Engine::Clock clock;
    Engine::WebRequests web;
    Engine::NetworkReachability reachability;
    Q407::Backend::ServerEnv env{web, clock, reachability, nullptr};
    ZR::Backend::ZRGameServer gameServer{env, Q407::Backend::ClientVersionInfo{"android", 1, 0, 0, 1}, {}};
    ZR::GameLog::Server::LogServer logServer{env, Q407::Backend::ClientVersionInfo{"android", 1, 0, 0, 1}};
    Q407::Backend::Chat::ChatManager chat;
    FakeServer server;
    FakeDownloads downloads;
    FakeAccounts accounts;
    FakeGameData gameData;
    FakeAssets assets;
    FakeFolder folder;
    FakeConfig config;
    FakePopup popup;
    FakeTexts texts;
    FakeApp app;
    StartContext context;
    WorldContext world;
    ZR::GameOpera::ContOpenRows gameDataRows;
    // This facade gets no game data rows, while the systems receive `gameDataRows` through their
    // own callback. The random source returns the lower bound, so a pick takes the first
    // candidate.
    Start::StartFacade facade{context, config.config, [] { return static_cast<const ZR::GameOpera::ContOpenRows*>(nullptr); },
                              [](int32_t lo, int32_t) { return lo; }};
    std::unique_ptr<Start::StartSystems> systems;
    HeardStates listener;
    // An alias for the listener's list, which is why the listener has to be declared first.
    std::vector<Start::LaunchState>& heard = listener.heard;
    // The launch scripts the play bot was asked to prepare.
    std::vector<std::string> botLaunches;
    // Each set-up of the persistent interface: the launch state and the fonts loaded by then.
    std::vector<std::string> globalUISetUps;
    // The wall clock the start-up's waits for a server read, in seconds.
    double wall = 100.0;

    Rig() {
        RegisterStartEntityIndices(context);
        RegisterWorldEntityIndices(world);
        context.SetStartAccInfoService(&accounts);
        context.SetStartBackendService(&gameServer, &logServer, &chat);
        // The nine fakes are passed by position and must follow the order of LaunchEnv's members.
        // The callbacks are set by name afterwards.
        Start::LaunchEnv launchEnv{&server, &downloads, &gameData, &assets, &folder, &config,
                                   &popup,  &texts,     &app,      {},      {},      {}};
        launchEnv.setupBotLaunch = [this](const std::string& script) { botLaunches.push_back(script); };
        // Reads the field at each call, so a test moves time forward by changing `wall`.
        launchEnv.wallClock = [this] { return wall; };
        launchEnv.initializeGlobalUI = [this] {
            globalUISetUps.push_back(std::string(Start::LaunchStateName(State())) + " after " +
                                     std::to_string(assets.fonts.size()) + " font loads");
        };
        systems = std::make_unique<Start::StartSystems>(
            Start::StartWorld{context, facade, &world, launchEnv, [this] { return &gameDataRows; }});
        systems->Initialize();
        // Added after Initialize, so a state announced while the systems initialise does not
        // appear in `heard`.
        context.startLaunchStateEntity()->AddStartAnyLaunchStateListener(&listener);
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // One frame is Execute followed by Cleanup; the pair stays together so that each frame
            // starts from a cleaned-up context.
            systems->Execute();
            systems->Cleanup();
        }
    }
    Start::LaunchState State() { return context.startLaunchState().Value; }
    // The join state may not exist yet, and reading it then would fail, so its absence is reported
    // as Nothing. Login and PlayerGuid treat theirs the same way.
    Start::JoinState Join() { return context.hasStartJoinState() ? context.startJoinState().Value : Start::JoinState::Nothing; }
    Start::LoginState Login() {
        return context.hasStartLoginState() ? context.startLoginState().Value : Start::LoginState::INIT;
    }
    std::string PlayerGuid() { return context.hasStartPlayerInst() ? context.startPlayerInst().guid : std::string(); }
    // What the launch scene and the loading screen do when their state comes.
    void PlayScenes() {
        // Acts only while the launch waits for a scene and does nothing in other states, so it can
        // be called before every frame.
        if (State() == Start::LaunchState::PendLaunch3SceneEnd)
            context.ReplaceStartLaunch3SceneState(Start::Launch3SceneState::End);
        if (State() == Start::LaunchState::PendTitleAnimEnd) context.ReplaceStartTitleAnimState(Start::TitleAnimState::End);
    }
    // The player taps the title.
    void TapTitle() {
        // All three states are set before the next frame runs, so the systems never see a started
        // launch with old join or login states.
        context.ReplaceStartLaunchState(Start::LaunchState::Started);
        context.ReplaceStartJoinState(Start::JoinState::PlayerCreatingForSvr, false);
        context.ReplaceStartLoginState(Start::LoginState::INIT, nullptr);
    }
    // A restart of the launch (the title scene through "Launch2Scene").
    void Restart() {
        // Resets the launch and server states only. Join, login and player data stay as the
        // previous run left them, and the systems have to cope with that.
        context.ReplaceStartLaunchState(Start::LaunchState::Init);
        context.ReplaceStartServerState(Start::ServerState::NotReady);
    }

    // Runs frames, playing the scenes' part, until the launch state is `target` or a call or
    // download waits.
    void RunTo(Start::LaunchState target, int maxFrames = 50) {
        // The scenes act before the frame, so the same frame already sees their end. Running out
        // of frames raises no failure: while the start-up waits for an answer the state stays
        // where it is, so the caller checks State() afterwards.
        for (int i = 0; i < maxFrames && State() != target; ++i) {
            PlayScenes();
            Frame();
        }
    }
    // The status reply with both kept files current or not.
    void AnswerStatus(bool cliOK, bool txtOK, const std::string& hash = "h1") {
        // AnswerStatus(true, false), for example, reports the binary data as current and the texts
        // as outdated. The status query must be the oldest pending call, or Answer throws.
        server.Answer("meta/queryStatusV2", "OK",
                      {{"gdHash", hash}, {"md5cliOK", cliOK}, {"md5txtOK", txtOK}, {"gameTime", 1000.0}});
    }
    void AnswerDownload(const Start::Bytes& bytes, bool ok = true) {
        // A download must be waiting, since the front of an empty queue may not be read. It is
        // removed before `done` runs, because that callback may request the next one.
        auto [url, done] = std::move(downloads.gets.front());
        downloads.gets.pop_front();
        // A failed download passes null instead of the bytes, whatever was given.
        done(ok, ok ? &bytes : nullptr);
    }
    static json Account(const std::string& guid, json players = json::array(), const std::string& state = "OK") {
        // The pass key is derived from the guid, so "g1" gets "pk-g1" and a test can tell whose
        // key was used.
        return {{"guid", guid}, {"passKey", "pk-" + guid}, {"lastServerID", ""}, {"countryCode", "KR"},
                {"state", {{"stateCode", state}}}, {"players", players}};
    }
};

// The smallest text data with one entry, usable compressed through Zipped as a downloaded or kept
// file.
inline const std::string kTexts = R"({"Text":[{"key":"HELLO","value":"Hello"}]})";

}  // namespace starttest
