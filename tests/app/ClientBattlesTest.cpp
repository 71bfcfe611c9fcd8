// The client's battles built from an Env alone, over the World built from the fixture login and
// without a game server: what the replay tests and the benchmarks build; the client's main
// battle replayed from its start data, also with the client's view service binding the unit
// views; the demo's line-up fighting with the game's heroes.
#include "BattleTally.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include "ClientBattles.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/StartContext.h"
#include "game/ui/battle/BattleScreenComponents.h"
#include "game/ui/scene/SceneControllers.h"
#include "game/views/IBattleTargetView.h"
#include "game/views/battle/BattlePortalView.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/gamedata/Records.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/Assembly.h"
#include "game/battle/BattleEntityService.h"
#include "game/base/BattleStateEnums.h"
#include "game/viewdata/BattleEnums.h"
#include "game/battle/manager/BattleDriver.h"
#include "game/battle/trace/TraceRecorder.h"
#include "game/contexts/Feature.h"
#include "game/meta/TimeService.h"
#include "game/protocol/BattleSpawn.h"
#include "game/protocol/Json.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/viewdata/SpineInfo.h"
#include "game/viewdata/UnitArtInfo.h"
#include "game/views/battle/BattleBackgroundView.h"
#include "game/views/battle/BattleUnitBuffDebuffEffectComp.h"
#include "game/views/battle/BattleUnitCCEffectComp.h"
#include "game/views/battle/BattleUnitView.h"
#include "game/views/components/BattleUnitBodyEffectComp.h"
#include "game/views/components/ShieldComp.h"
#include "game/views/EntityLinkerComp.h"
#include "game/views/battle/UnitActionDelay.h"
#include "game/views/camera/BattleFieldCameraIdle.h"
#include "game/views/camera/BattleFieldCameraZoom.h"
#include "platform/engine/Input.h"
#include "game/views/effect/BattleEffectController.h"
#include "game/views/effect/SimpleEffectView.h"
#include "game/viewdata/EffectData.h"
#include "game/contexts/root/EntityObjectLookup.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Skeleton.h"
#include "platform/engine/TextLayout.h"
#include "game/views/battle/units/ChainGaitSpeakerUnitViews.h"
#include "game/views/battle/units/D9DoviJumpUnitViews.h"
#include "game/views/SceneFind.h"
#include "game/views/helpers/FieldHelpers.h"
#include "game/world/support/WorldTreeRig.h"
#include "game/views/FixtureAssets.h"
#include "game/views/UnitBodyTemplates.h"
#include "game/base/Log.h"
#include "game/root/EngineViewService.h"
#include "game/views/cache/GameObjectPoolController.h"
#include "game/contexts/start/StartTypes.h"
#include "game/views/sound/AudioPorts.h"
#include "game/services/sound/AudioController.h"
#include "game/services/sound/SoundAssets.h"
#include "game/views/field/ViewEvents.h"
#include "platform/engine/SoundManager.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Time final : Meta::ITimeService {
    void SetTimeRate(float value) override { rate = value; }
    float GetTimeRateForTest() const override { return 1.0f; }
    void SetTimeRateForTest(float) override {}
    float GetTimeRate() const override { return rate; }
    float GetDeltaTime() const override { return 0.02f; }
    float rate = 1.0f;
};

// The client's view service as the battles meet it: it listens for the assets the battle
// entities ask for, shows each from the battles' pools and binds it (a unit its unit view). A
// preload makes the shortfall at once and tells the battle's manager so.
class ClientViewService final : public Meta::IViewService {
public:
    ClientViewService(Contexts& contexts, Meta::IEngineAssetService& assets, std::function<App::ClientBattles*()> battles)
        : contexts_(contexts),
          battles_(std::move(battles)),
          engine_(contexts, assets, [this]() -> Meta::IBattleViewPools* { return &battles_()->Pools(); }) {}
    void InitBattleContextListeners() override {
        engine_.OnStartAnyLaunchState(nullptr, Start::LaunchState::WorldReady);  // the pools are there
        engine_.InitBattleContextListeners();
    }
    void PreloadUnits(const std::unordered_map<std::string, int32_t>& counts, const std::string& battleName, bool) override {
        battles_()->PoolController().PreloadUnitsSync(counts, battleName);
        if (BattleManagerContext* m = contexts_.battleManager(battleName); m != nullptr && m->btlMgrStateEntity() != nullptr)
            m->btlMgrStateEntity()->isBtlMgrPreloadUnitFinished(true);
    }

private:
    Contexts& contexts_;
    std::function<App::ClientBattles*()> battles_;
    Meta::EngineViewService engine_;
};

// The view service of a rig: none (the battles' instant one, which shows nothing), or the
// client's with every unit's view bound.
enum class RigViews { Instant, Bound };

// One client's battles over a freshly built World.
struct ClientBattlesRig {
    // With `fixturePackages` the battles read the fixture asset packages as the client's do;
    // with the client's view service, they read them too.
    // `loginPatch`: a merge patch (a file of the server fixtures) laid over the fixture login first.
    // `tune` changes the battles' environment before they are made.
    explicit ClientBattlesRig(bool fixturePackages = false, RigViews rigViews = RigViews::Instant,
                              const std::string& loginPatch = {},
                              const std::function<void(App::ClientBattles::Env&)>& tune = {}) {
        ContextsIdExtensions::SubscribeId(rig.contexts);
        rig.Login(loginPatch.empty() ? WorldTreeTest::FixtureLogin() : PatchedLogin(loginPatch));
        rig.Build();
        rig.w().ReplaceWorldMainDungeonZone(1);  // the zone the fixture game data has stages for
        App::ClientBattles::Env env;
        env.contexts = &rig.contexts;
        env.gameData = rig.holder.get();
        env.time = &time;
        env.random = &random;
        env.entityService = &entities;
        env.worldInst = rig.worldInst.get();
        env.unitHelper = rig.helper.get();
        env.playSFX = [this](const std::string& soundID) { sounds.push_back(soundID); };
        if (fixturePackages || rigViews != RigViews::Instant) {
            Views::RegisterUnitBodyTemplateTypes();
            // The units' HP bars carry the battle screens' shield marker.
            UI::RegisterBattleScreenTemplateTypes();
            assets.servePrefabs = true;
            env.assets = &assets;
        }
        if (rigViews != RigViews::Instant) {
            views = std::make_unique<ClientViewService>(rig.contexts, assets, [this] { return battles.get(); });
            env.views = views.get();
        }
        if (tune) tune(env);
        battles = std::make_unique<App::ClientBattles>(std::move(env));
        if (views) views->InitBattleContextListeners();
    }

    static ZR::Res::LoginRes PatchedLogin(const std::string& patchFile) {
        const auto read = [](const std::string& name) {
            std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/server/" + name);
            return nlohmann::json::parse(in);
        };
        nlohmann::json login = read("player_login.json");
        login.merge_patch(read(patchFile));
        return ZR::Proto::FromJsonText<ZR::Res::LoginRes>(login.dump());
    }

    Meta::BattleEntityService::Env EntityEnv() {
        Meta::BattleEntityService::Env e;
        e.gameData = [this] { return static_cast<const GameData::JsonObject::IGameData*>(rig.holder.get()); };
        e.constant = [this](const std::string& key) { return GameData::JsonObject::GetConstant<float>(*rig.holder, key); };
        e.world = [this] { return &rig.w(); };
        return e;
    }
    BattleManagerContext& Idle() { return *rig.contexts.battleManager("IdleBattle"); }

