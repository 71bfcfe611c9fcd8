/*
 * Builds the start-up scenes as root objects inside the interface's scene and acts as the player
 * on them. Scene changes asked of the loader go into a queue; at the next Step they are carried
 * out, the interface gets a fresh list of roots, and the launcher's callbacks are told. After that
 * queue, a Step either delivers half of a simulated click or, when no click is in progress, lets
 * Play pick the next target, with a popup taking precedence over the title. The scene object owns
 * the roots, while the lists and pointers here merely refer to them, so each change of a root has
 * to be followed by a rebuilt root list.
 */
#include "ClientScenes.h"

#include "AlertAnswer.h"

#include <optional>
#include <exception>
#include <vector>

#include "ClientInterface.h"
#include "contexts/WorldContext.h"
#include "game/base/Log.h"
#include "game/meta/AssetService.h"
#include "game/root/Contexts.h"
#include "game/services/SceneHelper.h"
#include "game/services/sound/AudioController.h"
#include "game/ui/framework/SystemPopup.h"
#include "game/ui/scene/LoadingScene.h"
#include "game/ui/scene/PreLoginPopups.h"
#include "game/ui/scene/SceneControllers.h"
#include "game/ui/scene/SceneBinding.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Controls.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Input.h"
#include "platform/engine/UIControls.h"
#if ZR_TEST_TOOLS
#include "game/debug/console/ConsoleWindow.h"
#include "game/debug/contenttest/ContTestSnapshot.h"
#include "game/debug/playbot/BotManager.h"
#include "game/debug/testers/GridScrollTest.h"
#include "game/ui/framework/GameInst.h"
#endif

namespace App {

namespace {

// Serves both as the canvases' reference size and as the screen size for click points and input
// processing. The two uses must agree, or a computed centre would miss its target.
constexpr Engine::Vector2 kScreen{1280, 720};

// The new object belongs to the scene. The caller still has to record the returned root and call
// Roots, since that list is what the interface is given.
Engine::SceneObject& CanvasRoot(Engine::Scene& scene, const std::string& name, int sortingOrder) {
    auto& root = scene.Add(std::make_unique<Engine::SceneObject>(name));
    root.AddComponent<Engine::RectTransform>().Stretch();
    root.AddComponent<Engine::Canvas>().sortingOrder = sortingOrder;
    auto& scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler.uiScaleMode = Engine::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = kScreen;
    scaler.matchWidthOrHeight = 0.5f;
    return root;
}

}  // namespace

// Member order matters: scene is initialised from env.ui, so env has to be declared before it.
struct ClientScenes::Impl final : ZRScene::ISceneLoader {
    ClientScenes& owner;
    Env env;
    Engine::Scene& scene;
    // Null when there is no frame loop, as the helper needs the loop's task runner; users of this
    // pointer check it.
    std::unique_ptr<ZRScene::SceneHelper> helper;
    Engine::SceneObject* globalUI = nullptr;
    struct Pending {
        std::shared_ptr<ZRScene::SceneOperation> op;
        bool load;
        std::string name;
    };
    std::vector<Pending> pending;
    // Roots in load order. During a change the old and the new scene are both here, and an entry
    // must leave the list together with its object.
    std::vector<std::pair<std::string, Engine::SceneObject*>> loaded;
    // A click in progress: pressed this frame, released on the next.
    std::optional<Engine::Vector2> press, release;
    bool titleTouched = false;  // the client touched the title to start (told once)
    // Weak, so that a new popup allocated at a destroyed one's address is still recognised as new.
    std::weak_ptr<Engine::SceneObject> popupShown;  // the last popup told as shown
#if ZR_TEST_TOOLS
    // The play bot and the log console's window (made on first show) of the test tools.
    Engine::SceneObject* playBot = nullptr;
    // Kept apart from the loaded scenes, so a scene change leaves the console in place.
    Engine::SceneObject* consoleRoot = nullptr;
#endif

