#pragma once
// The content-test console's frame: the window base of every console window, the parameterised
// button windows make for their rows and commands, the main menu window ("ContTest/ContTestMain")
// with its menu buttons, the start of the test battle from it, and the entry tap area that
// opens the main menu on a third tap. Every console window is a modal of the interface hub,
// opened with UIBattle::OpenContTestUI and its menu path; a client that is not a test build
// opens none.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "contexts/BattleManagerComponents.h"
#include "game/ui/framework/MenuUI.h"
#include "platform/engine/Controls.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Services.h"

class BattleManagerEntity;
namespace UI {
class AnimationButton;
}

namespace Debug::ContTest {

inline constexpr const char* kMainMenuPath = "ContTestMain";
inline constexpr const char* kTestBattleLoading = "testBattle/startBattle";
inline constexpr const char* kTestBattleScreen = "TestBattle/TestBattle";
inline constexpr const char* kResetQuestion = "Are you sure to reset your game progress?";
inline constexpr const char* kEffectOnText = "전투에 사용되는 이펙트 ON";
inline constexpr const char* kEffectOffText = "전투에 사용되는 이펙트 OFF";
inline constexpr const char* kLocalNotiText = "앱 pause하면 10초 후 알람이 옵니다.";

// What a console button hands to its handler; the keys are the filling window's.
struct ContTestButtonParams {
    std::map<std::string, std::string> Strs;
    std::map<std::string, std::int32_t> Ints;
};

using ContTestButtonEvent = Engine::UIEvent<const ContTestButtonParams&>;

// Sits on an element with an animated button; each click raises OnClick with the current
// parameters. A window may replace the whole parameter object.
class ContTestButton : public Engine::Behaviour {
public:
    ContTestButton() = default;
    ContTestButton(const ContTestButton& o) : Behaviour(o), Params(o.Params) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestButton>(*this); }

    std::shared_ptr<ContTestButtonParams> Params = std::make_shared<ContTestButtonParams>();
    ContTestButtonEvent OnClick;

    // Adds the component to an element made at run time and wires it to the element's button.
    static ContTestButton& AddTo(Engine::SceneObject& element);
    void Awake() override;

private:
    UI::AnimationButton* _button = nullptr;
    // Lives as long as this component (a copy gets its own).
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

// The base of every console window: a modal the back key and its close control close.
class ContTestWindowBase : public UI::ModalUI {
public:
    ContTestWindowBase() = default;
    ContTestWindowBase(const ContTestWindowBase& o) : ModalUI(o), CloseButton(o.CloseButton) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestWindowBase>(*this); }

    // The close control (authored), wired to OnClickCloseButton when the window starts.
    Engine::ObjectRef CloseButton;

    void Start() override;
    void OnAndroidBackButton() override { CloseModal(); }
    void OnClickCloseButton() { CloseModal(); }

protected:
    // Wires a click of the descendant of that name to `handler` (nothing when there is none).
    void WireButton(const std::string& name, std::function<void()> handler);
};

// The start of the test battle from the console. The main window closes itself first, so the
// idle battle's teardown is heard by this object, which keeps itself alive until it has handled
// the teardown once (or a new start replaces it).
class ContTestBattleStarter final : public IBtlMgrEventAnyIdleBattleTeardownedListener,
                                    public std::enable_shared_from_this<ContTestBattleStarter> {
public:
    // Registers on the idle battle's teardown and starts it (none without an idle battle); the
    // hub of `services` shows the loading window and the test battle screen.
    static std::shared_ptr<ContTestBattleStarter> Start(Engine::ServiceSet* services);
    static std::shared_ptr<ContTestBattleStarter> Pending();
    ~ContTestBattleStarter() override;
    void OnBtlMgrEventAnyIdleBattleTeardowned(BattleManagerEntity* entity) override;
    bool Listening() const { return listeningOn_ != nullptr; }

private:
    ContTestBattleStarter() = default;
    void StopListening();
    BattleManagerEntity* listeningOn_ = nullptr;
    Engine::ServiceSet* services_ = nullptr;
};

// The main menu: one button per command, named in ContTestMain.cpp's table.
class ContTestMain final : public ContTestWindowBase {
public:
    ContTestMain() = default;
    ContTestMain(const ContTestMain& o) = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestMain>(*this); }

    void Start() override;

    // A window of the console by its menu path on the hub of `services` (none: not a test build
    // or no template).
    static Engine::SceneObject* Open(const Engine::ServiceSet* services, const std::string& menuID);
    // The common inventory on one item category.
    static void OpenInventory(const Engine::ServiceSet* services, const std::string& itemCat);

    void OnAccountResetButtonPressed();
    void OnBattleStatTestButtonPressed();
    void OnBattlePowerLimitOffButtonPressed();
    void OnShowBattleEffectButtonPressed();
    void OnSystemLogoutButtonPressed();
    void OnSystemRebootButtonPressed();
    void OnSystemSceneOutButtonPressed();
    void OnSystemProfilerButtonPressed();
    void OnMiscInvenExpireItems();
    void OnMiscTestLocalNotiButtonPressed();
    void OnMiscSkillTestBattlePressed();
    void StartTestBattle();

    // The button names and what each opens or does (for the template and its check).
    struct MenuButton {
        const char* name;
        const char* path;     // a window's menu path, or null
        const char* itemCat;  // an item category of the common inventory, or null
        void (ContTestMain::*action)();
    };
    static const std::vector<MenuButton>& MenuButtons();
};

// Opens the test battle screen once the idle battle has torn down: steps 1-7 of the hand-over.
void EnterTestBattle(const Engine::ServiceSet* services);
// Leaves for the test main scene: the battle contexts are cleared first, a battle name a frame.
void GotoTestMainScene(const Engine::ServiceSet* services);

// The entry tap area: the third tap in a row opens the main menu; a press outside the area
// breaks the series. Outside test builds it removes its own element when it starts.
// Places the entry tap area ("ContTest/EntryButton") on the main base of the hub of `services`,
// top centre; none when there is no hub or no template.
Engine::SceneObject* PlaceEntryButton(const Engine::ServiceSet* services);

class OpenContentTestButton final : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    OpenContentTestButton() = default;
    OpenContentTestButton(const OpenContentTestButton& o) : Behaviour(o), TouchPanel(o.TouchPanel) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<OpenContentTestButton>(*this); }

    Engine::ObjectRef TouchPanel;
    std::int32_t pressCount() const { return _contTestPressCount; }

    void Start() override;
    void Update() override;
    void OnPointerClick(Engine::PointerEventData& e) override;

private:
    std::int32_t _contTestPressCount = 0;
};

}  // namespace Debug::ContTest
