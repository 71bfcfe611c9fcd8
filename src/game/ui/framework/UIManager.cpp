/*
 * Routes the back key to whatever is uppermost in the battle interface and looks up that
 * interface's named parts. The manager publishes itself through GameInst while it lives.
 * SetBattleScene supplies the scene under whose "UIMainRoot" the parts are searched, and until
 * then the lookups give null. The key handler takes the stacks from the UIBattle hub it was made
 * under, or from the scene objects when it has none.
 */
#include "game/ui/framework/UIManager.h"

#include <algorithm>

#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"

namespace UI {

namespace {

// The first object of that name below a root (depth first, inactive ones included).
// The back-key handler on a stack's top entry; none when it has none.
IAndroidBackButtonControl* BackKeyHandlerOf(Engine::SceneObject* entry) {
    if (!entry) return nullptr;
    for (const auto& c : entry->components())
        if (auto* h = dynamic_cast<IAndroidBackButtonControl*>(c.get())) return h;
    return nullptr;
}

}  // namespace

void UIManager::Awake() { UI::GameInst::UIManager = this; }

UIManager::~UIManager() {
    // A newer manager may have registered itself since, and its entry must survive this one's
    // destruction.
    if (UI::GameInst::UIManager == this) UI::GameInst::UIManager = nullptr;
}

void UIManager::AddBackButtonBlockableObject(UI::IBackButtonBlockableObject* obj) {
    if (obj) _backButtonBlockableObjects.push_back(obj);
}

void UIManager::RemoveBackButtonBlockableObject(UI::IBackButtonBlockableObject* obj) {
    // Drops every occurrence, so an object added twice stops blocking after one removal.
    std::erase(_backButtonBlockableObjects, obj);
}

// The resets matter because Cached returns a live object without checking which scene it belongs
// to.
void UIManager::SetBattleScene(Engine::Scene* scene) {
    _battleScene = scene;
    // Parts of an earlier battle scene count as gone.
    _menuWinBase.reset();
    _modalWinBase.reset();
    toolTipPanel_.reset();
}

Engine::SceneObject* UIManager::GetUIMainRoot() const {
    if (!_battleScene) return nullptr;
    for (const auto& r : _battleScene->roots())
        if (r->name() == "UIMainRoot") return r.get();
    return nullptr;
}

Engine::SceneObject* UIManager::Cached(std::weak_ptr<Engine::SceneObject>& cache, const char* name) {
    // The weak reference expires with its object, which triggers a new search. A miss is not
    // remembered, so the next call searches again.
    if (auto live = cache.lock()) return live.get();
    Engine::SceneObject* root = GetUIMainRoot();
    Engine::SceneObject* found = root ? FindDeep(*root, name) : nullptr;
    cache = found ? found->Weak() : std::weak_ptr<Engine::SceneObject>();
    return found;
}

Engine::SceneObject* UIManager::GetMenuWinBase() { return Cached(_menuWinBase, "MenuWinBase"); }
Engine::SceneObject* UIManager::GetModalWinBase() { return Cached(_modalWinBase, "ModalWinBase"); }

UI::ITooltipManager* UIManager::GetTooltipManager() {
    Engine::SceneObject* panel = Cached(toolTipPanel_, "TooltipPanel");
    if (!panel) return nullptr;
    for (const auto& c : panel->components())
        if (auto* t = dynamic_cast<UI::ITooltipManager*>(c.get())) return t;
    return nullptr;
}

// The checks run from the strongest claim on the key to the weakest, and the first that applies
// ends the handling. Blockers must not add or remove themselves while being asked, since the list
// is being iterated.
void UIManager::OnBackKeyDown() {
    if (!battleSceneActive) return;
    UIBattle* hub = UIBattle::Of(*this);
    if (hub && hub->IsAnyLoadingWindowOpened()) return;
    if (UI::GameInst::StoryPlayer && UI::GameInst::StoryPlayer->IsBusy()) return;
    for (UI::IBackButtonBlockableObject* blocker : _backButtonBlockableObjects)
        if (blocker->IsBlockingBackButton()) return;
    if (UI::ITooltipManager* tooltips = GetTooltipManager(); tooltips && tooltips->IsTooltipOpened()) {
        tooltips->CloseCurrentOpenedTooltip();
        return;
    }
    if (hub) {
        const auto modals = hub->ModalStack();
        if (!modals.empty()) {
            if (IAndroidBackButtonControl* h = BackKeyHandlerOf(modals.back())) h->OnAndroidBackButton();
            // The key is used up even if the top modal has no handler, so menus underneath never
            // react to it.
            return;
        }
        const auto menus = hub->MenuStack();
        if (!menus.empty()) {
            if (IAndroidBackButtonControl* h = BackKeyHandlerOf(menus.back())) h->OnAndroidBackButton();
            return;
        }
    } else {
        // No hub: the stacks as the scene holds them.
        for (Engine::SceneObject* base : {GetModalWinBase(), GetMenuWinBase()})
            if (base && base->childCount() > 0) {
                // The last child is the top entry, and the modal base is tried first.
                if (IAndroidBackButtonControl* h = BackKeyHandlerOf(base->child(base->childCount() - 1))) h->OnAndroidBackButton();
                return;
            }
    }
    // Reached only when no tooltip, modal or menu took the key.
    if (_mainTabToggleBar) _mainTabToggleBar->OnAndroidBackButton();
}

}  // namespace UI
