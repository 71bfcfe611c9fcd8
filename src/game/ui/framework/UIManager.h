#pragma once
// The back key of the battle scene. Once per frame in which the back key went down, and only
// while the battle scene is active, no loading window is open and the story player is not busy:
// the registered blockers first (the first that blocks ends it), then an open tooltip is
// closed, else the top modal's back-key handler runs, else the top menu's, else the tab bar's
// (the quit confirmation on the main tab, the main tab otherwise). Only the top of a stack
// ever receives the back key.
//
// It also finds the battle scene's interface parts below the scene's "UIMainRoot" root, caching
// them while they live.
#include <memory>
#include <string>
#include <vector>

#include "game/ui/framework/HubPorts.h"
#include "platform/engine/SceneObject.h"

namespace UI {

class UIManager : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIManager>(*this); }

    // Puts itself into UI::GameInst::UIManager (and takes it out again when destroyed).
    void Awake() override;
    ~UIManager() override;

    void AddBackButtonBlockableObject(UI::IBackButtonBlockableObject* obj);
    // Forgets a blocker that goes away before the manager.
    void RemoveBackButtonBlockableObject(UI::IBackButtonBlockableObject* obj);
    void SetMainTabToggleBar(IMainTabBar* bar) { _mainTabToggleBar = bar; }
    IMainTabBar* GetMainTabToggleBar() const { return _mainTabToggleBar; }

    // The scene loaded as "BattleScene" (the last one); none forgets it (the scene unloaded).
    void SetBattleScene(Engine::Scene* scene);
    // Whether the active scene is the battle scene (the launcher tells; default true).
    bool battleSceneActive = true;

    // The first root named "UIMainRoot" of the remembered battle scene.
    Engine::SceneObject* GetUIMainRoot() const;
    Engine::SceneObject* GetMenuWinBase();
    Engine::SceneObject* GetModalWinBase();
    UI::ITooltipManager* GetTooltipManager();

    // The back key went down this frame (the event system's back key).
    void OnBackKeyDown();

private:
    Engine::SceneObject* Cached(std::weak_ptr<Engine::SceneObject>& cache, const char* name);

    std::weak_ptr<Engine::SceneObject> _menuWinBase, _modalWinBase, toolTipPanel_;
    Engine::Scene* _battleScene = nullptr;
    IMainTabBar* _mainTabToggleBar = nullptr;
    std::vector<UI::IBackButtonBlockableObject*> _backButtonBlockableObjects;
};

}  // namespace UI