    // The start reply's effect: the stream seeded, the room and plan on the manager; then a
    // minute of game time on the fixed step (or up to `finishWithin` steps, until the battle
    // is won or lost), traced.
    Battle::Trace::Trace FightMainBattle(const std::function<void(BattleContext&)>& afterStep = {}, int finishWithin = 0) {
        std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/server/field_battle.json");
        std::stringstream text;
        text << in.rdbuf();
        const ZR::Proto::Json fixture = ZR::Proto::ParseText(text.str());
        const auto& zone = fixture.at("zones").at(0);
        EXPECT_EQ(zone.at("zone").get<int>(), 1);
        const auto seed = fixture.at("seed").get<std::int32_t>();
        battles->Random().SetSeed("MainBattle", seed);  // what the start call does
        battles->Setup();
        rig.contexts.battleManager("MainBattle")
            ->ReplaceBtlMgrRoomInfo(zone.at("roomID").get<std::string>(), 0, 0,
                                    std::make_shared<ZR::Res::BattleSpawn>(zone.at("btlSpawn").get<ZR::Res::BattleSpawn>()));
        Battle::Trace::Trace trace;
        {
            Battle::Trace::Session session(*battles->Driver(), random, *rig.contexts.battle("MainBattle"), "MainBattle");
            battles->SetActive("MainBattle", true);
            BattleManagerContext& manager = *rig.contexts.battleManager("MainBattle");
            // Lost, or won its last stage (on to the teardown, which sends the finish call).
            const auto finished = [&] {
                const BattleManagerEntity* state = manager.btlMgrStateEntity();
                if (state == nullptr) return false;
                return state->isBtlMgrStateDefeat() ||
                       (state->hasBtlMgrStateTransition() &&
                        state->btlMgrStateTransition().TransitTo == GameEnums::BattleState::Teardown);
            };
            for (int i = 0; i < (finishWithin > 0 ? finishWithin : 3000); ++i) {
                battles->StepFixed();
                if (afterStep) afterStep(*rig.contexts.battle("MainBattle"));
                if (finishWithin > 0 && finished()) break;
            }
            if (finishWithin > 0) {
                EXPECT_TRUE(finished()) << "the main battle did not finish within " << finishWithin << " steps";
            }
            trace = session.trace();
        }
        EXPECT_TRUE(battles->Faults().empty()) << battles->Faults().front().message;
        EXPECT_GE(rig.contexts.battleManager("MainBattle")->btlMgrWave().Wave, 2);
        return trace;
    }

    WorldTreeTest::TreeRig rig;
    Time time;
    Meta::RandomService random{"IdleBattle", 7};
    Meta::BattleEntityService entities{EntityEnv()};
    ViewsTest::FixtureAssets assets;
    std::unique_ptr<ClientViewService> views;
    std::unique_ptr<App::ClientBattles> battles;
    std::vector<std::string> sounds;
};

struct ClientBattlesTest : ::testing::Test, ClientBattlesRig {};

// Steps within which the fixture's main battle is won or lost (ten minutes of game time).
constexpr int kFinishWithin = 30000;

// The wind-ups the assembly gives a unit no view binds are those a unit view without art or
// timing data computes.
TEST(BattleAssemblyWindUps, AreThoseOfAViewWithoutArtData) {
    const Views::UnitArtInfo art;
    const Views::SpineInfo timing;
    const auto [skill, second] = Views::Battle::GetSkillActionDelayFor(art, timing);
    EXPECT_EQ(Battle::Assembly::HeadlessWindUps.attack,
              Views::Battle::BoundPreDelay(Views::Battle::GetAttackActionDelayFor(art, timing)));
    EXPECT_EQ(Battle::Assembly::HeadlessWindUps.skill, Views::Battle::BoundPreDelay(skill));
    EXPECT_EQ(Battle::Assembly::HeadlessWindUps.secondSkill, second);
}

// A start call seeds the battle whole through the battles' random service: its stream, and its
// own draws of the shared kind, so two battles seeded alike draw alike from both.
TEST_F(ClientBattlesTest, TheStartCallsSeedSeedsTheBattlesStreamThroughTheirRandomService) {
    battles->Random().SetSeed("MainBattle", 42);
    Meta::RandomService alone{"IdleBattle", 7};
    alone.SetSeed("MainBattle", 42);
    EXPECT_EQ(random.Int("MainBattle", 0, 1000000), alone.Int("MainBattle", 0, 1000000));
    battles->Random().SetSeed("NoSuchBattle", 5);  // not a battle: the stream alone
    alone.SetSeed("NoSuchBattle", 5);
    EXPECT_EQ(random.Int("NoSuchBattle", 0, 1000000), alone.Int("NoSuchBattle", 0, 1000000));
}

TEST_F(ClientBattlesTest, TheIdleBattleStartsFromTheRootAndFightsOnTheFixedStep) {
    battles->Setup();
    for (const std::string& name : battles->BattleNames()) EXPECT_FALSE(battles->IsActive(name)) << name;
    EXPECT_EQ(battles->StepTree("IdleBattle", App::ClientBattles::Tree::Manager), nullptr);

    time.rate = 0;  // a menu had paused the game
    battles->StartIdleBattle();
    EXPECT_TRUE(battles->IsActive("IdleBattle"));
    EXPECT_EQ(time.rate, 1.0f);
    ASSERT_NE(battles->StepTree("IdleBattle", App::ClientBattles::Tree::Manager), nullptr);
    ASSERT_NE(battles->StepTree("IdleBattle", App::ClientBattles::Tree::Battle), nullptr);

    App::BattleTally tally(*rig.contexts.battle("IdleBattle"), Idle());
    for (int i = 0; i < 3000 && tally.kills == 0; ++i) {
        battles->StepFixed();
        tally.AfterStep();
    }
    EXPECT_TRUE(battles->Faults().empty()) << battles->Faults().front().message;
    ASSERT_TRUE(Idle().btlMgrStateEntity()->isBtlMgrStateCombat());
    EXPECT_EQ(tally.waves, 1);
    EXPECT_GT(tally.kills, 0);
    EXPECT_EQ(Idle().btlMgrUnitEnteredCount().Value.at(GameEnums::TeamType::User), 3);
}

// A window's press reaches the idle battle's camera in the cameras' own screen pixels (1920 x
// 1080 whatever the window's size) and starts its drag where the camera sees the field; a press
// the interface takes leaves the camera following the fight.
TEST_F(ClientBattlesTest, AWindowPressOutsideTheInterfaceStartsTheIdleCamerasDrag) {
    battles->Setup();
    battles->StartIdleBattle();
    for (int i = 0; i < 200; ++i) battles->StepFixed();
    battles->ShowBattleView("IdleBattle");
    battles->UpdateFrame(0.02f);
    Views::Camera::BattleFieldCameraIdle* camera = nullptr;
    for (const auto& root : battles->Scene().roots())
        if (auto* o = root->name() == "IdleBattleCamera" ? root.get() : root->Find("IdleBattleCamera"); o && !camera)
            camera = o->GetComponent<Views::Camera::BattleFieldCameraIdle>();
    ASSERT_NE(camera, nullptr);
    using Mode = Views::Camera::BattleFieldCameraIdle::Mode;

    auto press = [&](float x, bool overUI) {
        Engine::InputState input;
        input.mousePosition = {x, 360, 0};
        input.mouseButtonDown = input.mouseButtonHeld = true;
        battles->TakePointerInput(input, 1280, 720, [overUI](int) { return overUI; });
        battles->UpdateFrame(0.02f);
        return camera->mode();
    };
    EXPECT_EQ(press(640, true), Mode::Follow) << "a press on the interface";
    // Past a 1280-wide window's right edge is past the cameras' screen once scaled, though
    // inside a 1920-wide one.
    EXPECT_EQ(press(1300, false), Mode::Follow) << "a press outside the window";
    EXPECT_EQ(press(1270, false), Mode::Drag);
}

