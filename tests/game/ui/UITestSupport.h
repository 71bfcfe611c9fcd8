#pragma once
// What every screen test shares: the interface hub built by the client's own interface assembly
// (game/ui/assembly/) over the fixture "ui" package (loaded through the package asset service),
// with its event bus, back-key manager, event system over the hub's canvases and a recording
// sound manager, every screen's environment bound as the client binds it; and helpers that
// click and drag at a rect's centre through the event system, press the back key and advance
// unscaled (interface) time frame by frame. A test may bind a recording port over one the
// assembly bound. Beside the assembly, as in the client, the platform's sign-in and push
// stand-ins are bound to the SDK glue (`platform`; its recording push service: Push()).
//
//   class MyScreen : public UITest::HubFixture {};
//   TEST_F(MyScreen, Opens) {
//       Engine::SceneObject* menu = hub->PushMenu("Party/PartyMenu");
//       ASSERT_TRUE(Click(*menu->Find("CloseButton")));
//       EXPECT_FALSE(hub->IsAnyMenuUIOpen());
//   }
//
// Override ConfigureHub to change the hub's environment before its start-up (the fixture's
// contexts, assets and loop are already in it), or ExtraPackages to load more packages.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "game/ui/TemplateTypes.h"
#include "game/ui/assembly/InterfaceAssembly.h"
#include "game/ui/assembly/PlatformBindings.h"
#include "game/backend/gamelog/SignIn.h"
#include "game/meta/AssetBundleService.h"
#include "game/meta/TextService.h"
#include "game/root/Contexts.h"
#include "game/services/sound/AudioController.h"
#include "game/ui/controls/FrameComponents.h"
#include "game/ui/tooltip/TooltipTemplates.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/FrameworkComponents.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/lobby/LobbyComponents.h"
#include "game/ui/scene/SceneBinding.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Clock.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Services.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Tweener.h"
#include "platform/engine/UIControls.h"

namespace UITest {

// The value an environment (or a helper whose Current() gives it) is held as in a service set.
template <class E>
struct EnvValue {
    using type = E;
};
template <class E>
requires requires { E::Current(); }
struct EnvValue<E> {
    using type = std::remove_cvref_t<decltype(E::Current())>;
};

// The interface sound ids the fixture's sound assets know, so tests can see them played.
inline const std::vector<std::string>& KnownUISounds() {
    static const std::vector<std::string> ids = {
        "UI_COMMON_BUTTON_CLICK", "UI_TOUCH",           "UI_POPUP",  "UI_CLOSE",         "UI_MESSAGE_POPUP",
        "UI_POSITIVE_POPUP",      "UI_CHARACTER_POPUP", "UI_SELECT", "UI_DECK_COMPLETE", "UI_BACK"};
    return ids;
}

// The World of a test rig (WorldTreeTest::TreeRig: its contexts, facade, game data, queries and
// services) given to the interface assembly as the client gives it its own.
template <class Rig>
void AssemblyOverWorld(UI::Assembly::InterfaceAssembly::Env& a, Rig& rig) {
    a.contexts = &rig.contexts;
    a.world = rig.facade.get();
    a.gameData = [&rig] { return rig.facade ? rig.f().GameData() : nullptr; };
    a.queries = &rig.gameDataQueries;
    a.unitHelper = [&rig] { return rig.helper.get(); };
    a.worldInst = [&rig]() -> World::IWorldInstService* { return rig.worldInst.get(); };
}

// The fixture packages (tests/fixtures/assetpacks) behind the asset service the client makes,
// with "ui" and `extra` loaded from them.
inline std::unique_ptr<Meta::EngineAssetBundleService> FixtureAssets(Engine::FrameLoop& loop,
                                                                     const std::vector<std::string>& extra = {}) {
    Meta::EngineAssetBundleService::Environment env;
    env.build = {"android", 1, 0, 0, 0};
    env.version = "v1.0.0";
    env.catalogue = [] { return std::vector<Meta::AssetBundleRow>{}; };
    env.packedDataFolder = std::string(ZR_FIXTURES_DIR) + "/assetpacks";
    auto assets = std::make_unique<Meta::EngineAssetBundleService>(loop.Tasks(), env);
    assets->StartLoadAssetBundle("ui", nullptr);
    for (const std::string& p : extra) assets->StartLoadAssetBundle(p, nullptr);
    return assets;
}

class HubFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    const Engine::Vector2 screenSize{1280, 720};

