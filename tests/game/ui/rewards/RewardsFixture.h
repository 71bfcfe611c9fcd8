#pragma once
// The reward screens over the fixture "ui" package: a screen-space canvas in a scene, the
// interface event system and bus, a stand-in hub that opens templates of the package as
// modals and menus (and records toasts, message popups and tooltips), a World over game data
// given as table rows, and an Input context. Frames step the behaviours, the unscaled tweens
// and the event system's input, then destroy what the hub closed.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "game/ui/TemplateTypes.h"
#include "game/viewdata/FieldConfig.h"
#include "game/meta/AssetPackage.h"
#include "game/protocol/FuncRes.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/RewardPorts.h"
#include "game/ui/rewards/RewardTemplates.h"
#include "game/world/AreaFixture.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/Tweener.h"
#include "platform/engine/UIControls.h"
#include "support/NullAssetService.h"

namespace RewardsTest {

constexpr Engine::Vector2 kScreen{1280, 720};
constexpr const char* kPrefix = "Assets/Editor/Resources/TypeB/";

// Templates and data assets of the fixture "ui" package.
class UiAssets final : public TestSupport::NullAssetService {
public:
    UiAssets() {
        UI::RegisterTemplateTypes();
        Battle::RegisterFieldConfigAssets();
        std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/assetpacks/BuiltInAB/ui", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        package_ = std::make_unique<Meta::AssetPackage>("ui", bytes.str());
    }
    std::optional<Meta::PrefabAsset> LoadAssetPrefab(const std::string& bundle, const std::string& subPath) override {
        if (bundle != "ui") return std::nullopt;
        const std::string name = std::string(kPrefix) + "UI/" + subPath + ".prefab";
        if (!package_->Contains(name)) return std::nullopt;
        auto asset = std::dynamic_pointer_cast<const Meta::SceneObjectAsset>(package_->LoadAsset(name));
        if (!asset) return std::nullopt;
        return Meta::PrefabAsset(asset, "ui/" + subPath);
    }
    std::optional<Meta::PrefabAsset> LoadAssetPrefabUI(const std::string& subPath) override { return LoadAssetPrefab("ui", subPath); }
    using NullAssetService::LoadAssetPrefab;
    Meta::AssetPtr LoadAssetSOAny(const std::string& pathInTypes) override {
        const std::string name = std::string(kPrefix) + pathInTypes + ".asset";
        return package_->Contains(name) ? package_->LoadAsset(name) : nullptr;
    }

private:
    std::unique_ptr<Meta::AssetPackage> package_;
};

// The hub's stacks and popups, recorded.
class StandInHub final : public UI::Rewards::IRewardHub {
public:
    StandInHub(Meta::IEngineAssetService& assets, Engine::SceneObject& canvas) : assets_(assets), canvas_(canvas) {}

    Engine::SceneObject* PushModal(const std::string& subPath) override { return Push(subPath, modals); }
    Engine::SceneObject* PushMenu(const std::string& subPath) override { return Push(subPath, menus); }
    void CloseModal(Engine::SceneObject& modal) override {
        for (auto it = modals.begin(); it != modals.end(); ++it) {
            if (*it != &modal) continue;
            modals.erase(it);
            closedModals.push_back(modal.name());
            // Destroyed at the end of the frame, as the engine destroys objects.
            doomed_.push_back({&modal, modal.Weak()});
            auto listeners = std::move(closeListeners_[&modal]);
            closeListeners_.erase(&modal);
            for (auto& l : listeners) l();
            return;
        }
    }
    void AddModalCloseListener(Engine::SceneObject& modal, std::function<void()> listener) override {
        closeListeners_[&modal].push_back(std::move(listener));
    }
    void OpenToastMessage(const std::string& textID) override { toasts.push_back(textID); }
    void OpenToastForSlotFullMailSent(const std::vector<ZR::Res::AddValuResult>& results) override {
        if (ZR::Res::AddValuExtension::HasMailSent(results, ZR::Proto::ValuCategory::UNT) ||
            ZR::Res::AddValuExtension::HasMailSent(results, ZR::Proto::ValuCategory::ITM))
            toasts.push_back("slot-full-mail");
    }
    void OpenMessagePopupOK(const std::string& title, const std::string& message) override { messages.push_back({title, message}); }
    void OpenTextTooltipByUnit(const std::string& unitID, Engine::Vector2 at) override { tooltips.push_back({unitID, at}); }

    Engine::SceneObject* TopModal() const { return modals.empty() ? nullptr : modals.back(); }
    void Flush() {
        for (auto& [object, alive] : doomed_)
            if (!alive.expired() && object->parent()) object->parent()->DestroyChild(*object);
        doomed_.clear();
    }