// An entered battle opens with the camera opening its package scripts for it: the view holds the
// field's left end while the party runs in and the enemy arrives, so every hero of the party,
// the back row too, stays in sight until the camera hands over to following the fight.
TEST(ClientBattleCamera, TheMainBattlesOpeningKeepsThePartyInSight) {
    ClientBattlesRig client(true);  // over the fixture packages, whose battle package scripts it
    auto& battles = client.battles;
    auto& rig = client.rig;
    std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/server/field_battle.json");
    std::stringstream text;
    text << in.rdbuf();
    const ZR::Proto::Json fixture = ZR::Proto::ParseText(text.str());
    const auto& zone = fixture.at("zones").at(0);
    battles->Random().SetSeed("MainBattle", fixture.at("seed").get<std::int32_t>());
    battles->Setup();
    rig.contexts.battleManager("MainBattle")
        ->ReplaceBtlMgrRoomInfo(
            zone.at("roomID").get<std::string>(), 0, 0,
            std::make_shared<ZR::Res::BattleSpawn>(zone.at("btlSpawn").get<ZR::Res::BattleSpawn>()));
    battles->SetActive("MainBattle", true);
    battles->ShowBattleView("MainBattle");
    Views::Camera::BattleFieldCameraZoom* camera = nullptr;
    for (const auto& root : battles->Scene().roots())
        if (auto* o = root->name() == "EntryBattleCamera" ? root.get() : root->Find("EntryBattleCamera"); o && !camera)
            camera = o->GetComponent<Views::Camera::BattleFieldCameraZoom>();
    ASSERT_NE(camera, nullptr);
    using Mode = Views::Camera::BattleFieldCameraZoom::Mode;

    BattleManagerContext& manager = *rig.contexts.battleManager("MainBattle");
    const auto inCombat = [&] {
        return manager.btlMgrStateEntity() != nullptr && manager.btlMgrStateEntity()->isBtlMgrStateCombat();
    };
    int step = 0;
    for (; step < 1000 && !inCombat(); ++step) {
        battles->StepFixed();
        battles->UpdateFrame(0.02f);
    }
    ASSERT_TRUE(inCombat());
    // The first three seconds of the wave: the party spawns at the left and runs to its places.
    std::size_t seen = 0;
    for (int i = 0; i < 150; ++i, ++step) {
        battles->StepFixed();
        battles->UpdateFrame(0.02f);
        ASSERT_EQ(camera->mode(), Mode::Intro) << "at " << i * 0.02f << " s of the wave";
        const float left = camera->Position().x - camera->viewWidth() / 2;
        for (BattleEntity* u : rig.contexts.battle("MainBattle")->GetGroup(BattleMatcher::BattleUnit()).GetEntities()) {
            if (!u->hasBattleTeam() || u->battleTeam().Value != GameEnums::TeamType::User || !u->hasPosition())
                continue;
            ++seen;
            EXPECT_GE(u->position().Value.x, left + 0.3f) << "a hero at the view's left edge at " << i * 0.02f << " s";
        }
    }
    EXPECT_GT(seen, 0u);
    for (int i = 0; i < 100; ++i) {
        battles->StepFixed();
        battles->UpdateFrame(0.02f);
    }
    EXPECT_NE(camera->mode(), Mode::Intro) << "the opening hands over after its length";
    EXPECT_TRUE(battles->Faults().empty());
}

// The presentation hooks of the client's battles: the manager's interface sound, the effect
// requests handed to the effect controller, the bone positions of the bound unit views.
TEST_F(ClientBattlesTest, TheBattlesSoundTheirStartAndHandTheirEffectRequestsToTheField) {
    std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/server/field_battle.json");
    std::stringstream text;
    text << in.rdbuf();
    const ZR::Proto::Json fixture = ZR::Proto::ParseText(text.str());
    const auto& zone = fixture.at("zones").at(0);
    battles->Setup();
    rig.contexts.battleManager("MainBattle")
        ->ReplaceBtlMgrRoomInfo(zone.at("roomID").get<std::string>(), 0, 0,
                                std::make_shared<ZR::Res::BattleSpawn>(zone.at("btlSpawn").get<ZR::Res::BattleSpawn>()));
    battles->SetActive("MainBattle", true);
    for (int i = 0; i < 5; ++i) battles->StepFixed();
    EXPECT_EQ(sounds, (std::vector<std::string>{"UI_BEGIN_BATTLE"}));

    BattleContext& battle = *rig.contexts.battle("MainBattle");
    Views::Effect::EffectData art;
    art.prefabID = "art";
    BattleEntity* request = battle.CreateEntity();
    request->AddBattleViewEffectData(&art, 10.0f, true);
    const std::size_t queued = battles->Effects().QueuedCount("MainBattle");
    battles->StepFixed();
    EXPECT_EQ(battles->Effects().QueuedCount("MainBattle"), queued + 1);
    EXPECT_TRUE(!request->isEnabled() || request->isBattleDestroyed());

    // A unit's bone is read from its bound view; an entity without one stands at (0, 0).
    ASSERT_TRUE(battle.hasBattleObjectLookupService());
    BattleEntity* unit = nullptr;
    for (BattleEntity* u : battle.GetGroup(BattleMatcher::BattleUnit()).GetEntities()) {
        if (!u->hasId()) continue;
        Engine::SceneObject* object = battle.ObjLookup()->GetGameObject(u->id().Value);
        auto* view = object != nullptr ? object->GetComponent<Views::Battle::BattleUnitView>() : nullptr;
        const Battle::Vector2 expected = view != nullptr ? view->GetUnitBonePositionInField("shot_eff_4") : Battle::Vector2{};
        EXPECT_EQ(Views::Effect::EffectData(*u, "shot_eff_4").pos, expected);
        unit = u;
    }
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(Views::Effect::EffectData(*request, "shot_eff_4").pos, (Battle::Vector2{0.0f, 0.0f}));
    EXPECT_TRUE(battles->Faults().empty());

    battles->TearDown();
    battles.reset();
    EXPECT_EQ(Views::Effect::EffectData(*unit, "shot_eff_4").pos, (Battle::Vector2{0.0f, 0.0f})) << "the lookup goes with the battles";
}

// The shown battle is the sound region its units' effects play in: a battle shown with its
// sounds makes its region-tagged effects heard, one shown without them or the hidden idle
// battle silences the effect group, and the idle battle's own region is never heard.
TEST_F(ClientBattlesTest, TheShownBattleIsTheRegionItsEffectSoundsPlayIn) {
    Sound::RecordingSoundManager manager;
    Sound::MemorySoundAssets clips;
    clips.AddSO("Sound", "/Clips/SFX/HIT", {Sound::SOUNDDATA_GROUPID::SFX, "Clips/SFX/HIT", 1, 1});
    clips.AddClip("Sound", "Clips/SFX/HIT", 1);
    Controllers::AudioController audio(manager, clips);
    battles->Setup();
    const auto heard = [&](const std::string& region) {
        manager.Step(5);  // the last hit has ended
        return Controllers::AudioController::PlaySFX(region, "HIT").has_value();
    };
    EXPECT_FALSE(heard("MainBattle")) << "no battle shown yet";

    Views::Field::IViewEventHandler& events = battles->ViewEvents();
    events.ShowBattleView("MainBattle", true);
    EXPECT_EQ(Controllers::AudioController::GetRegion(), "MainBattle");
    EXPECT_TRUE(heard("MainBattle"));
    EXPECT_FALSE(heard("ArenaBattle"));

    events.ShowBattleView("MainBattle", false);
    EXPECT_TRUE(audio.IsGroupStopped("SFX"));
    EXPECT_FALSE(heard("MainBattle"));

    events.ShowIdleBattle();
    EXPECT_EQ(Controllers::AudioController::GetRegion(), "IdleBattle");
    EXPECT_FALSE(audio.IsGroupStopped("SFX"));
    EXPECT_FALSE(heard("IdleBattle"));
    EXPECT_FALSE(heard("MainBattle"));
    events.HideIdleBattle();
    EXPECT_TRUE(audio.IsGroupStopped("SFX"));
    events.ShowBattleView("NoSuchBattle", true);  // not a battle: the group stays as it was
    EXPECT_TRUE(audio.IsGroupStopped("SFX"));
    EXPECT_EQ(Controllers::AudioController::GetRegion(), "IdleBattle");
}

