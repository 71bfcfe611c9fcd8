// The client's services in whole runs against the local game server: the launcher makes the
// platform stand-ins (the sign-in glue bound to loopback providers, the web image cache
// registered and downloading through the client's web requests, the local notifications told of
// the application pause), the game-log records reach the log server, and in the window build the
// effects and the music play through SDL2_mixer on the dummy audio driver.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "ClientPlatform.h"
#include "FakeGameServer.h"
#include "app/support/LocalServerRun.h"

#include "contexts/StartContext.h"
#include "game/backend/gamelog/SignIn.h"
#include "game/contexts/ContextRecords.h"
#include "game/root/Contexts.h"
#include "game/services/LocalNotiController.h"
#include "game/services/WebImageCache.h"
#include "game/ui/framework/GameInst.h"
#include "platform/engine/Input.h"
#include "platform/engine/UIControls.h"

#if ZR_WINDOW
#include "platform/window/MixerAudio.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};

struct ServicesRun : LocalServerRun {
    App::ClientOptions Options() { return RunOptions(600, ScriptedFight(2, 100, 1)); }
    // What the presenter of a headless run does: the scripted player's input to the interface.
    static void Feed(const App::FrameView& view, bool paused) {
        Engine::InputState input = view.playerInput ? *view.playerInput : Engine::InputState{};
        input.applicationPaused = paused;
        if (view.ui) view.ui->ProcessInput(input, kScreen);
    }
    static bool InPlay(const App::FrameView& view) {
        StartContext& s = view.contexts.start();
        return view.battles && s.hasStartLaunchState() && s.startLaunchState().Value >= Start::LaunchState::Play;
    }
};

