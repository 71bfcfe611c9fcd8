#pragma once
// In-process stand-ins for the start-up's services: a game server whose replies the test
// queues per command and releases when it wants, downloads answered by hand, an in-memory
// account store and data folder, and a popup layer that records what it was asked.
#include "game/base/helper/Zlib.h"
#include "game/start/StartSystems.h"

#include <deque>
#include <map>

namespace starttest {

using nlohmann::json;

struct FakeServer : Start::ILaunchServer {
    struct Call {
        std::string cmd;
        json request;
        ReplyFn reply;
    };
    std::string ServerMode() const override { return mode; }
    void SetServerMode(const std::string& m, const std::string& base, const std::string&) override {
        mode = m;
        baseUrl = base;
    }
    bool CallBare(const std::string& cmd, const json& request, ReplyFn onReply) override {
        pending.push_back({cmd, request, std::move(onReply)});
        sent.push_back(cmd);
        return true;
    }
    void SetupForSession(const std::string& guid, const std::string& ses, std::int32_t seq, double) override {
        session = guid + "/" + ses + "/" + std::to_string(seq);
    }
    void SetGDHash(const std::string& hash) override { gdHash = hash; }
    double TimeSinceRequest() const override { return sinceRequest; }
    bool HasRetryInDelay() const override { return retryInDelay; }

    // Answers the oldest pending call, which must be `cmd`.
    json Answer(const std::string& cmd, const std::string& fec, json reply = json::object()) {
        if (pending.empty() || pending.front().cmd != cmd)
            throw std::runtime_error("no pending " + cmd + (pending.empty() ? "" : ", next is " + pending.front().cmd));
        auto call = std::move(pending.front());
        pending.pop_front();
        call.reply(fec, reply);
        return call.request;
    }