// The battle scene's fade mask, over the fixture packages: made with its "Mask" image, opaque when
// the main battle is shown, faded to transparent once it fights, and when it is won faded back to
// opaque after the mask's start interval; the test battle is shown uncovered. The field's frame
// draws it as a player sees it: over the whole band of the shown battle's camera, after everything
// else the camera draws, and not at all while it is transparent.
TEST(ClientBattleMask, CoversTheShownBattleUntilItFightsAndAgainWhenItEnds) {
    ClientBattlesRig rig(true);
    UI::FadeMask* mask = nullptr;
    for (const auto& root : rig.battles->Scene().roots())
        if (root->name() == "FadeMask") mask = root->GetComponent<UI::FadeMask>();
    ASSERT_NE(mask, nullptr) << "the battle scene has no fade mask";
    const Engine::SceneObject* image = mask->gameObject()->Find("Mask");
    ASSERT_NE(image, nullptr) << "the mask's image is not the battle package's template";

    // What the frame draws of the mask: its alpha (none when it draws nothing), whether it covers
    // the camera's band and whether it is the band's last drawing.
    struct Drawn {
        std::optional<float> alpha;
        bool coversBand = false, last = false;
    };
    const Engine::FixedAdvanceMeasurer measurer;
    Engine::DrawSettings settings;
    Engine::DrawFrame frame;
    const auto drawn = [&] {
        std::vector<const Engine::SceneObject*> roots;
        for (const auto& r : rig.battles->Scene().roots()) roots.push_back(r.get());
        Engine::BuildDrawFrame(roots, measurer, settings, frame);
        Drawn d;
        const auto& commands = frame.ScreenPass()->list.commands;
        std::optional<Engine::Rect> band;
        for (std::size_t i = 0; i < commands.size(); ++i) {
            const Engine::DrawCommand& c = commands[i];
            if (c.kind == Engine::DrawKind::ClipPush) band = c.rect;
            if (c.source != image) continue;
            d.alpha = c.color.a;
            const Engine::Rect b = band.value_or(Engine::Rect{0, 0, settings.screenSize.x, settings.screenSize.y});
            d.coversBand = c.rect.x <= b.x && c.rect.y <= b.y && c.rect.xMax() >= b.xMax() && c.rect.yMax() >= b.yMax();
            d.last = i + 1 == commands.size() || commands[i + 1].kind == Engine::DrawKind::ClipPop;
        }
        return d;
    };

    int steps = 0;
    bool opaqueWhenShown = false, clearedInCombat = false, waitedAtVictory = false, victory = false;
    Drawn shown, fighting;
    rig.FightMainBattle(
        [&](BattleContext&) {
            if (steps++ == 0) {
                rig.battles->ShowBattleView("MainBattle");
                opaqueWhenShown = mask->alpha() == 1.0f;
                shown = drawn();
            }
            rig.battles->UpdateFrame(0.02f);
            const BattleManagerEntity* state = rig.rig.contexts.battleManager("MainBattle")->btlMgrStateEntity();
            if (state == nullptr) return;
            if (state->isBtlMgrStateCombat() && mask->alpha() == 0.0f && !clearedInCombat) {
                clearedInCombat = true;
                fighting = drawn();
            }
            if (state->isBtlMgrStateVictory() && !victory) {
                victory = true;
                waitedAtVictory = mask->alpha() == 0.0f && mask->fadeOutPending();
            }
        },
        kFinishWithin);
    // The start interval (a second) and the fade to opaque (half a second).
    for (int i = 0; i < 100; ++i) rig.battles->UpdateFrame(0.02f);
    const bool coveredAtTheEnd = mask->alpha() == 1.0f;
    const Drawn ended = drawn();
    EXPECT_TRUE(opaqueWhenShown);
    EXPECT_EQ(shown.alpha, std::optional<float>(1.0f)) << "the opaque mask is not drawn";
    EXPECT_TRUE(shown.coversBand) << "the mask leaves part of the battle's band uncovered";
    EXPECT_TRUE(clearedInCombat);
    EXPECT_EQ(fighting.alpha, std::nullopt) << "the transparent mask is still drawn";
    EXPECT_TRUE(victory) << "the main battle was not won";
    EXPECT_TRUE(waitedAtVictory) << "the won battle was covered before the mask's start interval";
    EXPECT_TRUE(coveredAtTheEnd);
    EXPECT_EQ(ended.alpha, std::optional<float>(1.0f));
    EXPECT_TRUE(ended.coversBand && ended.last) << "the ended battle's field is drawn over its mask";
    rig.battles->ShowBattleView("TestBattle");
    EXPECT_EQ(mask->alpha(), 0.0f) << "the test battle is shown uncovered";
    EXPECT_EQ(drawn().alpha, std::nullopt);
}

// The battle scene's controller: a load of the scene while the launch enters play raises it to
// Play (a load in any other state changes nothing), and when the scene first runs it applies the
// stored switches: effect sounds off stops the effect group, music off turns the music off.
TEST(ClientBattleScene, FinishesTheLaunchAndAppliesTheStoredSoundSwitchesWhenItStarts) {
    Sound::RecordingSoundManager manager;
    Sound::MemorySoundAssets clips;
    Controllers::AudioController audio(manager, clips);
    struct Music final : Views::Sound::IBgmPlayer {
        void PlayBattleBGM(const std::string&) override {}
        void SetTurnOnOff(bool turnOn) override { on = turnOn; }
        bool on = true;
    } music;
    ClientBattlesRig r(false, RigViews::Instant, {}, [&music](App::ClientBattles::Env& env) {
        env.sfxOn = [] { return false; };
        env.bgmOn = [] { return false; };
        env.bgm = &music;
    });
    StartContext& start = r.rig.contexts.start();
    start.ReplaceStartLaunchState(Start::LaunchState::WorldReady);
    r.battles->OnSceneLoaded();
    EXPECT_EQ(start.startLaunchState().Value, Start::LaunchState::WorldReady);
    start.ReplaceStartLaunchState(Start::LaunchState::EnterPlay);
    r.battles->OnSceneLoaded();
    EXPECT_EQ(start.startLaunchState().Value, Start::LaunchState::Play);
    r.battles->OnSceneLoaded();
    EXPECT_EQ(start.startLaunchState().Value, Start::LaunchState::Play);

    r.battles->Setup();
    EXPECT_FALSE(audio.IsGroupStopped("SFX"));
    EXPECT_TRUE(music.on);
    r.battles->UpdateFrame(0.02f);
    EXPECT_TRUE(audio.IsGroupStopped("SFX"));
    EXPECT_FALSE(music.on);
}