TEST_F(ServicesRun, ThePlatformStandInsAndTheGameLogThroughARun) {
    App::Client* client = nullptr;
    int pauseFrame = 0;  // 1: paused this frame, 2: back, 3: done
    std::vector<std::string> reminders;
    std::size_t remindersAfterReturn = 99;
    const std::string imageUrl = server->Url("/images/banner.png");
    bool imageAsked = false;
    std::optional<std::optional<Utilities::WebImageCache::Bytes>> image;

    App::ClientOptions o = Options();
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (!InPlay(view) || pauseFrame >= 3) {
            Feed(view, false);
            return true;
        }
        if (pauseFrame == 0) {
            // The player agreed to push and night-time push notifications, then leaves the game.
            auto agrees = std::make_shared<ContextRecord::AccountAccessAccountAgrees>();
            agrees->push = agrees->pushnight = true;
            view.contexts.start().ReplaceStartAccountAgrees(agrees);
            Feed(view, true);
            for (const auto& [id, n] : client->Platform().Notifications().scheduled) reminders.push_back(n.body);
            pauseFrame = 1;
        } else if (pauseFrame == 1) {
            Feed(view, false);
            remindersAfterReturn = client->Platform().Notifications().scheduled.size();
            pauseFrame = 2;
        } else {
            Feed(view, false);
            if (!imageAsked && client->Platform().ImageCache()) {
                imageAsked = true;
                client->Platform().ImageCache()->GetImageBytes(imageUrl, [&](std::optional<Utilities::WebImageCache::Bytes> b) { image = b; });
            }
            if (image) pauseFrame = 3;
        }
        return true;
    };
    App::Client c(o);
    client = &c;
    const auto result = c.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight);
    EXPECT_EQ(result.fight->failure, "") << All();
    ASSERT_EQ(result.fight->zones.size(), 1u) << All();
    EXPECT_TRUE(result.fight->zones[0].ok) << result.fight->zones[0].error;

    // The application pause in play scheduled the full-stack reminder first; coming back cancelled
    // every reminder.
    ASSERT_FALSE(reminders.empty()) << All();
    EXPECT_NE(reminders[0].find("LOCALPUSH_MSG_REWARD_FULL"), std::string::npos) << reminders[0];
    EXPECT_EQ(remindersAfterReturn, 0u);

    // The title scene's silent Google sign-in reached the loopback provider.
    EXPECT_GE(c.Platform().SignIn("GG").signIns, 1);

    // The image cache is the registered one, kept under the data folder: the download arrived
    // and was written to its file.
    ASSERT_TRUE(c.Platform().ImageCache());
    EXPECT_EQ(UI::GameInst::WebImageCache, c.Platform().ImageCache());
    ASSERT_TRUE(image && *image) << All();
    EXPECT_FALSE((*image)->empty());
    EXPECT_EQ(c.Platform().ImageCache()->folder(), root / "data" / "data" / "WebImageCache");
    EXPECT_TRUE(std::filesystem::exists(c.Platform().ImageCache()->PathFor(imageUrl)));

    // The game-log records of the login and the zone's battle reached the log server.
    const auto names = server->GameLogNames();
    for (const char* name : {"common_login", "stage_start"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

#if ZR_WINDOW

// The mixer with the plays that started, and the clips its music channels played.
class CountingMixer final : public Engine::ISoundManager {
public:
    explicit CountingMixer(ZRWindow::MixerSoundManager& m) : m_(m) {}
    bool HasGroup(const std::string& g) const override { return m_.HasGroup(g); }
    void CreateGroup(const std::string& g, std::int32_t cap) override { m_.CreateGroup(g, cap); }
    void SetGroupCap(const std::string& g, std::int32_t cap) override { m_.SetGroupCap(g, cap); }
    bool GroupHasClip(const std::string& g, const std::string& c) const override { return m_.GroupHasClip(g, c); }
    void SaveClipToGroup(const std::string& g, Engine::ClipPtr c) override { m_.SaveClipToGroup(g, std::move(c)); }
    Engine::ClipPtr GetClip(const std::string& c) const override { return m_.GetClip(c); }
    void DeleteClip(const std::string& c) override { m_.DeleteClip(c); }
    void DeleteGroupClips(const std::string& g) override { m_.DeleteGroupClips(g); }
    std::optional<Engine::PlayHandle> PlayCappedSFX(const std::string& clip, const std::string& capKey, float volume, float pitch,
                                                    bool loop) override {
        auto h = m_.PlayCappedSFX(clip, capKey, volume, pitch, loop);
        if (h) played.insert(clip);
        return h;
    }
    void StopHandle(Engine::PlayHandle h) override { m_.StopHandle(h); }
    void StopGroup(const std::string& g) override { m_.StopGroup(g); }
    void StopClip(const std::string& c) override { m_.StopClip(c); }
    void SetHandleLoop(Engine::PlayHandle h, bool loop) override { m_.SetHandleLoop(h, loop); }
    float GetSFXVolume() const override { return m_.GetSFXVolume(); }
    void SetSFXVolume(float v) override { m_.SetSFXVolume(v); }
    void SetMusicVolume(float v) override { m_.SetMusicVolume(v); }
    void SetCrossDuration(float s) override { m_.SetCrossDuration(s); }
    void AddConnection(const std::string& n, std::vector<std::string> clips, Engine::PlayMethod m) override {
        m_.AddConnection(n, std::move(clips), m);
    }
    void PlayConnection(const std::string& n, std::int32_t from) override { m_.PlayConnection(n, from); }
    void PlayMusic(const std::string& c, bool loop) override { m_.PlayMusic(c, loop); }
    void Step(float dt) override {
        m_.Step(dt);
        maxPlaying = std::max(maxPlaying, m_.PlayingCount());
    }
    std::set<std::string> played;
    std::size_t maxPlaying = 0;

private:
    ZRWindow::MixerSoundManager& m_;
};

TEST_F(ServicesRun, TheWindowBuildPlaysEffectsAndMusicThroughTheMixer) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        ZRWindow::MixerSoundManager probe;
        if (!probe.ok()) GTEST_SKIP() << "no audio device could be opened on the dummy driver";
    }
    CountingMixer* counting = nullptr;
    Engine::IAudioSource* music[2] = {nullptr, nullptr};
    std::set<std::string> musicPlayed;
    App::ClientOptions o = Options();
    std::unique_ptr<ZRWindow::MixerSoundManager> mixer;
    o.makeSound = [&] {
        mixer = std::make_unique<ZRWindow::MixerSoundManager>();
        App::ClientSound s;
        s.musicA = mixer->MusicSource(0);
        s.musicB = mixer->MusicSource(1);
        music[0] = s.musicA.get();
        music[1] = s.musicB.get();
        auto manager = std::make_unique<CountingMixer>(*mixer);
        counting = manager.get();
        s.manager = std::move(manager);
        return s;
    };
    o.onFrameEnd = [&](const App::FrameView& view) {
        Feed(view, false);
        for (Engine::IAudioSource* source : music)
            if (source && source->isPlaying() && source->clip()) musicPlayed.insert(source->clip()->name);
        return true;
    };
    {
        App::Client client(o);
        const auto result = client.Run();
        ASSERT_TRUE(result.loggedIn) << result.message;
        ASSERT_TRUE(result.fight);
        EXPECT_EQ(result.fight->failure, "") << All();
        ASSERT_TRUE(counting);
        // The scripted player's clicks sounded through the mixer's channels.
        EXPECT_TRUE(counting->played.count("Clips/UI/select")) << All();
        EXPECT_GE(counting->maxPlaying, 1u);
        // The idle battle's field music and the main battle's lobby music played on the jukebox's
        // mixer channels.
        EXPECT_TRUE(musicPlayed.count("village_theme")) << All();
        EXPECT_TRUE(musicPlayed.count("LOBBY")) << All();
    }
    mixer.reset();  // after the client, whose sources and manager speak to it
}

#endif

}  // namespace