    // Needs env.ui, while assets and loop may be null. The environment is published before the
    // first Make creates a controller. That Make also writes owner.current_ and calls
    // onSceneLoaded for "LaunchScene" while the ClientScenes constructor is still running, so the
    // callback cannot yet count on the finished object.
    Impl(ClientScenes& o, Env e) : owner(o), env(std::move(e)), scene(env.ui->MutableScene()) {
        if (env.assets) env.assets->StartLoadAssetBundle("scene_ui", nullptr);
        if (env.loop) helper = std::make_unique<ZRScene::SceneHelper>(*this, env.loop->Tasks());
        UI::SceneBindingParts s;
        s.contexts = env.contexts;
        s.facade = env.facade;
        s.scenes = helper.get();
        s.assets = env.assets;
        s.texts = env.texts;
        s.settings = env.settings;
        s.bgm = env.ui->MusicPlayer();
        s.clock = env.loop ? &env.loop->GetClock() : nullptr;
        s.gameData = env.gameData;
        s.gameDataHash = env.gameDataHash;
        s.operaHash = env.operaHash;
        s.serverURL = env.serverURL;
        s.planName = env.planName;
        s.fullVersion = env.fullVersion;
        s.buildType = env.buildType;
        s.serverMode = env.serverMode;
        s.isTestBuild = env.isTestBuild;
        s.enableTestMain = env.enableTestMain;
        s.publishEdition = env.publishEdition;
        s.bgmOn = env.bgmOn;
        s.openURL = env.openURL;
#if ZR_TEST_TOOLS
        // Runs before MakeSceneEnv because it adds the test hooks to s.
        if (env.isTestBuild) BindTestTools(s);
#endif
        // The scenes' environment, in the set of the interface's scene (whose roots the scenes
        // are) while the scenes are there.
        env.ui->Services().Set(UI::MakeSceneEnv(s));

        // The system popup layer and the toast, above every scene.
        globalUI = &scene.Add(std::make_unique<Engine::SceneObject>("GlobalUI"));
        auto& global = globalUI->AddComponent<UI::GlobalUI>();
        auto& toastBase = globalUI->AddChild(std::make_unique<Engine::SceneObject>("ToastMessageBase"));
        toastBase.AddComponent<Engine::RectTransform>().Stretch();
        // 110 lies above the scene canvases made here at 0 and below the console's 120.
        toastBase.AddComponent<Engine::Canvas>().sortingOrder = 110;
        auto& scaler = toastBase.AddComponent<Engine::CanvasScaler>();
        scaler.uiScaleMode = Engine::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = kScreen;
        global.toastMessageBase = &toastBase;

        // The application starts in "LaunchScene".
        Make("LaunchScene");
    }

    ~Impl() override {
#if ZR_TEST_TOOLS
        // The console hooks capture this, so they are unbound before anything they use goes away.
        Debug::Console::UnbindConsoleWindow();
        if (playBot) scene.Destroy(*playBot);
#endif
        for (auto& [name, root] : loaded) scene.Destroy(*root);
        loaded.clear();
        if (globalUI) scene.Destroy(*globalUI);
        env.ui->SetSceneRoots({});
        // The published environment holds a raw pointer to the helper, so an empty one replaces it
        // before the helper is destroyed.
        env.ui->Services().Set(UI::SceneEnv{});
        helper.reset();
    }