// The World's battle-status events switch battles; the schedule's trees follow.
TEST_F(ClientBattlesTest, BattleStatusEventsSwitchBattlesUntilTearDown) {
    battles->Setup();
    battles->Setup();  // a second set-up changes nothing
    rig.w().CreateEntity()->AddWorldBattleStatusChangedEvent("IdleBattle", true);
    rig.Frame();
    EXPECT_TRUE(battles->IsActive("IdleBattle"));
    Feature* manager = battles->StepTree("IdleBattle", App::ClientBattles::Tree::Manager);
    ASSERT_NE(manager, nullptr);
    manager->Execute();  // the schedule's step: the manager's guarded step
    EXPECT_NE(Idle().btlMgrStateEntity(), nullptr);

    rig.w().CreateEntity()->AddWorldBattleStatusChangedEvent("IdleBattle", false);
    rig.w().CreateEntity()->AddWorldBattleStatusChangedEvent("NoSuchBattle", true);
    rig.Frame();
    EXPECT_FALSE(battles->IsActive("IdleBattle"));
    EXPECT_EQ(battles->StepTree("IdleBattle", App::ClientBattles::Tree::Manager), nullptr);

    battles->TearDown();
    EXPECT_FALSE(battles->IsSetUp());
    EXPECT_EQ(battles->Driver(), nullptr);
    rig.w().CreateEntity()->AddWorldBattleStatusChangedEvent("IdleBattle", true);
    rig.Frame();  // nobody listens any more
    EXPECT_FALSE(battles->IsActive("IdleBattle"));
}

// A main battle that fails mid-fight (here its wave preparation: the account's zone has no row)
// is stopped and ended as its teardown would end it, outside its own step: it is switched off
// and wiped, and the idle battle, torn down for the hand-over, comes back and fights. A
// second main battle of a playable zone then runs without a fault.
TEST_F(ClientBattlesTest, AFailedMainBattleIsEndedAndTheIdleBattleComesBack) {
    std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/server/field_battle.json");
    std::stringstream text;
    text << in.rdbuf();
    const ZR::Proto::Json zone = ZR::Proto::ParseText(text.str()).at("zones").at(0);
    const auto plan = std::make_shared<ZR::Res::BattleSpawn>(zone.at("btlSpawn").get<ZR::Res::BattleSpawn>());
    BattleManagerContext& main = *rig.contexts.battleManager("MainBattle");
    battles->Setup();
    battles->StartIdleBattle();
    for (int i = 0; i < 50; ++i) battles->StepFixed();
    // The start reply's hand-over: the idle battle tears down, then the main battle starts.
    const auto startMain = [&] {
        Idle().btlMgrStateEntity()->ReplaceBtlMgrStateTransition(GameEnums::BattleState::Combat,
                                                                  GameEnums::BattleState::Teardown, 0.0f);
        for (int i = 0; i < 200 && battles->IsActive("IdleBattle"); ++i) {
            battles->StepFixed();
            rig.Frame();
        }
        ASSERT_FALSE(battles->IsActive("IdleBattle"));
        battles->Random().SetSeed("MainBattle", 11);
        main.ReplaceBtlMgrRoomInfo(zone.at("roomID").get<std::string>(), 0, 0, plan);
        battles->SetActive("MainBattle", true);
    };

    rig.w().ReplaceWorldMainDungeonZone(987654);
    startMain();
    for (int i = 0; i < 200 && battles->Faults().empty(); ++i) battles->StepFixed();
    ASSERT_EQ(battles->Faults().size(), 1u);
    EXPECT_EQ(battles->Faults()[0].battleName, "MainBattle");
    EXPECT_NE(battles->Faults()[0].message.find("987654"), std::string::npos) << battles->Faults()[0].message;
    EXPECT_FALSE(battles->IsActive("MainBattle"));
    ASSERT_TRUE(battles->IsActive("IdleBattle"));
    EXPECT_NE(battles->StepTree("IdleBattle", App::ClientBattles::Tree::Manager), nullptr);
    rig.w().ReplaceWorldMainDungeonZone(1);  // the idle battle fights the account's zone too

    App::BattleTally tally(*rig.contexts.battle("IdleBattle"), Idle());
    for (int i = 0; i < 3000 && tally.kills == 0; ++i) {
        battles->StepFixed();
        tally.AfterStep();
    }
    EXPECT_GT(tally.kills, 0);

    startMain();
    for (int i = 0; i < 500; ++i) battles->StepFixed();
    EXPECT_EQ(battles->Faults().size(), 1u) << battles->Faults().back().message;
    EXPECT_TRUE(battles->IsActive("MainBattle"));
    EXPECT_GE(main.btlMgrWave().Wave, 1);
}

// A battle's delayed effects are its own: the idle battle's last queued effects (the death
// effects of its last fallen, due 0.4 s later) go with it when it hands over, and never show over
// the main battle that follows; the main battle's own queued effects still show when due.
TEST(ClientBattleEffects, TheIdleBattlesQueuedEffectsGoWithItAndNeverShowInTheMainBattle) {
    ClientBattlesRig client(true);  // the fixture packages' effect templates
    auto& battles = client.battles;
    auto& rig = client.rig;
    std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/server/field_battle.json");
    std::stringstream text;
    text << in.rdbuf();
    const ZR::Proto::Json zone = ZR::Proto::ParseText(text.str()).at("zones").at(0);
    battles->Setup();
    battles->StartIdleBattle();
    for (int i = 0; i < 50; ++i) battles->StepFixed();
    Engine::SceneObject* field = nullptr;
    for (const auto& root : battles->Scene().roots())
        if (root->name() == "BattleField") field = root.get();
    ASSERT_NE(field, nullptr);
    // The shown effects of a template, by battle.
    const std::string marker = "Attack/dig_gate";
    const auto shown = [&](const std::string& battleName) {
        int n = 0;
        for (const auto* effect : field->GetComponentsInChildren<Views::Effect::SimpleEffectView>(false))
            n += effect->effectID() == marker && effect->battleName() == battleName ? 1 : 0;
        return n;
    };
    Views::Effect::BattleEffectController& effects = battles->Effects();
    const auto queue = [&](const std::string& battleName, float delay) {
        effects.ShowSimpleEffectWithDelay(field, {0, 0}, GameEnums::DirX::Left, marker, battleName, delay);
    };

    queue("IdleBattle", 0.1f);  // the template shows when due in a running battle
    for (int i = 0; i < 10; ++i) battles->StepFixed();
    ASSERT_EQ(shown("IdleBattle"), 1);

    queue("IdleBattle", 2.0f);
    ASSERT_EQ(effects.QueuedCount("IdleBattle"), 1u);
    // The start reply's hand-over: the idle battle tears down and is switched off, then the main
    // battle starts.
    client.Idle().btlMgrStateEntity()->ReplaceBtlMgrStateTransition(GameEnums::BattleState::Combat,
                                                                    GameEnums::BattleState::Teardown, 0.0f);
    for (int i = 0; i < 200 && battles->IsActive("IdleBattle"); ++i) {
        battles->StepFixed();
        rig.Frame();
    }
    ASSERT_FALSE(battles->IsActive("IdleBattle"));
    EXPECT_EQ(effects.QueuedCount("IdleBattle"), 0u);
    battles->Random().SetSeed("MainBattle", 11);
    rig.contexts.battleManager("MainBattle")
        ->ReplaceBtlMgrRoomInfo(
            zone.at("roomID").get<std::string>(), 0, 0,
            std::make_shared<ZR::Res::BattleSpawn>(zone.at("btlSpawn").get<ZR::Res::BattleSpawn>()));
    battles->SetActive("MainBattle", true);
    for (int i = 0; i < 5; ++i) battles->StepFixed();
    queue("MainBattle", 1.0f);
    for (int i = 0; i < 200; ++i) battles->StepFixed();  // four seconds: past both delays
    EXPECT_EQ(shown("IdleBattle"), 1) << "an effect the idle battle queued showed after it handed over";
    EXPECT_EQ(shown("MainBattle"), 1);
    EXPECT_TRUE(battles->Faults().empty()) << battles->Faults().front().message;
}

