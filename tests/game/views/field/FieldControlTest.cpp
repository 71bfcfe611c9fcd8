/*
 * Checks how the field's controllers work together when the shown battle changes: root, mask, show
 * and hide events, skill requests, scene start, flying rewards, effect sounds and health bars. The
 * outer services are fakes that write each call as a short text into one shared log, so a test can
 * compare the order of calls across cameras, interface, mask and audio. Take returns the log and
 * empties it, which limits each comparison to what happened since the last Take. The battle
 * contexts, pools and effects come from the field fixture and are real.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/views/cache/FieldFixture.h"
#include "contexts/BattleManagerListeners.h"
#include "contexts/BattleManagerMatcher.h"
#include "contexts/StartContext.h"
#include "contexts/WorldListeners.h"
#include "game/meta/TimeService.h"
#include "game/views/effect/BattleEffectController.h"
#include "game/views/effect/EffectSoundPlayer.h"
#include "game/views/effect/SimpleEffectView.h"
#include "game/views/field/BattleField.h"
#include "game/views/field/BattleRoot.h"
#include "game/views/field/BattleSceneController.h"
#include "game/views/field/BattleSkillDirector.h"
#include "game/views/field/MainBattleMaskDirector.h"
#include "game/views/field/ViewEventController.h"
#include "game/views/sound/AudioPorts.h"
#include "game/views/sound/SfxResumeOrStopHelper.h"
#include "platform/engine/UIControls.h"

namespace ViewsTest::Field {
namespace {

using namespace Views::Field;

// The shared log, set by the fixture's constructor and cleared by its destructor. Outside that
// span Call does nothing, so a fake used during teardown cannot write into a dead list.
std::vector<std::string>* gCalls = nullptr;
void Call(std::string c) {
    if (gCalls != nullptr) gCalls->push_back(std::move(c));
}

// name is declared before object because object is built from it; the constructor's parameter has
// already been moved from by then.
struct FakeCamera : IBattleCamera {
    explicit FakeCamera(std::string n) : name(std::move(n)), object(name) {}
    void SetupBattle(const std::string& b) override { Call(name + " setup " + b); }
    Engine::SceneObject* cameraObject() override { return &object; }
    void SetCameraEnabled(bool on) override { Call(name + (on ? " enabled" : " disabled")); }
    void SetEnableFocus(bool on) override { Call(name + " focus " + (on ? "on" : "off")); }
    std::string name;
    Engine::SceneObject object;
};

struct FakeUi : IBattleUi {
    bool modal = false;
    void ShowIdleBattleUI() override { Call("ui show idle"); }
    void HideIdleBattleUI() override { Call("ui hide idle"); }
    bool IsAnyMenuModalWindowOpened() const override { return modal; }
    void CloseLoadingWindow(const std::string& id) override { Call("ui close " + id); }
    void RebootGame() override { Call("ui reboot"); }
    void SetValuBoardTouch(bool on) override { Call(std::string("touch ") + (on ? "on" : "off")); }
};

struct FakeMask : IFadeMask {
    void ResetFadeMask(bool transparent) override { Call(std::string("mask reset ") + (transparent ? "clear" : "opaque")); }
    void FadeIn() override { Call("mask in"); }
    void FadeOut(bool later) override { Call(std::string("mask out") + (later ? " later" : " now")); }
};

// One object stands for both the sound and the music interface. PlaySFX is left silent here, and
// the test that needs it overrides it.
struct FakeAudio : Views::Sound::IAudioController, Views::Sound::IBgmPlayer {
    void SetSoundRegion(const std::string& r) override { Call("region " + r); }
    void ResumeGroup(const std::string& g) override { Call("resume " + g); }
    void StopGroup(const std::string& g) override { Call("stop " + g); }
    // to_string writes six decimals, so a delay of 0.25 appears in the log as 0.250000.
    void QueueSFX(const std::string& id, float delay) override { Call("queue " + id + " " + std::to_string(delay)); }
    void PlaySFX(const std::string&, const std::vector<std::string>&) override {}
    void PlayBattleBGM(const std::string& b) override { Call("bgm " + b); }
    void SetTurnOnOff(bool on) override { Call(std::string("bgm ") + (on ? "on" : "off")); }
};

// Keeps the last rate set, so tests can both plant a rate and read what the controllers made of
// it.
struct FakeTime : Meta::ITimeService {
    float rate = 1;
    void SetTimeRate(float v) override { rate = v; }
    float GetTimeRateForTest() const override { return 1; }
    void SetTimeRateForTest(float) override {}
    float GetTimeRate() const override { return rate; }
    float GetDeltaTime() const override { return 0.1f; }
};

class FieldControlTest : public FieldFixture {
protected:
    // Builds the root on the fakes and a small set of active battle names. The field and the mask
    // come first, in the initializer list, since the root's Env only points to them. Managers()
    // may be called that early because its lambda looks into the services, which belong to the
    // base and already exist.
    FieldControlTest() : field(fieldRoot, pools.get()), mask({&fakeMask, &ui, &world, Managers()}) {
        gCalls = &calls;
        BattleRoot::Env env;
        env.idleCamera = &idleCam;
        env.entryCamera = &entryCam;
        env.battleFieldTransform = &fieldRoot;
        env.battleField = &field;
        env.maskDirector = &mask;
        env.bgm = &audio;
        env.time = &time;
        env.battleManager = Managers();
        env.isBattleActive = [this](std::string_view n) { return active.count(std::string(n)) > 0; };
        // Activation is logged and remembered, so a later isBattleActive for the same name is
        // true. That is what makes a second restart take another path than the first.
        env.setBattleActive = [this](std::string_view n, bool on) {
            Call("activate " + std::string(n));
            if (on) active.insert(std::string(n));
        };
        root = std::make_unique<BattleRoot>(env);
        AddEffect("hit_001");
        Views::Effect::BattleEffectController::Env e;
        e.pools = pools.get();
        e.showBattleEffect = [] { return true; };
        e.battleManager = Managers();
        effects = std::make_unique<Views::Effect::BattleEffectController>(e);
    }
    // The mask unregisters while the contexts it listens on are still alive, as they belong to the
    // base and go later.
    ~FieldControlTest() override {
        mask.RemoveListeners();
        gCalls = nullptr;
    }
    std::function<BattleManagerContext*(const std::string&)> Managers() {
        return [this](const std::string& n) { return services.BattleManagerFor(n); };
    }
    // The exchange hands over the log and leaves an empty one behind.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    // Order matters from here on: the fakes stand before the mask and the root that point to them,
    // so they are built earlier and destroyed later.
    std::vector<std::string> calls;
    FakeCamera idleCam{"idle"}, entryCam{"entry"};
    FakeUi ui;
    FakeMask fakeMask;
    FakeAudio audio;
    FakeTime time;
    std::set<std::string> active;
    BattleField field;
    MainBattleMaskDirector mask;
    std::unique_ptr<BattleRoot> root;
    std::unique_ptr<Views::Effect::BattleEffectController> effects;
};

TEST_F(FieldControlTest, SetupBattleSwitchesCamerasOnceAndEndsTheShownEffects) {
    // This effect belongs to the main battle, yet it must end as soon as the idle battle is set
    // up.
    ASSERT_NE(effects->ShowSimpleEffect(&fieldRoot, {}, Views::Effect::kFaceLeft, "hit_001", "MainBattle", 1, 5), nullptr);
    root->SetupBattle("IdleBattle");
    EXPECT_EQ(Take(), (std::vector<std::string>{"idle setup IdleBattle", "bgm IdleBattle", "mask reset opaque"}));
    EXPECT_TRUE(root->IsCurrentUsingIdleBattleCam());
    EXPECT_FALSE(entryCam.object.activeSelf());
    EXPECT_EQ(fieldRoot.GetComponentsInChildren<Views::Effect::SimpleEffectView>(false).size(), 0u);
    EXPECT_EQ(root->GetActiveBattleFieldCameraBase(), &idleCam);

    // Setting up the battle that is already shown does nothing, so the music does not start over
    // and the mask is not reset.
    root->SetupBattle("IdleBattle");
    EXPECT_TRUE(Take().empty());

    root->SetupBattle("MainBattle");
    EXPECT_EQ(Take(), (std::vector<std::string>{"entry setup MainBattle", "entry focus on", "mask reset opaque"}));
    EXPECT_FALSE(root->IsCurrentUsingIdleBattleCam());
    EXPECT_FALSE(idleCam.object.activeSelf());

    root->SetupBattle("TestBattle");  // the idle camera, no idle music, a clear mask
    EXPECT_EQ(Take(), (std::vector<std::string>{"idle setup TestBattle", "mask reset clear"}));
    EXPECT_EQ(root->GetActiveBattleName(), "TestBattle");
    EXPECT_EQ(BattleRoot::Current(), root.get());
}

TEST_F(FieldControlTest, RestartIdleBattleStartsItOnceThenAsksForARestart) {
    // The rate starts at 0, as after a hide, so the test sees that a restart also lets time run
    // again.
    time.rate = 0;
    root->RestartIdleBattle();
    EXPECT_EQ(time.rate, 1.0f);
    EXPECT_EQ(Take(), std::vector<std::string>{"activate IdleBattle"});
    // The idle battle is now active, so this call activates nothing. It leaves one restart request
    // on the battle's manager context, with the party change as its reason.
    root->RestartIdleBattle();
    EXPECT_TRUE(Take().empty());
    auto proxies = idleMgr.GetGroup(BattleManagerMatcher::BtlMgrProxyRestart()).GetEntities();
    ASSERT_EQ(proxies.size(), 1u);
    EXPECT_EQ(proxies.front()->btlMgrProxyRestart().Reason.Reason, BtlMgr::Proxy::RestartReason::ReasonT::PartyChange);
}

TEST_F(FieldControlTest, HideSavesTheSpeedAndStopsTimeAndTheNextShowRestoresIt) {
    Views::Sound::SfxResumeOrStopHelper sfx(&audio);
    ViewEventController events({root.get(), pools.get(), &sfx, &time, &ui, nullptr, nullptr, nullptr});
    events.OnEnable();
    Take();
    time.rate = 2;
    events.HideIdleBattle();
    EXPECT_EQ(time.rate, 0.0f);
    EXPECT_EQ(events.prevGameSpeed(), 2.0f);
    // Time already stands at 0 here. Saving that value would lose the 2 and leave the game stopped
    // after the next show.
    events.HideIdleBattle();  // a second hide keeps the first rate
    EXPECT_EQ(events.prevGameSpeed(), 2.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"stop SFX", "idle disabled", "ui hide idle", "stop SFX", "idle disabled", "ui hide idle"}));

    events.ShowBattleView("MainBattle", true);
    EXPECT_EQ(time.rate, 2.0f);
    // A saved speed of 0 means that nothing is saved. The next show therefore leaves the rate of 3
    // as it is.
    EXPECT_EQ(events.prevGameSpeed(), 0.0f);
    const auto shown = Take();
    EXPECT_EQ(shown.front(), "region MainBattle");
    EXPECT_EQ(shown[2], "entry enabled");
    EXPECT_EQ(shown[shown.size() - 2], "touch off");
    time.rate = 3;
    events.ShowIdleBattle();
    EXPECT_EQ(time.rate, 3.0f);

    // With a modal window open the idle battle is shown, but touch on the board must not be
    // switched on underneath it.
    ui.modal = true;
    Take();
    events.ShowBattleView("IdleBattle", false);
    const auto idleShown = Take();
    EXPECT_EQ(std::count(idleShown.begin(), idleShown.end(), "touch on"), 0);
    EXPECT_EQ(idleShown.back(), "ui show idle");
    // A name that is not a battle name leaves the sounds alone.
    sfx.SetSfxResumeOrStopByGroup("Lobby", true);
    EXPECT_TRUE(Take().empty());
}

TEST_F(FieldControlTest, TheMaskFollowsItsBattleStates) {
    // From here on ui is the listener entity of the main battle and hides the fixture's fake of
    // the same name.
    auto* ui = mainMgr.btlMgrListenerUIEntity();
    mask.SetupBattle("EclipseBattle");
    Take();
    mask.OnBtlMgrAnyStateDefeat(ui);
    EXPECT_TRUE(Take().empty());
    mask.OnBtlMgrAnyStateTeardown(ui);
    EXPECT_EQ(Take(), std::vector<std::string>{"mask out later"});

    mask.SetupBattle("MainBattle");
    // One entry each, on the battle's listener entity and on the world's: setting up the battle
    // registers the mask once.
    EXPECT_EQ(ui->btlMgrAnyStateCombatListener().value.size(), 1u);
    EXPECT_EQ(world.worldListenerUIEntity()->worldEventAnyFadeListener().value.size(), 1u);
    Take();
    mask.OnBtlMgrAnyStateCombat(ui);
    mask.OnBtlMgrAnyStateRestart(ui);
    mask.OnBtlMgrAnyStateReady(ui);
    mask.OnWorldEventAnyFade(nullptr, true, "IdleBattle");
    mask.OnWorldEventAnyFade(nullptr, true, "MainBattle");
    mask.OnBtlMgrAnyPaused(ui);
    // The cover is state of the mask itself and not in the log, so it is checked apart from the
    // calls.
    EXPECT_TRUE(mask.bgCover());
    EXPECT_EQ(Take(), (std::vector<std::string>{"mask in", "mask out now", "ui close SmoothRestart", "mask out now"}));

    mask.SetupBattle("TestBattle");
    EXPECT_FALSE(mask.bgCover());
    // The mask leaves the main battle when another one is set up; as it was the only listener, the
    // component goes with it.
    EXPECT_FALSE(ui->hasBtlMgrAnyStateCombatListener());
    Take();
    // The handlers get no entity here, so they have to go by the battle that was set up and not by
    // the argument.
    mask.OnBtlMgrAnyStateCombat(nullptr);
    mask.OnBtlMgrAnyStateRestart(nullptr);
    mask.OnBtlMgrAnyStateVictory(nullptr);
    EXPECT_EQ(Take(), std::vector<std::string>{"mask out later"});
}

TEST_F(FieldControlTest, TheSkillDirectorQueuesActivatedRequestsAndDestroysThem) {
    BattleSkillDirector director({root.get(), effects.get(), &audio, [this](const std::string& n) -> BattleContext* {
                                      return n == "MainBattle" ? &main : (n == "IdleBattle" ? &idle : nullptr);
                                  }});
    director.Start();
    // One listener entity for each of the two battles that the lookup knows. It must survive a
    // battle reset, or requests made after a restart would go unheard.
    ASSERT_EQ(director.listenerEntities().size(), 2u);
    EXPECT_TRUE(director.listenerEntities()[0]->isDontDestroyOnReset());
    Views::Effect::EffectData data;
    data.prefabID = "hit_001";
    auto* request = main.CreateEntity();
    // A request that is not yet activated is left alone: it stays alive and nothing is queued.
    director.OnBattleViewAnyEffectData(request, &data, 0.5f, false);
    EXPECT_FALSE(request->isBattleDestroyed());
    EXPECT_EQ(effects->QueuedCount(), 0u);
    // Once activated, the request is queued with its delay and destroyed, so it cannot be carried
    // out twice. It was created in the main battle, and the effect is queued under that name.
    director.OnBattleViewAnyEffectData(request, &data, 0.5f, true);
    EXPECT_TRUE(request->isBattleDestroyed());
    EXPECT_EQ(effects->QueuedCount("MainBattle"), 1u);
    auto* sound = idle.CreateEntity();
    director.OnBattleSoundAnyEffect(sound, "SE_HIT", 0.25f);
    EXPECT_TRUE(sound->isBattleDestroyed());
    EXPECT_EQ(Take().back(), "queue SE_HIT 0.250000");
}

TEST_F(FieldControlTest, SceneLoadRaisesTheLaunchStateOnlyAtEnterPlay) {
    StartContext start("Start");
    BattleSceneController controller({&start, pools.get(), &ui, &audio, &audio, true, false, nullptr, nullptr, nullptr});
    // A scene that loads in an earlier launch state must not push the game into play.
    start.ReplaceStartLaunchState(Start::LaunchState::WorldReady);
    controller.OnSceneLoaded();
    EXPECT_EQ(start.startLaunchState().Value, Start::LaunchState::WorldReady);
    start.ReplaceStartLaunchState(Start::LaunchState::EnterPlay);
    controller.OnSceneLoaded();
    EXPECT_EQ(start.startLaunchState().Value, Start::LaunchState::Play);
    // The step from EnterPlay to Play is taken once; a further load in Play changes nothing.
    controller.OnSceneLoaded();
    EXPECT_EQ(start.startLaunchState().Value, Start::LaunchState::Play);
    controller.Start();
    controller.OnNetErrorUserFeedback("FATAL");
    EXPECT_EQ(Take(), (std::vector<std::string>{"resume SFX", "bgm off", "ui reboot"}));
}

TEST_F(FieldControlTest, FlyingObjectsGoBackAfterAppearPlusMovePlusAHundredth) {
    assets.Add("Common/FlyingGold");
    assets.Add("Common/FlyingGem").AddComponent<Engine::RectTransform>();
    // The board is the target of the flying objects and is named in the controller's setup, so it
    // and the tweens are declared before the controller.
    Engine::SceneObject board("board");
    board.SetPosition({5, 5, 0});
    Engine::TweenRunner tweens;
    BattleSceneController controller({nullptr, pools.get(), &ui, nullptr, nullptr, true, true, &board, &tweens, nullptr});
    controller.OnEnable();
    controller.ShowFlyingGoldFromBattle({1, 1, 0}, 0.5f);
    controller.ShowFlyingValuFrom(board, "Common/FlyingGem", {1, 1, 0}, 0.25f, 0.5f);
    ASSERT_EQ(controller.flying().size(), 2u);
    // The time left is appear plus move plus 0.01: 0.5 + 0.01 for the gold, which has no appear
    // time, and 0.25 + 0.5 + 0.01 for the gem.
    EXPECT_FLOAT_EQ(controller.flying()[0].TimeLeft, 0.51f);
    EXPECT_FLOAT_EQ(controller.flying()[1].TimeLeft, 0.76f);
    tweens.Step(0.25f);
    // After the 0.25 s of appearing, the gem stands at its start height 1 plus its own height of
    // 100.
    EXPECT_FLOAT_EQ(controller.flying()[1].GO->position().y, 101.0f);  // first up by its own height
    // 0.5 s leaves the gold 0.01 s, so it is still in flight. The next 0.02 s ends it, while the
    // gem keeps 0.24 s.
    controller.Update(0.5f);
    EXPECT_EQ(controller.flying().size(), 2u);
    controller.Update(0.02f);
    ASSERT_EQ(controller.flying().size(), 1u);
    EXPECT_EQ(controller.flying()[0].IDForCache, "Common/FlyingGem");
    auto& uiCache = pools->GetCache("EntryBattle", Views::IGameObjectPoolController::Pool::UI);
    EXPECT_EQ(uiCache.HowMany("Common/FlyingGold"), 1);

    // The gold comes from the cache again. Clearing must return it there at once and leave the
    // gem, so the cached count is back at 1.
    controller.ShowFlyingGoldFromBattle({1, 1, 0}, 0.5f);
    controller.ClearFlyingGolds();
    ASSERT_EQ(controller.flying().size(), 1u);  // the gem stays in flight
    EXPECT_EQ(uiCache.HowMany("Common/FlyingGold"), 1);
    controller.Update(0.3f);
    EXPECT_TRUE(controller.flying().empty());
}

TEST_F(FieldControlTest, AnEffectPlaysItsSoundsOncePerShowForTheShownBattle) {
    struct Recorder : FakeAudio {
        void PlaySFX(const std::string& region, const std::vector<std::string>& ids) override { Call("play " + region + " " + ids.at(0)); }
    } recorder;
    // The audio is set for all effect sound players at once, not for this one. It has to be taken
    // away at the end of the test, because recorder is a local object.
    Views::Effect::EffectSoundPlayer::SetAudio(&recorder);
    AddEffect("boom_001").AddComponent<Views::Effect::EffectSoundPlayer>().SoundIDs = {"SE_BOOM"};
    root->SetupBattle("MainBattle");
    Take();
    auto* view = effects->ShowSimpleEffect(&fieldRoot, {}, Views::Effect::kFaceLeft, "boom_001", "MainBattle", 1, 5);
    ASSERT_NE(view, nullptr);
    auto* player = view->gameObject()->GetComponentInChildren<Views::Effect::EffectSoundPlayer>(false);
    ASSERT_NE(player, nullptr);
    // Two Updates within one show must play the sound once.
    player->Update();
    player->Update();
    view->TriggerLifeTimeFinishedEvent();
    // The pool lends out the same view again. The player must therefore forget that it has played,
    // or a reused effect would stay silent.
    ASSERT_EQ(effects->ShowSimpleEffect(&fieldRoot, {}, Views::Effect::kFaceLeft, "boom_001", "MainBattle", 1, 5), view);
    player->Update();
    EXPECT_EQ(Take(), (std::vector<std::string>{"play MainBattle SE_BOOM", "play MainBattle SE_BOOM"}));
    Views::Effect::EffectSoundPlayer::SetAudio(nullptr);
}

TEST_F(FieldControlTest, HealthBarsAreLentByKindFromTheBattlesInterfacePool) {
    assets.Add("Battle/UnitUIMob");
    assets.Add("Battle/UnitUIUser");
    // The flag true picks the mob's bar. It is lent under the name of the arena battle but lies in
    // the cache of EntryBattle after its return, so looking under the arena's own name would miss
    // it.
    Engine::SceneObject* mob = field.GetUnitUIFor(true, "ArenaBattle");
    ASSERT_NE(mob, nullptr);
    EXPECT_EQ(mob->parent(), &field.UnitUIBase());
    field.ReturnUnitUI(*mob, true, "ArenaBattle");
    auto& entry = pools->GetCache("EntryBattle", Views::IGameObjectPoolController::Pool::UI);
    EXPECT_EQ(entry.HowMany("Battle/UnitUIMob"), 1);
    // The user's bar was not asked for, so none may have been made or put into the cache.
    EXPECT_EQ(entry.HowMany("Battle/UnitUIUser"), 0);
}

}  // namespace
}  // namespace ViewsTest::Field