    // The texts the screens show: an id the service lacks is shown unchanged (add ids to test
    // resolved texts). First, so that it outlives every text that follows it.
    Meta::TextService texts;
    Engine::Clock clock;
    Engine::FrameLoop loop{clock};
    Engine::Scene scene;
    std::unique_ptr<Meta::EngineAssetBundleService> assets;
    std::unique_ptr<Contexts> contexts;
    UI::EventManager events;
    Sound::MemorySoundAssets soundAssets;
    Engine::EventSystem eventSystem;
    Engine::InputState input;
    // The interface assembly the client builds its hub with, over the fixture's scene, bus,
    // event system, packages and sounds.
    std::unique_ptr<UI::Assembly::InterfaceAssembly> ui;
    // The recording sound manager the assembly plays through (its log: PlayedSfx); the
    // assembly owns it from SetUp on.
    std::unique_ptr<Sound::RecordingSoundManager> ownSounds_ = std::make_unique<Sound::RecordingSoundManager>();
    Sound::RecordingSoundManager& soundManager = *ownSounds_;
    // The sign-in and push stand-ins the client's platform binds beside the assembly.
    std::unique_ptr<UI::Assembly::PlatformBindings> platform;
    Engine::SceneObject* persistent = nullptr;  // "PersistentObjects": the back-key manager
    UI::UIManager* uiManager = nullptr;
    Engine::SceneObject* uiMainRoot = nullptr;  // "UIMainRoot": the hub's object
    UI::UIBattle* hub = nullptr;

    // Packages loaded besides "ui".
    virtual std::vector<std::string> ExtraPackages() const { return {}; }
    virtual void ConfigureHub(UI::UIBattle::Env&) {}
    // Before the assembly is made (the fixture's parts are already in `a`): where a rig gives
    // it what the client gives, e.g. the World its screens' environments are bound over.
    virtual void ConfigureAssembly(UI::Assembly::InterfaceAssembly::Env&) {}
    // After the assembly bound every screen's environment and built the hub, before the first
    // frame: where a test binds its own (recording) ports over the assembly's.
    virtual void BindPorts() {}
    // Before the scenes' environment is made (the fixture's contexts, assets, texts, clock and
    // the assembly's music player are already in `s`): a fixture's scene helper, facade,
    // settings store or browser. It goes to the assembly's set, as the client sets it there
    // before the hub opens.
    virtual void ConfigureScenes(UI::SceneBindingParts&) {}

    void SetUp() override {
        UI::RegisterTemplateTypes();
        assets = FixtureAssets(loop, ExtraPackages());
        ASSERT_TRUE(assets->IsLoaded("ui")) << "the fixture package \"ui\" did not load";

        for (const std::string& id : KnownUISounds()) {
            soundAssets.AddSO("Sound", "/Clips/DEFAULT/" + id, {Sound::SOUNDDATA_GROUPID::UI, "Clips/UI/" + id, 1, 1});
            soundAssets.AddClip("Sound", "Clips/UI/" + id, 1);
        }
        contexts = std::make_unique<Contexts>();

        UI::Assembly::InterfaceAssembly::Env a;
        a.contexts = contexts.get();
        a.assets = assets.get();
        a.loop = &loop;
        a.texts = &texts;
        a.isTestBuild = true;
        a.soundManager = std::move(ownSounds_);
        a.bus = &events;
        a.scene = &scene;
        a.events = &eventSystem;
        a.soundAssets = &soundAssets;
        a.storyPlayer = false;
        a.configureHub = [this](UI::UIBattle& h) {
            UI::UIBattle::Env e = h.env();
            ConfigureHub(e);
            h.SetEnv(std::move(e));
        };
        ConfigureAssembly(a);
        ui = std::make_unique<UI::Assembly::InterfaceAssembly>(std::move(a));
        platform = std::make_unique<UI::Assembly::PlatformBindings>(UI::Assembly::PlatformBindings::Env{
            "screen-test", {}, [this]() -> UI::UIBattle* { return ui ? ui->Hub() : nullptr; }});
        uiManager = ui->BackKeyManager();
        persistent = uiManager != nullptr ? uiManager->gameObject() : nullptr;
        eventSystem.screenSize = screenSize;
        UI::SceneBindingParts sceneParts;
        sceneParts.contexts = contexts.get();
        sceneParts.assets = assets.get();
        sceneParts.texts = &texts;
        sceneParts.bgm = ui->MusicPlayer();
        sceneParts.clock = &loop.GetClock();
        sceneParts.isTestBuild = true;
        ConfigureScenes(sceneParts);
        ui->Services().Set(UI::MakeSceneEnv(sceneParts));
        ui->OpenHub(nullptr);
        uiMainRoot = ui->Root();
        hub = ui->Hub();
        ASSERT_NE(hub, nullptr) << "the interface assembly did not build the hub";
        BindPorts();
        Frame();  // the start of the parts the hub made (the tab bar selects the main tab)
        Frame();
    }