// The main battle as the client runs it, from the start data the local game server answers
// zone 1 with, gives the same trace twice, though the engine's shared generator has moved on
// between the two: the battle's own draws of that kind come from its seed.
TEST(ClientBattleReplay, TheClientsMainBattleGivesTheSameTraceTwice) {
    const Battle::Trace::Trace first = ClientBattlesRig().FightMainBattle();
    const Battle::Trace::Trace second = ClientBattlesRig().FightMainBattle();
    EXPECT_GT(first.DrawCount(), 0u);
    const auto difference = Battle::Trace::FirstDifference(first, second);
    EXPECT_FALSE(difference.has_value()) << Battle::Trace::Describe(*difference);
}

// Over the fixture packages (field configuration, kits' view data, drop configuration) the main
// battle repeats itself too, though the engine's shared generator has moved on between the
// two: the loot its hits scatter are entities of the battle, drawn from the battle's own
// generator of that kind.
TEST(ClientBattleReplay, OverTheFixturePackagesTheMainBattleGivesTheSameTraceTwice) {
    std::vector<std::string> warnings;
    ZR::Log::BindWarning([&](std::string_view text) { warnings.emplace_back(text); });
    std::size_t drops = 0;
    const Battle::Trace::Trace first = ClientBattlesRig(true).FightMainBattle([&](BattleContext& battle) {
        drops = std::max(drops, battle.GetGroup(BattleMatcher::BattleDropItem()).count());
    });
    const Battle::Trace::Trace second = ClientBattlesRig(true).FightMainBattle();
    ZR::Log::BindWarning(nullptr);
    EXPECT_GT(drops, 0u);
    const auto difference = Battle::Trace::FirstDifference(first, second);
    EXPECT_FALSE(difference.has_value()) << Battle::Trace::Describe(*difference);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// The file the child test writes the client's main-battle trace to; set by hand, it also gives
// the trace text of one build to compare with another's (a -O0 and an -O2 build must agree).
constexpr const char* kTraceOut = "ZR_CLIENT_BATTLE_TRACE_OUT";

// Runs this test program again on the child test below; its trace comes back through a file.
Battle::Trace::Trace FightInAFreshProcess() {
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("zr-client-battle-" + std::to_string(getpid()) + ".trace");
    std::filesystem::remove(out);
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::string_view(*e).starts_with(std::string(kTraceOut) + "=")) continue;
        env.emplace_back(*e);
    }
    env.push_back(std::string(kTraceOut) + "=" + out.string());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    std::string filter = "--gtest_filter=ClientBattleReplayChild.WritesItsTrace";
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
        ADD_FAILURE() << "could not start " << self;
        return {};
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child test failed";
    if (!std::filesystem::exists(out)) {
        ADD_FAILURE() << "the child wrote no trace";
        return {};
    }
    Battle::Trace::Trace trace = Battle::Trace::ReadFile(out.string());
    std::filesystem::remove(out);
    return trace;
}

TEST(ClientBattleReplay, AFreshProcessGivesTheSameTrace) {
    const Battle::Trace::Trace here = ClientBattlesRig().FightMainBattle();
    const Battle::Trace::Trace there = FightInAFreshProcess();
    ASSERT_FALSE(there.steps.empty());
    const auto difference = Battle::Trace::FirstDifference(here, there);
    EXPECT_FALSE(difference.has_value()) << Battle::Trace::Describe(*difference);
    EXPECT_EQ(here.ResultHash(), there.ResultHash());
}

// The fresh process's side: runs only when the trace file is named.
TEST(ClientBattleReplayChild, WritesItsTrace) {
    const char* out = std::getenv(kTraceOut);
    if (out == nullptr) GTEST_SKIP() << "run by ClientBattleReplay.AFreshProcessGivesTheSameTrace";
    Battle::Trace::WriteFile(ClientBattlesRig().FightMainBattle(), out);
}

// Counts, after each step, the units on the field and those of them a unit view is bound to.
struct BoundUnits {
    std::size_t units = 0, bound = 0;
    void operator()(BattleContext& battle) {
        for (BattleEntity* u : battle.GetGroup(BattleMatcher::BattleUnit()).GetEntities()) {
            if (!u->hasId() || u->isBattleDestroyed()) continue;
            ++units;
            Engine::SceneObject* object = battle.ObjLookup()->GetGameObject(u->id().Value);
            if (object != nullptr && object->GetComponent<Views::Battle::BattleUnitView>() != nullptr) ++bound;
        }
    }
};

// With the client's view service over the fixture packages a view is bound to every unit, and
// the main battle fights to its finish without a warning and repeats itself: what the bound
// views do (their pools, effects, the presentation generator) draws nothing of the battle's.
TEST(ClientBattleReplay, WithItsUnitViewsBoundTheMainBattleFightsToItsFinishAndRepeatsItself) {
    std::vector<std::string> warnings;
    ZR::Log::BindWarning([&](std::string_view text) { warnings.emplace_back(text); });
    BoundUnits counts;
    const Battle::Trace::Trace first =
        ClientBattlesRig(true, RigViews::Bound).FightMainBattle([&](BattleContext& battle) { counts(battle); }, kFinishWithin);
    const Battle::Trace::Trace second = ClientBattlesRig(true, RigViews::Bound).FightMainBattle({}, kFinishWithin);
    ZR::Log::BindWarning(nullptr);
    EXPECT_GT(counts.units, 0u);
    EXPECT_EQ(counts.bound, counts.units) << "a unit on the field without its view";
    EXPECT_GT(first.DrawCount(), 0u);
    const auto difference = Battle::Trace::FirstDifference(first, second);
    EXPECT_FALSE(difference.has_value()) << Battle::Trace::Describe(*difference);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// Through the client's own battles and view service over the fixture packages, the main
// battle's background is made from its pool under the field's background base, with the view
// services and its battle's manager, its layers following it; every unit view carries its
// crowd-control, buff, body-effect and shield parts.
TEST(ClientBattleViews, TheMainBattlesBackgroundAndUnitPartsComeFromTheirPools) {
    ClientBattlesRig rig(true, RigViews::Bound);
    bool background = false;
    std::size_t units = 0;
    rig.FightMainBattle([&](BattleContext& battle) {
        for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleBackground()).GetEntities()) {
            if (background || !e->hasId()) continue;
            Engine::SceneObject* object = battle.ObjLookup()->GetGameObject(e->id().Value);
            ASSERT_NE(object, nullptr) << "the background entity has no view";
            auto* view = object->GetComponent<Views::Battle::BattleBackgroundView>();
            ASSERT_NE(view, nullptr);
            EXPECT_NE(view->services(), nullptr);
            EXPECT_EQ(view->entityLinkerComp()->battleManagerContext(), rig.rig.contexts.battleManager("MainBattle"));
            ASSERT_NE(object->parent(), nullptr);
            EXPECT_EQ(object->parent()->name(), "BackgroundBase");
            const auto layers = object->GetComponentsInChildren<Views::Battle::BattleBGLayer>(true);
            EXPECT_FALSE(layers.empty());
            for (const auto* layer : layers) EXPECT_EQ(layer->backgroundView(), view);
            background = true;
        }
        for (BattleEntity* u : battle.GetGroup(BattleMatcher::BattleUnit()).GetEntities()) {
            if (!u->hasId() || u->isBattleDestroyed() || u->isBattlePortal()) continue;
            Engine::SceneObject* object = battle.ObjLookup()->GetGameObject(u->id().Value);
            if (object == nullptr || object->GetComponent<Views::Battle::BattleUnitView>() == nullptr) continue;
            EXPECT_NE(object->GetComponent<Views::Battle::BattleUnitCCEffectComp>(), nullptr);
            EXPECT_NE(object->GetComponent<Views::Battle::BattleUnitBuffDebuffEffectComp>(), nullptr);
            EXPECT_NE(object->GetComponent<Views::Components::BattleUnitBodyEffectComp>(), nullptr);
            EXPECT_NE(object->GetComponent<Views::Components::ShieldComp>(), nullptr);
            ++units;
        }
    });
    EXPECT_TRUE(background) << "the main battle showed no background";
    EXPECT_GT(units, 0u);
}

