#pragma once
// The battle log popup: the hits of the battle now running (first tab) and of the battle before
// it (second tab), one row a hit, filtered by hero through a radio group ("전체" and the heroes
// in the order their lines first appear), the enemy summaries beside them behind a toggle, and
// a button that freezes the engine's time scale and lets it run again. At the battle's next
// ready state the first tab's rows move to the second, whose older rows are dropped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contexts/BattleComponents.h"
#include "contexts/BattleManagerComponents.h"
#include "game/debug/battlelog/BattleLogFilter.h"
#include "game/ui/framework/MenuUI.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/UIControls.h"

class BattleContext;
class BattleManagerContext;

namespace Engine {
class Toggle;
}

namespace Debug::PartyTest {

inline constexpr const char* kPauseLabel = "전투 멈추기";
inline constexpr const char* kResumeLabel = "전투 재개하기";
inline constexpr const char* kPausedToast = "<전투 멈춤 상태>";
inline constexpr const char* kResumedToast = "<전투가 재개됨>";
inline constexpr const char* kAllLabel = "전체";

// One hit line: its text and time stamp, its panel in the attack colour for the user team's
// hits and in the hit colour for the enemy's, and the id it is filtered under.
class TestBattleLogRow : public Engine::Behaviour {
public:
    Engine::ObjectRef panelImg;
    Engine::Color attackColor{1, 1, 1, 1}, hitColor{1, 1, 1, 1};
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TestBattleLogRow>(*this); }
    void SetLogRow(const BattleEntity& record);
    const std::string& FilterID() const { return _filterID; }

private:
    std::string _filterID;
};

// One enemy summary: level, family name and count, attack and defence, hit points, critical
// rate and damage, move and attack speed.
class TestBattleLogMonRow : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TestBattleLogMonRow>(*this); }
    void SetStatRow(const BattleEntity& record);
};

class TestBattleLogPopup : public UI::ModalUI, public IBattleLoggerAnyDataListener, public IBtlMgrAnyStateReadyListener {
public:
    Engine::ObjectRef lastView, currentView, lastMonsterView, currentMonsterView, lastButton, currentButton, pauseButtonText,
        monsterToggle;

    TestBattleLogPopup() = default;
    TestBattleLogPopup(const TestBattleLogPopup& other);
    ~TestBattleLogPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TestBattleLogPopup>(*this); }

    void SetBattleName(const std::string& name) { _battleName = name; }
    const std::string& battleName() const { return _battleName; }

    void OnCurrentTabButton() { SwitchTab(1); }
    void OnLastTabButton() { SwitchTab(2); }
    void SwitchTab(std::int32_t level);
    void OnBattlePauseButton();
    void ToggleSelected(bool on);
    void MonsterToggleSelected(bool selected);
    void OnBattleLoggerAnyData(BattleEntity* entity, int32_t level) override;
    void OnBtlMgrAnyStateReady(BattleManagerEntity* entity) override;
    void OnAndroidBackButton() override { CloseModal(); }

    void Start() override;
    void Update() override;

    std::int32_t curLogLevel() const { return _curLogLevel; }
    const std::vector<std::string>& filterIDs() const { return _filterIDs.ids(); }
    const std::vector<Engine::Toggle*>& toggles() const { return _toggles; }

private:
    void Create();
    Engine::SceneObject* Content(std::int32_t level, bool monster) const;
    Engine::SceneObject* View(std::int32_t level, bool monster) const;
    void ResetFilter();
    void UpdateFilter(const std::string& id);
    void AddBattleLogRow(BattleEntity& record, Engine::SceneObject& parent);
    void AddMonsterStatRow(BattleEntity& record, Engine::SceneObject& parent);
    // The selected filter (the entry of the first toggle that is on; "ALL" when none is).
    std::string SelectedFilter() const;
    void Relayout(Engine::SceneObject* content) const;

    std::weak_ptr<Engine::SceneObject> _currentContentTransform, _lastContentTransform, _currentMonContentTransform,
        _lastMonContentTransform;
    Engine::ScrollRect* _scrollRect = nullptr;
    std::vector<Engine::Toggle*> _toggles;
    BattleLog::FilterList _filterIDs;
    std::string _battleName;
    std::int32_t _curLogLevel = 0;
    float _savedTimeScale = 1.0f;
    bool _updateToggle = false;
    bool created_ = false;
    bool scrollToEnd_ = false;
    BattleContext* battle_ = nullptr;
    BattleManagerContext* manager_ = nullptr;
    bool listening_ = false;
};

}  // namespace Debug::PartyTest
