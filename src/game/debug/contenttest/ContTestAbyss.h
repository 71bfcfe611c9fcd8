#pragma once
// The console's abyss windows: the abysses and where the account stands in them
// ("ContTest/Battle/AbyssMain"), an abyss's buff commands and its floors in groups of 25
// ("Battle/AbyssLevelGroup"), and the floors of a group, a row each ("Battle/Abyss",
// "ContTest/Battle/AbyssLevel"), whose buttons start a floor's battle, report it won and jump
// the account to it. Also the console battle launch: a start reply turned into a running battle
// once the idle battle has torn itself down.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contexts/BattleManagerComponents.h"
#include "contexts/WorldComponents.h"
#include "game/debug/contenttest/ContTestFrame.h"
#include "game/debug/contenttest/ContTestRowKit.h"
#include "game/protocol/BattleSpawn.h"
#include "game/services/sound/Music.h"

namespace Engine {
class FrameLoop;
}
namespace GameData::JsonObject {
class RoomLevel;
}

namespace Debug::ContTest {

inline constexpr const char* kAbyssInfoText = "현재 = abyssNo={0}, level(클리어)={1}";
inline constexpr const char* kAbyssNotInText = "[TEST] 현재 abyss_{0}를 진행 중이지 않음.";
inline constexpr const char* kAbyssBuffNotDueText = "[TEST] 아직 다음을 선택할 수 없음. ({0}층 마다 선택 가능.)";
inline constexpr const char* kAbyssBuffMissingText = "[TEST] {0} 단계, {1} 버프 {2} 존재하지 않음.";
inline constexpr const char* kAbyssNoBuffToResetText = "[TEST] 리셋할 버프 없음.";
inline constexpr const char* kAbyssResetCostText = "{0} 비용 부족";
inline constexpr const char* kAbyssNoNextText = "[TEST] 다음 탑 abyss_{0} 존재하지 않음.";
inline constexpr const char* kAbyssNotLastText = "[TEST] 클리어 층({0})이 마지막({1})이 아님.";
inline constexpr const char* kAbyssStartLoading = "infidgn/startBattle";
inline constexpr const char* kAbyssFinishLoading = "InfiDgnFinishBattle";
inline constexpr const char* kAbyssOpenLoading = "InfiDgnCheatOpenBattle";

// A level group of an abyss: floors `levelStart` to `levelEnd` by position.
struct AbyssLevelGroup {
    std::int32_t levelStart = 0, levelEnd = 0;
};
// The groups of 25 floors of an abyss of `floorCount` floors.
std::vector<AbyssLevelGroup> AbyssLevelGroups(std::int32_t floorCount);

// What a floor button shows for the row's abyss, its floor and the account's abyss state.
struct AbyssFloorButtonState {
    bool visible = false, touchable = false;
    std::string caption;  // empty: the caption stays
};
AbyssFloorButtonState AbyssFloorButton(const std::string& action, std::int32_t level, std::int32_t rowAbyssNo,
                                       std::int32_t number, std::int32_t cleared, bool levelStarted);

// The console battle launch (see ContTestAbyss.cpp): what a start reply brings and how the
// battle is entered.
struct ConsoleBattleLaunch {
    std::string battleName, roomID;
    std::int32_t roomLevel = 1;
    ZR::Res::BattleSpawn spawn;
    std::int32_t seed = 0;
    Sound::EDefaultBGMType music = Sound::EDefaultBGMType::EXPEDITION_ABYSS;
    std::int32_t modalsToClose = 0;
    std::string screen, loadingID;
    // An incident's: the opening of the request (entry opera information with cost number -1),
    // and its order of the hand-over (status, view, screen, loading window).
    std::optional<std::string> operaOpenID;
    bool incidentOrder = false;
};

// Hears the idle battle's teardown for a launch. The console windows close before the
// teardown comes, so the launch keeps itself alive until it has handled it once (or a new
// launch replaces it).
class ContTestBattleLauncher final : public IBtlMgrEventAnyIdleBattleTeardownedListener,
                                     public std::enable_shared_from_this<ContTestBattleLauncher> {
public:
    // Steps 2 to 8 of the launch; `afterSeed` runs between the seeding and the battle entry.
    // None without an idle battle to tear down.
    // The hub of `services` shows the loading window, the music and the battle screen.
    static std::shared_ptr<ContTestBattleLauncher> Launch(Engine::ServiceSet* services, ConsoleBattleLaunch launch,
                                                          std::function<void()> afterSeed);
    static std::shared_ptr<ContTestBattleLauncher> Pending();
    ~ContTestBattleLauncher() override;
    void OnBtlMgrEventAnyIdleBattleTeardowned(BattleManagerEntity* entity) override;

private:
    ContTestBattleLauncher() = default;
    void StopListening();
    void EnterBattle();
    ConsoleBattleLaunch launch_;
    bool listening_ = false;
    Engine::ServiceSet* services_ = nullptr;
};

class ContTestBattleAbyssMain final : public ContTestWindowBase, public IWorldInfiDgnAnyAbyssListener {
public:
    static constexpr const char* kPath = "Battle/AbyssMain";
    ContTestBattleAbyssMain() = default;
    ContTestBattleAbyssMain(const ContTestBattleAbyssMain& o) : ContTestWindowBase(o), AbyssNoRows(o.AbyssNoRows) {}
    ~ContTestBattleAbyssMain() override { listening_.Off(this); }
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestBattleAbyssMain>(*this);
    }