// A portal on the main battle's field (the essence battle's room portal) gets its view from the
// client's pools, and that view is what a missile flying at it aims at: its centre, size and
// activity.
TEST(ClientBattleViews, APortalsViewIsWhatTheMissilesAimAt) {
    ClientBattlesRig rig(true, RigViews::Bound);
    int steps = 0;
    BattleEntity* portal = nullptr;
    bool aimed = false;
    rig.FightMainBattle([&](BattleContext& battle) {
        if (++steps == 50)
            portal = rig.entities.CreatePortalUnit(battle, "Room_ESSENCE_PORTAL", {12, 5}, GameEnums::TeamType::User);
        if (portal == nullptr || aimed || !portal->hasId()) return;
        Engine::SceneObject* object = battle.ObjLookup()->GetGameObject(portal->id().Value);
        auto* view = object != nullptr ? object->GetComponent<Views::Battle::BattlePortalView>() : nullptr;
        if (view == nullptr) return;
        const Views::TargetViewState aim = Views::ReadTargetView(object);
        EXPECT_TRUE(aim.found) << "a missile finds no target on a portal";
        EXPECT_EQ(aim.active, view->IsTargetActive());
        EXPECT_EQ(aim.center.x, view->GetTargetCenter().x);
        EXPECT_EQ(aim.center.y, view->GetTargetCenter().y);
        EXPECT_EQ(aim.width, view->GetTargetWidth());
        EXPECT_EQ(aim.height, view->GetTargetHeight());
        aimed = true;
    });
    EXPECT_TRUE(aimed) << "the portal got no view";
}