    // Rebuilds the whole list: the global layer first, then scenes in load order, then the
    // console. Call it after any change to one of these pointers.
    void Roots() {
        std::vector<Engine::SceneObject*> roots;
        if (globalUI) roots.push_back(globalUI);
        for (auto& [name, root] : loaded) roots.push_back(root);
#if ZR_TEST_TOOLS
        if (consoleRoot) roots.push_back(consoleRoot);
#endif
        env.ui->SetSceneRoots(std::move(roots));
    }

#if ZR_TEST_TOOLS
    // The play bot answers the scenes' ready steps; the loading screen's test controls show,
    // hide and remove the console's window, which sits on a canvas of its own above the scenes.
    void BindTestTools(UI::SceneBindingParts& s) {
        s.makeSnapshotScreen = [](Engine::SceneObject& holder) { return Debug::ContTest::MakeSnapshotScreen(holder); };
        playBot = &scene.Add(std::make_unique<Engine::SceneObject>("PlayBot"));
        playBot->AddComponent<ZR::PlayBot::BotManager>();
        s.botStep = [](const std::string& step, std::function<void(const std::string& runID)> onRun) {
            // Looked up at call time; with no bot the step is dropped and onRun is not called.
            if (ZR::PlayBot::BotManager* bot = UI::GameInst::BotManager)
                bot->Step(step, nullptr, [onRun](const std::string& runID, const auto&) {
                    if (onRun) onRun(runID);
                });
        };
        Debug::Console::ConsoleWindowHooks hooks;
        hooks.make = [this]() -> Engine::SceneObject* {
            auto prefab = env.assets ? env.assets->LoadAssetPrefab(std::string("scene_ui"),
                                                                   std::string("DebugConsole/LogConsole"))
                                     : std::nullopt;
            // Checked before the canvas is made, so a missing template or asset service leaves no
            // empty root behind.
            if (!prefab) {
                ZR::Log::Warning("The \"scene_ui\" package has no DebugConsole/LogConsole");
                return nullptr;
            }
            consoleRoot = &CanvasRoot(scene, "DebugConsole", 120);
            prefab->CreateInst(*consoleRoot, false);
            Roots();
            return consoleRoot;
        };
        hooks.destroy = [this](Engine::SceneObject& root) {
            // Cleared before Roots runs, so the new list does not contain the destroyed console.
            if (consoleRoot == &root) consoleRoot = nullptr;
            scene.Destroy(root);
            Roots();
        };
        Debug::Console::BindConsoleWindow(std::move(hooks));
        s.showConsole = [](bool shown) { Debug::Console::ShowConsoleWindow(shown); };
        s.removeConsole = [] { Debug::Console::RemoveConsoleWindow(); };
    }
#endif

    // Creates the named scene's root and controller, then registers it. An unknown name logs a
    // warning and leaves the loaded list and the current name as they were.
    void Make(const std::string& name) {
        Engine::SceneObject* root = nullptr;
        if (name == "LaunchScene") {
            root = &scene.Add(std::make_unique<Engine::SceneObject>(name));
            auto& c = root->AddComponent<UI::LaunchSceneController>();
            c.SceneName = name;
            c.NextSceneName = "Launch2Scene";
        } else if (name == "Launch2Scene") {
            root = &CanvasRoot(scene, name, 0);
            auto& c = root->AddComponent<UI::Launch2SceneController>();
            c.SceneName = name;
            c.NextSceneName = "LoadingScene";
            c.canvasTransform = root;
        } else if (name == "Launch3Scene") {
            root = &CanvasRoot(scene, name, 0);
            auto& fadeObject = root->AddChild(std::make_unique<Engine::SceneObject>("Fade"));
            fadeObject.AddComponent<Engine::RectTransform>().Stretch();
            auto& image = fadeObject.AddComponent<Engine::Image>();
            // Starts as opaque black over the whole canvas; the controller receives the image as
            // its fade.
            image.color = {0, 0, 0, 1};
            auto& c = root->AddComponent<UI::Launch3SceneController>();
            c.SceneName = name;
            c.NextSceneName = "LoadingScene";
            c.fade = &image;
        } else if (name == "LoadingScene") {
            root = &scene.Add(std::make_unique<Engine::SceneObject>(name));
            auto& c = root->AddComponent<UI::LoadingSceneController>();
            c.SceneName = name;
            c.RootCanvas = root;
#if ZR_TEST_TOOLS
        } else if (name == "TestMainScene") {
            // A test tool: a client built without the test tools has no test main scene.
            root = &scene.Add(std::make_unique<Engine::SceneObject>(name));
            root->AddComponent<UI::TestMainSceneController>().SceneName = name;
        } else if (name == "TestScene_UIGridScroll") {
            // The test main scene's grid-scroll test, over the interface's icons and their pool.
            root = &CanvasRoot(scene, name, 0);
            // Set before the build, so that lookups made while the grid is built can reach the
            // interface's services.
            root->SetServices(&env.ui->Services());
            Debug::Testers::BuildGridScrollScene(*root);
#endif
        } else if (name == "BattleScene") {
            // The battle scene's controller finishes the launch (EnterPlay to Play) when the
            // scene-loaded notification below reaches it: in Step, before the launcher's trees,
            // so that the hub opens in the frame that reaches Play.
            root = &scene.Add(std::make_unique<Engine::SceneObject>(name));
        } else {
            ZR::Log::Warning("There is no scene " + name);
            return;
        }
        // Registration comes before the notification, so onSceneLoaded already sees the new root
        // and the new current name.
        loaded.emplace_back(name, root);
        // Changes on load and not on unload: from "BattleScene" to "LoadingScene", the title is
        // current while the battle root still exists.
        owner.current_ = name;
        Roots();
        if (env.onSceneLoaded) env.onSceneLoaded(name);
    }