    std::vector<Engine::SceneObject*> modals, menus;
    std::vector<std::string> closedModals, toasts, pushed;
    std::vector<std::pair<std::string, std::string>> messages;
    std::vector<std::pair<std::string, Engine::Vector2>> tooltips;

private:
    Engine::SceneObject* Push(const std::string& subPath, std::vector<Engine::SceneObject*>& stack) {
        pushed.push_back(subPath);
        auto prefab = assets_.LoadAssetPrefabUI(subPath);
        if (!prefab) return nullptr;
        Engine::SceneObject& made = prefab->CreateInst(canvas_, false);
        stack.push_back(&made);
        return &made;
    }
    Meta::IEngineAssetService& assets_;
    Engine::SceneObject& canvas_;
    std::vector<std::pair<Engine::SceneObject*, std::weak_ptr<Engine::SceneObject>>> doomed_;
    std::map<Engine::SceneObject*, std::vector<std::function<void()>>> closeListeners_;
};

// The tables the reward screens read, empty unless given.
inline WorldAreaTest::Tables WithScreenTables(WorldAreaTest::Tables tables) {
    for (const char* name : {"Constant", "Item", "Gear", "Relic", "Currency", "Unit", "UnitStat", "Synergy", "SynergyEffect", "Region"})
        tables.try_emplace(name, "[]");
    return tables;
}

struct Screen {
    explicit Screen(WorldAreaTest::Tables tables = {}) : world(WithScreenTables(std::move(tables))) {
        auto& poolObject = canvas->AddChild(std::make_unique<Engine::SceneObject>("SPAPool"));
        poolObject.AddComponent<UI::Asset::StatelessPrefabAssetPool>();
        UI::Asset::StatelessPrefabAssetPool::BindAssets(&assets);
        events.roots = {canvas};
        events.screenSize = kScreen;
        events.onBackKey = [this] {
            if (onBack) onBack();
        };
    }
    ~Screen() {
        hub.Flush();
        // Tweens of this screen's objects must not outlive it.
        Engine::TweenerRunner::Unscaled().Step(0);
        UI::Asset::StatelessPrefabAssetPool::BindAssets(nullptr);
    }

    // One frame of dt seconds of real time.
    void Frame(float dt = 1.0f / 60) {
        scene.Update();
        Engine::TweenerRunner::Unscaled().Step(dt);
        events.Process(input);
        input.EndFrame();
        scene.LateUpdate();
        hub.Flush();
    }
    void Frames(float seconds, float dt = 1.0f / 60) {
        for (float t = 0; t < seconds - 1e-6f; t += dt) Frame(dt);
    }
    // A click at the centre of an object's rect, through the event system (press, release).
    void ClickAt(Engine::Vector2 p) {
        input.mousePosition = {p.x, p.y, 0};
        input.mouseButtonDown = input.mouseButtonHeld = true;
        Frame();
        input.mousePosition = {p.x, p.y, 0};
        input.mouseButtonUp = true;
        input.mouseButtonHeld = false;
        Frame();
    }
    static Engine::Vector2 CentreOf(const Engine::SceneObject& o) {
        Engine::Vector2 c[4];
        o.GetComponent<Engine::RectTransform>()->GetWorldCorners(c, kScreen);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    void Click(const Engine::SceneObject& o) { ClickAt(CentreOf(o)); }
    void BackKey() {
        input.backKeyDown = true;
        Frame();
    }
    // The common-reward-popup events the Input context holds, oldest first.
    std::vector<int> PopupEvents() const {
        std::vector<int> out;
        for (InputEntity* e : input_.GetEntities())
            if (e->hasZRInputUIEventCommonValuPopup()) out.push_back(static_cast<int>(e->zRInputUIEventCommonValuPopup().EventType));
        return out;
    }

    UiAssets assets;
    Engine::Scene scene;
    Engine::SceneObject* canvas = MakeCanvas(scene);
    Engine::EventSystem events;
    Engine::InputState input;
    UI::EventManager bus;
    WorldAreaTest::AreaFixture world;
    InputContext input_;
    StandInHub hub{assets, *canvas};
    std::function<void()> onBack;

private:
    static Engine::SceneObject* MakeCanvas(Engine::Scene& scene) {
        auto root = std::make_unique<Engine::SceneObject>("Canvas");
        root->AddComponent<Engine::Canvas>();
        root->AddComponent<Engine::RectTransform>();
        Engine::FitCanvasToScreen(*root, kScreen);
        return &scene.Add(std::move(root));
    }
};

}  // namespace RewardsTest