// The demo's line-up (what scripts/run serves): the idle and the main battle field the game's
// own heroes, every skill they start is cast by a kit (no warning of an uncast skill), every
// unit has its view, and the main battle is won.
TEST(ClientBattleDemo, TheDemosLineUpFightsWithTheGamesHeroesAndCastsTheirSkills) {
    std::vector<std::string> warnings;
    ZR::Log::BindWarning([&](std::string_view text) { warnings.emplace_back(text); });
    std::set<std::string> heroes;
    const auto fielded = [&](BattleContext& battle) {
        for (BattleEntity* u : battle.GetGroup(BattleMatcher::BattleUnit()).GetEntities()) {
            if (u->hasBattleTeam() && u->battleTeam().Value == GameEnums::TeamType::User && u->hasBattleGDUnit())
                heroes.insert(u->battleGDUnit().GDUnit->id);
        }
    };
    {
        ClientBattlesRig idle(true, RigViews::Bound, "demo_login_patch.json");
        idle.battles->Setup();
        idle.battles->StartIdleBattle();
        App::BattleTally tally(*idle.rig.contexts.battle("IdleBattle"), idle.Idle());
        BoundUnits counts;
        for (int i = 0; i < 3000; ++i) {
            idle.battles->StepFixed();
            tally.AfterStep();
            counts(*idle.rig.contexts.battle("IdleBattle"));
            fielded(*idle.rig.contexts.battle("IdleBattle"));
        }
        EXPECT_TRUE(idle.battles->Faults().empty()) << idle.battles->Faults().front().message;
        EXPECT_GT(tally.kills, 0);
        EXPECT_EQ(counts.bound, counts.units);
    }
    EXPECT_EQ(heroes, (std::set<std::string>{"REDEDED_CLASSIC", "HILL_CLASSIC", "ZURE_CLASSIC"}))
        << "the idle battle fields the field places of the Default party";
    heroes.clear();
    ClientBattlesRig main(true, RigViews::Bound, "demo_login_patch.json");
    main.FightMainBattle(fielded, kFinishWithin);
    EXPECT_TRUE(main.rig.contexts.battleManager("MainBattle")->btlMgrStateEntity()->hasBtlMgrStateTransition());
    EXPECT_FALSE(main.rig.contexts.battleManager("MainBattle")->btlMgrStateEntity()->isBtlMgrStateDefeat());
    EXPECT_EQ(heroes, (std::set<std::string>{"REDEDED_CLASSIC", "HILL_CLASSIC", "ZURE_CLASSIC"}))
        << "the main battle fields the three open field places of the Default party";
    ZR::Log::BindWarning(nullptr);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

namespace {

// What the chain party's main battle shows of a chain: each frame, the units of `group` that
// `chained` picks, whether one's chain (the object its view made from the chain template) shows
// stretched to its far end, on which layer, and whether the field's frame draws it as a line.
// With `nearEnd` and `farEnd`, which give where the line's ends belong in the world (none where
// they cannot tell), also how far from there the stretched line's ends stood at worst.
struct ChainWatch {
    bool fielded = false, stretched = false, drawn = false;
    std::string layer;
    int endsChecked = 0;
    float nearEndWorstMiss = 0, farEndWorstMiss = 0;
};
using EndAt = std::function<std::optional<Engine::Vector3>(BattleContext&, BattleEntity&)>;
ChainWatch WatchChains(const Ecs::Matcher& group,
                       const std::function<bool(BattleEntity&, Engine::SceneObject&)>& chained,
                       const EndAt& nearEnd = nullptr, const EndAt& farEnd = nullptr) {
    ClientBattlesRig main(true, RigViews::Bound, "chain_party_login_patch.json");
    const Engine::FixedAdvanceMeasurer measurer;
    Engine::DrawSettings settings;
    Engine::DrawFrame frame;
    ChainWatch seen;
    // The line's points stand in its object's parent space, the body container.
    auto miss = [](const Engine::SceneObject& chain, Engine::Vector3 point,
                   const std::optional<Engine::Vector3>& expected) {
        if (!expected || chain.parent() == nullptr) return -1.0f;
        const Engine::Vector3 at = chain.parent()->position() + point;
        return std::hypot(at.x - expected->x, at.y - expected->y);
    };
    main.FightMainBattle([&](BattleContext& battle) {
        if (seen.drawn && !nearEnd && !farEnd) return;
        // A frame after each step, as the client runs them: the views follow their entities.
        main.battles->UpdateFrame(0.02f);
        for (BattleEntity* u : battle.GetGroup(group).GetEntities()) {
            Engine::SceneObject* object = u->hasId() ? battle.ObjLookup()->GetGameObject(u->id().Value) : nullptr;
            if (object == nullptr || !chained(*u, *object)) continue;
            seen.fielded = true;
            Engine::SceneObject* chain = Views::FindChildDeep(*object, Views::Battle::Units::ChainObject::kTemplate);
            const auto* line = chain != nullptr ? chain->GetComponent<Engine::LineRenderer>() : nullptr;
            if (line == nullptr || !chain->activeInHierarchy() || line->positions.size() < 2) continue;
            seen.layer = line->sortingLayerName;
            const Engine::Vector3 far = line->positions[1];
            if (far.x == 0 && far.y == 0) continue;
            seen.stretched = true;
            const float nearMiss = nearEnd ? miss(*chain, line->positions[0], nearEnd(battle, *u)) : -1.0f;
            const float farMiss = farEnd ? miss(*chain, far, farEnd(battle, *u)) : -1.0f;
            if (nearMiss >= 0 || farMiss >= 0) ++seen.endsChecked;
            seen.nearEndWorstMiss = std::max(seen.nearEndWorstMiss, nearMiss);
            seen.farEndWorstMiss = std::max(seen.farEndWorstMiss, farMiss);
            if (seen.drawn) continue;
            std::vector<const Engine::SceneObject*> roots;
            for (const auto& r : main.battles->Scene().roots()) roots.push_back(r.get());
            Engine::BuildDrawFrame(roots, measurer, settings, frame);
            for (const Engine::DrawPass& pass : frame.passes)
                for (const Engine::DrawCommand& c : pass.list.commands)
                    if (c.source == chain && c.kind == Engine::DrawKind::Line) seen.drawn = true;
        }
    });
    return seen;
}

// Where a bone of a unit's body stands in the world, placed by the body's skeleton; none without
// the view or its skeleton, and none, with `missing` set, when the skeleton has no such bone.
std::optional<Engine::Vector3> BoneInWorld(BattleContext& battle, std::int32_t unitId, const char* bone,
                                           bool& missing) {
    Engine::SceneObject* view = battle.ObjLookup()->GetGameObject(unitId);
    Engine::SceneObject* body = view != nullptr ? Views::FindChildDeep(*view, "bodyCont") : nullptr;
    const auto* skeleton = body != nullptr ? body->GetComponentInChildren<Engine::SkeletonAnimation>(false) : nullptr;
    if (skeleton == nullptr || skeleton->gameObject() == nullptr) return std::nullopt;
    const std::optional<Engine::Vector3> at = skeleton->BonePosition(bone);
    if (!at) {
        missing = true;
        return std::nullopt;
    }
    return skeleton->gameObject()->position() + *at;
}

}  // namespace

// A party led by DADIDUZA: when her skill throws the anchor, the chain the client's unit view
// makes from its template runs from her chain bone to the anchor's chain bone, and the field's
// frame draws it as a line.
TEST(ClientBattleViews, DadiduzasAnchorFliesWithItsChainDrawnBetweenHerAndTheAnchor) {
    bool noBone = false;
    const ChainWatch seen = WatchChains(
        BattleMatcher::BattleUnit(),
        [](BattleEntity& u, Engine::SceneObject& object) {
            return u.hasBattleGDUnit() && u.battleGDUnit().GDUnit->id == "DADIDUZA_CLASSIC" &&
                   object.GetComponent<Views::Battle::Units::BattleUnitViewDADIDUZA>() != nullptr;
        },
        [&noBone](BattleContext& battle, BattleEntity& u) {
            return BoneInWorld(battle, u.id().Value, "chain_eff", noBone);
        });
    EXPECT_TRUE(seen.fielded) << "DADIDUZA was not fielded with her view";
    EXPECT_TRUE(seen.stretched) << "her chain never reached an anchor";
    EXPECT_TRUE(seen.drawn) << "her stretched chain was not drawn";
    EXPECT_FALSE(noBone) << "DADIDUZA's body has no chain_eff bone";
    EXPECT_GT(seen.endsChecked, 0);
    EXPECT_LT(seen.nearEndWorstMiss, 0.01f) << "her chain does not start at her chain bone";
}

// A party with DOVI: her sub-unit's view makes the chain from its template as it is bound, shows
// it on the shadow layer and joins its own shadow bone to DOVI's, following her as she walks and
// fights; the field's frame draws it as a line.
TEST(ClientBattleViews, DovisSubUnitIsChainedToHerOnTheShadowLayer) {
    bool noBone = false;
    const ChainWatch seen = WatchChains(
        BattleMatcher::BattleParentUnitDOVIEid(),
        [](BattleEntity&, Engine::SceneObject& object) {
            return object.GetComponent<Views::Battle::Units::BattleUnitViewBaseDOVI_SUBUNIT>() != nullptr;
        },
        [&noBone](BattleContext& battle, BattleEntity& sub) {
            return BoneInWorld(battle, sub.id().Value, "chain_shadow", noBone);
        },
        [&noBone](BattleContext& battle, BattleEntity& sub) -> std::optional<Engine::Vector3> {
            if (!sub.hasBattleParentUnitDOVIEid()) return std::nullopt;
            return BoneInWorld(battle, sub.battleParentUnitDOVIEid().Value, "chain_shadow", noBone);
        });
    EXPECT_TRUE(seen.fielded) << "DOVI's sub-unit was not fielded with its view";
    EXPECT_EQ(seen.layer, "World - Shadow");
    EXPECT_TRUE(seen.stretched) << "the sub-unit's chain never reached DOVI";
    EXPECT_TRUE(seen.drawn) << "the stretched chain was not drawn";
    EXPECT_FALSE(noBone) << "DOVI's or her sub-unit's body has no chain_shadow bone";
    EXPECT_GT(seen.endsChecked, 0);
    EXPECT_LT(seen.nearEndWorstMiss, 0.01f) << "the chain does not start at the sub-unit's shadow bone";
    // A frame's walk at most: the sub-unit may draw before DOVI's view moves in the same frame.
    EXPECT_LT(seen.farEndWorstMiss, 0.1f) << "the chain's far end strayed from DOVI's shadow bone";
}

// A unit's shadow is its template's sprite, which the bound view tints half seen: the field's
// frame draws it with that tint.
TEST(ClientBattleViews, AUnitsShadowIsDrawnHalfSeen) {
    ClientBattlesRig main(true, RigViews::Bound);
    const Engine::FixedAdvanceMeasurer measurer;
    Engine::DrawSettings settings;
    Engine::DrawFrame frame;
    bool shadowed = false;
    std::vector<float> alphas;
    main.FightMainBattle([&](BattleContext& battle) {
        if (shadowed) return;
        main.battles->UpdateFrame(0.02f);
        for (BattleEntity* u : battle.GetGroup(BattleMatcher::BattleUnit()).GetEntities()) {
            if (!u->hasId() || u->isBattleDestroyed() || u->isBattlePortal() || !u->isBattleUnitStateCombat()) continue;
            Engine::SceneObject* object = battle.ObjLookup()->GetGameObject(u->id().Value);
            Engine::SceneObject* shadow =
                object != nullptr ? Views::FindChildDeep(*object, Views::Helpers::ShadowComp::kContainer) : nullptr;
            if (shadow == nullptr || !shadow->activeInHierarchy()) continue;
            std::vector<const Engine::SceneObject*> roots;
            for (const auto& r : main.battles->Scene().roots()) roots.push_back(r.get());
            Engine::BuildDrawFrame(roots, measurer, settings, frame);
            for (const Engine::DrawPass& pass : frame.passes)
                for (const Engine::DrawCommand& c : pass.list.commands)
                    if (c.source == shadow) alphas.push_back(c.color.a);
            shadowed = true;
            return;
        }
    });
    ASSERT_TRUE(shadowed) << "no unit in combat showed a shadow";
    ASSERT_FALSE(alphas.empty()) << "the shadow was not drawn";
    for (float a : alphas) EXPECT_FLOAT_EQ(a, settings.rendererMarkerColor.a * 0.5f);
}

}  // namespace