    void TearDown() override {
        hub = nullptr;
        uiManager = nullptr;
        uiMainRoot = persistent = nullptr;
        // The assembly takes its objects and bindings with it; then every object the test added
        // goes before the contexts its listeners are on. The platform goes first, as in the
        // client.
        platform.reset();
        ui.reset();
        std::vector<Engine::SceneObject*> roots;
        for (const auto& root : scene.roots()) roots.push_back(root.get());
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) scene.Destroy(**it);
    }

    // One frame: the frame's input through the event system, the behaviours, the interface
    // animations and tweens on the frame's unscaled time, then the loop's frame (tasks).
    void Frame(float unscaledDelta = kFrame) {
        for (Engine::SceneObject* canvasRoot : CanvasRoots()) Engine::FitCanvasToScreen(*canvasRoot, screenSize);
        ui->ProcessInput(input, screenSize);
        input.EndFrame();
        scene.Update();
        scene.LateUpdate();
        loop.Step(unscaledDelta);
        platform->Step();
        Engine::StepInterfaceAnimations(scene, clock.DeltaTime(), unscaledDelta);
        Engine::TweenerRunner::Unscaled().Step(unscaledDelta);
        Engine::TweenRunner::Unscaled().Step(unscaledDelta);
        AfterFrame();
    }
    // What a rig runs at the end of each frame besides the hub's (a World's input tree).
    virtual void AfterFrame() {}
    // Frames until that much unscaled time has passed.
    void AdvanceUnscaled(float seconds, float step = kFrame) {
        while (seconds > 1e-6f) {
            const float dt = seconds < step ? seconds : step;
            Frame(dt);
            seconds -= dt;
        }
    }

    // The centre of an object's rect on the screen (pixels, bottom-left origin).
    Engine::Vector2 CentreOf(const Engine::SceneObject& target) const {
        const auto* rect = target.GetComponent<Engine::RectTransform>();
        if (!rect) return {};
        Engine::Vector2 c[4];
        rect->GetWorldCorners(c, screenSize);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // A press and release at the object's centre (two frames). Whether the raycast at the
    // centre hit the object or something below it, as a player's click would.
    bool Click(const Engine::SceneObject& target) { return ClickAt(CentreOf(target), target); }
    // The same at a screen point (where another object covers the target's centre: the modal
    // background beside a popup); whether it reached the target.
    bool ClickAt(Engine::Vector2 at, const Engine::SceneObject& target) {
        const bool reaches = HitsAt(at, target);
        input.mousePosition = {at.x, at.y, 0};
        input.mouseButtonDown = true;
        input.mouseButtonHeld = true;
        Frame();
        input.mouseButtonUp = true;
        input.mouseButtonHeld = false;
        Frame();
        return reaches;
    }
    bool Click(const std::string& pathBelowHub) {
        Engine::SceneObject* target = uiMainRoot->Find(pathBelowHub);
        EXPECT_NE(target, nullptr) << pathBelowHub;
        return target ? Click(*target) : false;
    }
    // A press at `start`, moves in steps to `to` (screen points), a release.
    void Drag(Engine::Vector2 start, Engine::Vector2 to, int steps = 6) {
        input.mousePosition = {start.x, start.y, 0};
        input.mouseButtonDown = true;
        input.mouseButtonHeld = true;
        Frame();
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            input.mousePosition = {start.x + (to.x - start.x) * t, start.y + (to.y - start.y) * t, 0};
            Frame();
        }
        input.mouseButtonUp = true;
        input.mouseButtonHeld = false;
        Frame();
    }
    // The same from the centre of `from`.
    void Drag(const Engine::SceneObject& from, Engine::Vector2 to, int steps = 6) { Drag(CentreOf(from), to, steps); }
    void Drag(const Engine::SceneObject& from, const Engine::SceneObject& to, int steps = 6) { Drag(from, CentreOf(to), steps); }
    // A gesture in parts, a frame each, where a test looks between them: a press, a move of
    // the held pointer, a release (at screen points).
    void PointerDown(Engine::Vector2 at) {
        input.mousePosition = {at.x, at.y, 0};
        input.mouseButtonDown = true;
        input.mouseButtonHeld = true;
        Frame();
    }
    void PointerMove(Engine::Vector2 at) {
        input.mousePosition = {at.x, at.y, 0};
        Frame();
    }
    void PointerUp(Engine::Vector2 at) {
        input.mousePosition = {at.x, at.y, 0};
        input.mouseButtonUp = true;
        input.mouseButtonHeld = false;
        Frame();
    }
    // A click on the icon a grid built for an entry, through the event system. While the
    // entry's icon is not on screen (not built, or clipped by the viewport) the grid's viewport
    // is dragged one cell towards it first, as a player scrolls. Whether the click reached it.
    template <class Grid>
    bool ClickGridIcon(Grid& grid, std::int32_t index, int maxDrags = 30) {
        for (int drag = 0;; ++drag) {
            Engine::SceneObject* icon = grid.GetIconObject(index);
            if (icon != nullptr && icon->activeInHierarchy() && HitsAt(CentreOf(*icon), *icon)) return Click(*icon);
            Engine::RectTransform* view = grid.ViewportRect();
            if (drag == maxDrags || view == nullptr) {
                ADD_FAILURE() << "the grid's icon " << index << " never came into view";
                return false;
            }
            const Engine::Vector2 c = CentreOf(*view->gameObject());
            const auto slots = grid.GetIconSlots();
            const bool vertical = grid._fixedDimension == Grid::FixableDimension::Width;
            // Entries past the built ones (or a built one below or right of the view's centre)
            // come into view when the content moves up (left).
            bool later = slots.empty() || index > slots.back().first;
            if (icon != nullptr) later = vertical ? CentreOf(*icon).y < c.y : CentreOf(*icon).x > c.x;
            else if (!slots.empty() && index < slots.front().first) later = false;
            const float step = vertical ? grid.IconSlotSize.y + grid.Spacing.y : grid.IconSlotSize.x + grid.Spacing.x;
            const Engine::Vector2 to = vertical ? Engine::Vector2{c.x, c.y + (later ? step : -step)}
                                                : Engine::Vector2{c.x + (later ? -step : step), c.y};
            Drag(c, to);
            AdvanceUnscaled(0.5f);  // the scroll view's inertia
        }
    }
    // The back key went down this frame.
    void PressBack() {
        input.backKeyDown = true;
        Frame();
    }

    // The object a press at a screen point reaches (none over nothing): the top object the
    // raycast hits or, past a swipe layer, the object behind it, as in the client.
    Engine::SceneObject* HitAt(Engine::Vector2 at) const { return ui->HitAt(at); }
    bool HitsAt(Engine::Vector2 at, const Engine::SceneObject& target) const {
        for (Engine::SceneObject* o = HitAt(at); o; o = o->parent())
            if (o == &target) return true;
        return false;
    }

    // Changes part of a screen environment the interface assembly bound (a recording port, a
    // fixed answer) and keeps the rest of the assembly's binding:
    //   Override<UI::Icons::IconEnv>([&](UI::Icons::IconEnv& e) { e.playSfx = record; });
    // Call it from BindPorts or a test body; the assembly's tear-down clears it with the rest.
    // Tests never bind an environment from scratch.
    // `E` is the environment, or a helper whose Current() gives its environment. The change
    // goes to this fixture's hub (its service set) alone.
    template <class E, class Change>
    void Override(Change&& change) {
        using Value = typename EnvValue<E>::type;
        Engine::ServiceSet& services = ui->Services();
        const Value* held = services.Find<Value>();
        Value env = held ? *held : Value{};
        if constexpr (requires { E::Current(); })
            if (!held) env = E::Current();
        change(env);
        if constexpr (requires { E::Bind(env); }) E::Bind(env);
        services.Set<Value>(std::move(env));
    }

    // The push service the platform's stand-ins record subscriptions in.
    Controllers::RecordingPushMessaging& Push() { return platform->Push(); }

    // The sound ids played so far, in order (known ids only: KnownUISounds).
    std::vector<std::string> PlayedSfx() const {
        std::vector<std::string> out;
        for (const auto& l : soundManager.log)
            if (l.rfind("play ", 0) == 0) {
                std::string clip = l.substr(5, l.find(' ', 5) - 5);
                if (clip.rfind("Clips/UI/", 0) == 0) clip = clip.substr(9);
                out.push_back(clip);
            }
        return out;
    }
    void ClearSfx() { soundManager.log.clear(); }

    // A template of the "ui" package (fails the test when it is missing).
    Meta::PrefabAsset Template(const std::string& uiSubPath) {
        auto prefab = assets->LoadAssetPrefabUI(uiSubPath);
        if (!prefab) ADD_FAILURE() << "no template " << uiSubPath << " in the fixture package \"ui\"";
        return prefab ? *prefab : Meta::PrefabAsset(nullptr, uiSubPath);
    }

private:
    std::vector<Engine::SceneObject*> CanvasRoots() const {
        std::vector<Engine::SceneObject*> out;
        for (Engine::Canvas* c : uiMainRoot->GetComponentsInChildren<Engine::Canvas>(true))
            if (c->isRootCanvas()) out.push_back(c->gameObject());
        return out;
    }
};

}  // namespace UITest