    // ISceneLoader: the loads and unloads are made at the next frame's step, outside the
    // behaviours' update.
    std::shared_ptr<ZRScene::SceneOperation> LoadSceneAdditive(const std::string& sceneName) override {
        // Shared with the caller, who can watch isDone; it stays unset until RunPending has
        // handled the request.
        auto op = std::make_shared<ZRScene::SceneOperation>();
        pending.push_back({op, true, sceneName});
        return op;
    }
    std::shared_ptr<ZRScene::SceneOperation> UnloadScene(const ZRScene::SceneHandle& handle) override {
        auto op = std::make_shared<ZRScene::SceneOperation>();
        pending.push_back({op, false, handle.name});
        return op;
    }

    void RunPending() {
        // Taken out of the member first, because Make and the callbacks may queue further
        // requests. Those wait for the next frame and cannot disturb this loop.
        auto now = std::move(pending);
        pending.clear();
        for (auto& p : now) {
            if (p.load) {
                Make(p.name);
            } else {
                // Removes the first match, which is the oldest. If a scene is loaded again before
                // its old copy is unloaded, the list holds old then new, and the old one goes.
                for (auto it = loaded.begin(); it != loaded.end(); ++it)
                    if (it->first == p.name) {
                        scene.Destroy(*it->second);
                        loaded.erase(it);
                        break;
                    }
                Roots();
                const std::string last = helper && helper->LastLoadedSceneName() ? *helper->LastLoadedSceneName() : std::string();
                // Set before the callback, so the operation counts as done even when the callback
                // throws.
                p.op->isDone = true;
                // A standard exception from the launcher is logged here, and the remaining
                // requests still run.
                try {
                    if (env.onSceneUnloaded) env.onSceneUnloaded(p.name, last);
                } catch (const std::exception& e) {
                    ZR::Log::Error(std::string("Scene change from ") + p.name + " to " + last + " failed: " + e.what());
                }
                continue;
            }
            p.op->isDone = true;
        }
    }

    Engine::SceneObject* Root(const std::string& name) const {
        for (auto& [n, root] : loaded)
            if (n == name) return root;
        return nullptr;
    }

    UI::LoadingSceneController* Title() const {
        Engine::SceneObject* root = Root("LoadingScene");
        return root ? root->GetComponent<UI::LoadingSceneController>() : nullptr;
    }

    // The system popup layer named in the interface scene's set (the one under GlobalUI).
    UI::SystemPopup* PopupLayer() const { return UI::SystemPopup::Of(&env.ui->Services()); }

    // The last child is the topmost popup: with three children, child(2) is returned.
    Engine::SceneObject* TopPopupObject() const {
        UI::SystemPopup* layer = PopupLayer();
        if (!layer || !layer->PopupBase || layer->PopupBase->childCount() == 0) return nullptr;
        return layer->PopupBase->child(layer->PopupBase->childCount() - 1);
    }

    // Fits the root canvases of the global layer and the current scene first, because the corners
    // depend on that layout. Corners 0 and 2 are diagonal opposites, so their mean is the centre:
    // (100, 200) and (300, 260) give (200, 230).
    Engine::Vector2 CentreOf(const Engine::SceneObject& target) {
        for (Engine::SceneObject* root : {globalUI, Root(owner.current_)})
            if (root)
                for (Engine::Canvas* c : root->GetComponentsInChildren<Engine::Canvas>(false))
                    if (c->isRootCanvas()) Engine::FitCanvasToScreen(*c->gameObject(), kScreen);
        const auto* rect = target.GetComponent<Engine::RectTransform>();
        if (!rect) return {};
        Engine::Vector2 c[4];
        rect->GetWorldCorners(c, kScreen);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }

    // True means the click is queued, not delivered. The point is fixed now, and a null target or
    // a click in progress is refused.
    bool Click(Engine::SceneObject* target) {
        if (!target || press || release) return false;
        press = CentreOf(*target);
        return true;
    }

    // The player's answers to the pre-login popups, one click at a time.
    void Play() {
        if (press || release) return;
        if (Engine::SceneObject* top = TopPopupObject()) {
            // A popup left to someone else still holds back the title touch below.
            if (!env.answerPopups) return;
            // The first sight of a popup is only reported; the answer waits for a later call.
            // Without the callback it is answered at once.
            if (env.onPopupShown && popupShown.lock().get() != top) {
                popupShown = top->Weak();
                env.onPopupShown(top->name());
                return;
            }
            using namespace UI::Popup;
            if (env.answersAlert && env.answersAlert(*top)) {
                const AlertAnswer answer = AnswerOf(*top);
                // Reported only if the click was accepted; with no button found, the next frame
                // tries again.
                if (answer.button && Click(answer.button) && env.onAlertAnswered)
                    env.onAlertAnswered(top->name(), answer.label);
            } else {
                Click(ConsentAnswerOf(*top));
            }
            return;
        }
        if (!env.touchTitle) return;
        auto* title = Title();
        if (!title) return;
        if (title->view()) {
            // TouchTitle queues a click, so it comes after the readiness checks. titleTouched is
            // tested last: it limits the report to one, not the clicks.
            if (title->readyForNext() && !title->nextTriggered() && owner.TouchTitle() && !titleTouched) {
                titleTouched = true;
                if (env.onPlayerStep) env.onPlayerStep("title: touch to start");
            }
        } else if (!title->nextTriggered()) {
            // No title view to touch (no title template packed): the touch goes to the scene.
            title->GotoNext();
        }
    }

    // Traced over frames: Play queues a click in frame N, the press goes out in N+1, the release
    // in N+2, and Play runs again in N+3.
    void Step() {
        RunPending();
        Engine::InputState input;
        // Tested before press, which fills release in its own frame; the button is thus held for
        // one whole frame.
        if (release) {
            input.mousePosition = {release->x, release->y, 0};
            input.mouseButtonUp = true;
            // Cleared before the input is processed, so a handler reacting to the click may
            // already queue another.
            release.reset();
            env.ui->ProcessInput(input, kScreen);
            return;
        }
        if (press) {
            input.mousePosition = {press->x, press->y, 0};
            input.mouseButtonDown = true;
            input.mouseButtonHeld = true;
            // The release reuses the press point, even if the target has moved meanwhile.
            release = press;
            press.reset();
            env.ui->ProcessInput(input, kScreen);
            return;
        }
        Play();
    }
};

ClientScenes::ClientScenes(Env env) : impl_(std::make_unique<Impl>(*this, std::move(env))) {}
// Defaulted here, where Impl is complete, as the unique_ptr's deleter requires.
ClientScenes::~ClientScenes() = default;

void ClientScenes::Step() { impl_->Step(); }

bool ClientScenes::TouchTitle() {
    UI::LoadingSceneController* title = impl_->Title();
    if (!title || !title->view() || !title->view()->TouchToStartArea) return false;
    // An open popup covers the title, so the touch is refused instead of landing on the popup.
    if (UI::SystemPopup* layer = PopupLayer(); layer && layer->IsPopupOn()) return false;
    return impl_->Click(title->view()->TouchToStartArea);
}

UI::LoadingSceneController* ClientScenes::Title() const { return impl_->Title(); }
UI::SystemPopup* ClientScenes::PopupLayer() const { return impl_->PopupLayer(); }

void ClientScenes::InitializeGlobalUI() {
    auto* global = impl_->globalUI != nullptr ? impl_->globalUI->GetComponent<UI::GlobalUI>() : nullptr;
    // Does nothing without an asset service; missing contexts are passed on as a null start
    // context.
    if (global != nullptr && impl_->env.assets != nullptr)
        global->Initialize(*impl_->env.assets,
                           impl_->env.contexts != nullptr ? &impl_->env.contexts->start() : nullptr);
}
std::string ClientScenes::TopPopup() const {
    Engine::SceneObject* top = impl_->TopPopupObject();
    return top ? top->name() : std::string();
}

}  // namespace App