    Engine::ObjectRef AbyssNoRows;

    // Its info line and abyss buttons once, at its start.
    void Start() override;
    // Each time it is shown it follows the account's abyss state and shows it; hidden, it stops
    // following.
    void OnEnable() override;
    void OnDisable() override { listening_.Off(this); }
    void UpdateInfoText();
    void OnLevelGroupButtonPressed(const ContTestButtonParams& params);
    void OnWorldInfiDgnAnyAbyss(WorldEntity*, std::int32_t, std::int32_t) override { UpdateInfoText(); }

private:
    Engine::Text* _currInfoText = nullptr;
    Kit::UIListening<IWorldInfiDgnAnyAbyssListener, &WorldEntity::AddWorldInfiDgnAnyAbyssListener,
                     &WorldEntity::RemoveWorldInfiDgnAnyAbyssListener, &WorldEntity::hasWorldInfiDgnAnyAbyssListener>
        listening_;
};

class ContTestBattleAbyssLevelGroup final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Battle/AbyssLevelGroup";
    ContTestBattleAbyssLevelGroup() = default;
    ContTestBattleAbyssLevelGroup(const ContTestBattleAbyssLevelGroup& o)
        : ContTestWindowBase(o), AbyssGroupRows(o.AbyssGroupRows) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestBattleAbyssLevelGroup>(*this);
    }

    Engine::ObjectRef AbyssGroupRows;

    void SetupGroupsForAbyssNo(std::int32_t abyssNo);
    void OnLevelGroupButtonPressed(const ContTestButtonParams& params);
    void OnSelectRandomBuffButtonPressed(const ContTestButtonParams& params);
    void OnResetBuffButtonPressed(const ContTestButtonParams& params);
    void OnGotoNextButtonPressed(const ContTestButtonParams& params);
    // The specialty drawn for a buff pick: an index in [0, 3) (tests replace it).
    std::function<std::int32_t()> drawSpecialty;
};

class ContTestBattleAbyss final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Battle/Abyss";
    static constexpr const char* kRowTemplate = "ContTest/Battle/AbyssLevel";
    ContTestBattleAbyss() = default;
    ContTestBattleAbyss(const ContTestBattleAbyss& o) : ContTestWindowBase(o), LevelRows(o.LevelRows) {}
    ~ContTestBattleAbyss() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestBattleAbyss>(*this); }

    Engine::ObjectRef LevelRows;

    // Keeps the abyss's floors from `levelStart` to `levelEnd` (by their level); one row is
    // made a fixed step.
    void Init(std::int32_t abyssNo, std::int32_t levelStart, std::int32_t levelEnd);
    void FixedUpdate();
    std::size_t RowsToPopulate() const { return _roomLevelsToPopulate.size(); }

private:
    std::int32_t _abyssNo = 0;
    std::vector<const GameData::JsonObject::RoomLevel*> _roomLevelsToPopulate;
    Engine::FrameLoop* loop_ = nullptr;
    std::uint64_t fixedId_ = 0;
};

class ContTestBattleAbyssLevel final : public Engine::Behaviour, public IWorldInfiDgnAnyAbyssListener {
public:
    static constexpr const char* kButtonTemplate = "ContTest/Battle/AbyssLevelBtn";
    ContTestBattleAbyssLevel() = default;
    ContTestBattleAbyssLevel(const ContTestBattleAbyssLevel& o)
        : Behaviour(o), RowDesc(o.RowDesc), LevelBtns(o.LevelBtns) {}
    ~ContTestBattleAbyssLevel() override { listening_.Off(this); }
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestBattleAbyssLevel>(*this);
    }

    Engine::ObjectRef RowDesc, LevelBtns;

    // Each time it is shown it follows the account's abyss state and sets its buttons; hidden,
    // it stops following.
    void OnEnable() override;
    void OnDisable() override { listening_.Off(this); }
    void InitAbyssLevel(std::int32_t abyssNo, const GameData::JsonObject::RoomLevel& roomLevel);
    void UpdateAllState();
    void OnLevelStartButtonPressed(const ContTestButtonParams& params);
    void OnLevelFinishButtonPressed(const ContTestButtonParams& params);
    void OnLevelOpenButtonPressed(const ContTestButtonParams& params);
    void OnWorldInfiDgnAnyAbyss(WorldEntity*, std::int32_t, std::int32_t) override { UpdateAllState(); }
    bool LevelStarted() const { return _levelStarted; }

private:
    std::int32_t _abyssNo = 0;
    bool _levelStarted = false;
    Kit::UIListening<IWorldInfiDgnAnyAbyssListener, &WorldEntity::AddWorldInfiDgnAnyAbyssListener,
                     &WorldEntity::RemoveWorldInfiDgnAnyAbyssListener, &WorldEntity::hasWorldInfiDgnAnyAbyssListener>
        listening_;
};

}  // namespace Debug::ContTest