    std::string mode, baseUrl, session, gdHash;
    double sinceRequest = 0;
    bool retryInDelay = false;
    std::deque<Call> pending;
    std::vector<std::string> sent;
};

struct FakeDownloads : Start::ILaunchDownloads {
    void QueryLocation(const std::string& url, int timeout, LocationFn onAnswer) override {
        locationAsked.push_back(url + "@" + std::to_string(timeout));
        location = std::move(onAnswer);
    }
    void GetBytes(const std::string& url, ProgressFn, BytesFn onDone) override { gets.push_back({url, std::move(onDone)}); }
    std::vector<std::string> locationAsked;
    LocationFn location;
    std::deque<std::pair<std::string, BytesFn>> gets;
};

struct FakeAccounts : Start::IAccInfoLoadService {
    void SetServerMode(const std::string& m) override { mode = m; }
    bool HasAccInfoSaved() const override { return stored.count(mode) > 0; }
    void LoadAccInfo() override { loaded = HasAccInfoSaved() ? stored[mode] : Start::Data::AccInfo{}; }
    const Start::Data::AccInfo* GetAccInfo() const override { return loaded ? &*loaded : nullptr; }
    void SetAccInfoAndSave(const Start::AccountFields& a) override {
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
        stored[m] = a;
    }
    std::string mode;
    mutable std::map<std::string, Start::Data::AccInfo> stored;
    std::optional<Start::Data::AccInfo> loaded;
};

struct FakeGameData : Start::IGameDataSetup {
    void SetupText(const Start::TextData& t) override { texts = t; }
    void SetupGameData(const std::string& gd, const std::string& hash, const std::string& lang,
                       std::function<void(int, int)>, std::function<void()> onDone) override {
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
    void DownloadAll(std::function<void(float)>, std::function<void(int)>, std::function<void(bool, const std::string&)> done) override {
        ++downloads;
        finish = std::move(done);
        if (autoSucceed) finish(true, "");
    }
    // Group 0 (the built-in start assets) loads at once; the later groups wait for
    // `FinishLoads`, as a real load finishes in a later frame.
    void LoadGroup(int group, bool, std::function<void(int, int)>, std::function<void()> loaded) override {
        groups.push_back(group);
        if (group == 0)
            loaded();
        else
            pendingLoads.push_back(std::move(loaded));
    }
    void FinishLoads() {
        while (!pendingLoads.empty()) {
            auto next = std::move(pendingLoads.front());
            pendingLoads.pop_front();
            next();
        }
    }
    std::deque<std::function<void()>> pendingLoads;
    bool bundle = true, lan = true, autoSucceed = true;
    std::int64_t size = 0;
    int downloads = 0;
    std::function<void(bool, const std::string&)> finish;
    std::vector<int> groups;
};

struct FakeFolder : Start::IDataFolder {
    std::optional<Start::Bytes> Read(const std::string& name) const override {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    void Write(const std::string& name, const Start::Bytes& bytes) override { files[name] = bytes; }
    std::map<std::string, Start::Bytes> files;
};

struct FakeConfig : Start::ILaunchConfig {
    FakeConfig() {
        Meta::LocalConfig::LocalConfigGameSvr dev;
        dev.serverMode = "dev";
        dev.baseUrl = "http://dev/{0}";
        dev.gdCliUrl = "http://cdn/{0}/data.cli";
        dev.gdTxtUrl = "http://cdn/{0}/{1}/data.txt";
        auto live = dev;
        live.serverMode = "live";
        live.baseUrl = "http://live/{0}";
        config.gameSvrs = {dev, live};
        config.defaultServerMode = "dev";
    }
    void Load() override { ++loads; }
    const Meta::LocalConfig& Config() const override { return config; }
    std::string LanguageCode() const override { return "en"; }
    Meta::LocalConfig config;
    int loads = 0;
};

struct FakePopup : ZR::Backend::ISystemPopup {
    struct Shown {
        std::string name;
        std::string text;
        std::vector<std::function<void()>> actions;
    };
    bool IsPopupOn() const override { return false; }
    void Open(const std::string& title, const std::string& message, ZR::Backend::MsgPopupButtonFlag,
              std::function<void()> listener, bool) override {
        shown.push_back({"message", title + ": " + message, {std::move(listener)}});
    }
    void OpenSceneUIPopup(const std::string& name, std::vector<ZR::Backend::PopupArg> params) override {
        Shown s{name, {}, {}};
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
    std::string Get(const std::string& id) const override { return id; }
    bool Has(const std::string&) const override { return false; }
};

struct FakeApp : Start::IApp {
    void Quit() override { ++quits; }
    double RealtimeSinceStartup() const override { return 7.0; }
    int quits = 0;
};

inline Start::Bytes Zipped(const std::string& text) {
    return Q407::Util::ZlibNetUtil::Compress(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// A start tree over the fakes, with the launch states it announced.
struct Rig {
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
    Start::LaunchStates states;
    std::unique_ptr<Start::StartSystems> systems;
    std::vector<int> heard;

    Rig() {
        Start::LaunchEnv env{&server, &downloads, &accounts, &gameData, &assets, &folder, &config, &popup, &texts, &app,
                             "http://cdn/jvapi/location.txt"};
        systems = std::make_unique<Start::StartSystems>(states, env);
        states.AddLaunchListener([this](Start::LaunchState s) { heard.push_back(static_cast<int>(s)); });
        systems->Initialize();
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) systems->Execute();
    }
    int Launch() const { return static_cast<int>(states.Launch()); }

    // Runs frames, playing the scenes' part (the launch scene ends, the title animation
    // ends), until the launch state is `target` or a call or download waits.
    void RunTo(Start::LaunchState target, int maxFrames = 50) {
        for (int i = 0; i < maxFrames && states.Launch() != target; ++i) {
            if (states.Launch() == Start::LaunchState::PendLaunch3SceneEnd) states.launch3Scene = Start::Launch3SceneState::End;
            if (states.Launch() == Start::LaunchState::PendTitleAnimEnd) states.titleAnim = Start::TitleAnimState::End;
            Frame();
        }
    }
    // The status reply with both kept files current or not.
    void AnswerStatus(bool cliOK, bool txtOK, const std::string& hash = "h1") {
        server.Answer("meta/queryStatusV2", "OK",
                      {{"gdHash", hash}, {"md5cliOK", cliOK}, {"md5txtOK", txtOK}, {"gameTime", 1000.0}});
    }
    void AnswerDownload(const Start::Bytes& bytes, bool ok = true) {
        auto [url, done] = std::move(downloads.gets.front());
        downloads.gets.pop_front();
        done(ok, ok ? &bytes : nullptr);
    }
    static json Account(const std::string& guid, json players = json::array(), const std::string& state = "OK") {
        return {{"guid", guid}, {"passKey", "pk-" + guid}, {"lastServerID", ""}, {"countryCode", "KR"},
                {"state", {{"stateCode", state}}}, {"players", players}};
    }
};

inline const std::string kTexts = R"({"Text":[{"key":"HELLO","value":"Hello"}]})";

}  // namespace starttest
