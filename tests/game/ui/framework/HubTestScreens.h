#pragma once
// Small screens and listeners for the hub's tests: menus and modals made in code (full-screen or
// not, with a close-handler count), and a recorder of the hub's broadcasts on the bus.
#include <memory>
#include <string>
#include <vector>

#include "game/meta/AssetService.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/framework/MenuUI.h"
#include "platform/engine/UIControls.h"

namespace HubTest {

class TestMenu : public UI::MenuUI {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TestMenu>(*this); }
    void OnAndroidBackButton() override {
        ++backKeys;
        ++taken;
        CloseMenu();
    }
    int backKeys = 0;
    // Back keys taken by any test menu (the closed one is gone at the end of its frame).
    static inline int taken = 0;
};

class TestBattleScreen : public TestMenu {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TestBattleScreen>(*this); }
    bool IsBattleUIBase() const override { return true; }
};

class TestModal : public UI::ModalUI {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TestModal>(*this); }
    void OnAndroidBackButton() override {
        ++backKeys;
        ++taken;
        CloseModal();
    }
    int backKeys = 0;
    static inline int taken = 0;
};

inline std::unique_ptr<Engine::SceneObject> Screen(const std::string& name) {
    auto root = std::make_unique<Engine::SceneObject>(name);
    auto& rt = root->AddComponent<Engine::RectTransform>();
    rt.anchorMin = {0.25f, 0.25f};
    rt.anchorMax = {0.75f, 0.75f};
    rt.sizeDelta = {0, 0};
    root->AddComponent<Engine::Image>();
    return root;
}

// A menu template: full screen or not, hiding the idle battle or not.
inline Meta::PrefabAsset MenuTemplate(const std::string& name, bool fullScreen, bool mailBox = false, bool battle = false) {
    auto root = Screen(name);
    UI::MenuUI& m = battle ? static_cast<UI::MenuUI&>(root->AddComponent<TestBattleScreen>()) : root->AddComponent<TestMenu>();
    m.isUsingFullScreen = fullScreen;
    m.isDeactiveMailBox = mailBox;
    return Meta::PrefabAsset(std::make_shared<Meta::SceneObjectAsset>(name, std::move(root)), "test/" + name);
}

inline Meta::PrefabAsset ModalTemplate(const std::string& name, bool invisibleBackgroundTouch = false) {
    auto root = Screen(name);
    root->AddComponent<TestModal>().InvisibleBackgroundTouch = invisibleBackgroundTouch;
    return Meta::PrefabAsset(std::make_shared<Meta::SceneObjectAsset>(name, std::move(root)), "test/" + name);
}

// Records the hub's broadcasts to the idle battle's view, the currency board and the world map.
class Broadcasts : public Engine::Behaviour,
                   public UI::IViewEventHandler,
                   public UI::IValuBoardEventHandler,
                   public UI::IWorldMapEventHandler {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Broadcasts>(*this); }
    std::vector<std::string> log;
    void ShowBattleView(const std::string&, bool) override { log.push_back("ShowBattleView"); }
    void ShowIdleBattle() override { log.push_back("ShowIdleBattle"); }
    void HideIdleBattle() override { log.push_back("HideIdleBattle"); }
    void ClearPool(const std::string&) override {}
    void UnloadUnusedAssets() override {}
    void DisableTouch() override { log.push_back("DisableTouch"); }
    void EnableTouch() override { log.push_back("EnableTouch"); }
    void SetMailboxBadgeUpdateDisabled(bool) override {}
    void ShowValu(const std::vector<UI::EValuBoardCurrencyType>&) override {}
    void EnableTouchInModal() override { log.push_back("EnableTouchInModal"); }
    void DisableTouchInModal() override { log.push_back("DisableTouchInModal"); }
    void ShowTitle(bool show) override { log.push_back(show ? "ShowTitle(true)" : "ShowTitle(false)"); }
    std::vector<std::string> Take() {
        auto out = std::move(log);
        log.clear();
        return out;
    }
};

// A back-key blocker as the tutorials register them.
struct Blocker : UI::IBackButtonBlockableObject {
    bool blocking = false;
    bool IsBlockingBackButton() const override { return blocking; }
};

}  // namespace HubTest
