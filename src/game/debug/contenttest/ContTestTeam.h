#pragma once
// The console's unit and gear lists: the unit list window ("ContTest/Inven/Team") with a row
// per unit of the account ("ContTest/Inven/TeamUnit") whose sixteen buttons grow, strip,
// convert, reset, equip and level-sync that unit through the game server, and the gear list
// window ("ContTest/Inven/TeamGears", every gear or one unit's) with a row per gear
// ("ContTest/Inven/TeamGear") that upgrades, enchants or fully grows it. Each row checks what
// the game's own screens check and toasts what fails; the lists follow the World's units and
// gear with the keyed row rebuild.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/base/GameEnums.h"
#include "game/debug/contenttest/ContTestFrame.h"
#include "platform/ecs/Event.h"

namespace Ecs {
class GroupBase;
}
class WorldEntity;

namespace Debug::ContTest {

// The toasts and texts of the rows (test texts, shown as written).
namespace TeamText {
inline constexpr const char* kMaxLevel = "최대 레벨 도달.";
inline constexpr const char* kCostCrystal = "레벨업 비용 crystal {0} 부족.";
inline constexpr const char* kCostEssence = "레벨업 비용 essence {0} 부족.";
inline constexpr const char* kCostGold = "레벨업 비용 gold {0} 부족.";
inline constexpr const char* kCostHolyBranch = "레벨업 비용 HOLY_BRANCH {0} 부족.";
inline constexpr const char* kSetLvHint = "상단 입력창에 설정할 레벨을 입력하세요.";
inline constexpr const char* kSetLvOverMax = "입력된 레벨 {0}은 최대 레벨{1}을 초과합니다.";
inline constexpr const char* kSetLvFieldParty =
    "필드 파티(Default/MainBattle)에 속해 있는 캐릭터는 레벨을 낮출 수 없음.";
inline constexpr const char* kUpperLocked = "해금 레벨 {0} 도달하지 못함.";
inline constexpr const char* kUpperRarity = "[TEST] 등급 부족 ({0} < {1})";
inline constexpr const char* kUpperTop = "[TEST] 상위 개성 최대 레벨";
inline constexpr const char* kUpperUnlocked = "[테스트 메시지] 상위 개성 해금 완료!";
inline constexpr const char* kUpperLevelUp = "[테스트 메시지] 상위 개성 레벨업={0} 완료!";
inline constexpr const char* kResetFieldParty = "필드 파티(Default/MainBattle)에 속해 있는 캐릭터는 초기화 불가.";
inline constexpr const char* kResetNotGrown = "성장이 안 되어 있음 (초기화 불필요).";
inline constexpr const char* kResetCost = "[TEST] 리셋 비용 {0} 부족";
inline constexpr const char* kAscendNoRecipe = "승급 레시피(gamedata.UnitAscend) 없음.";
inline constexpr const char* kAscendNoMaterial = "필요한 재료 유닛({0}) 부족";
inline constexpr const char* kAscended = "{0}({1} - {2})로 승급되었습니다.";
inline constexpr const char* kDisassemFieldParty = "필드 파티(Default/MainBattle)에 속해 있는 캐릭터는 분해 불가.";
inline constexpr const char* kDisassemGrade = "영웅 등급 이상은 분해 불가.";
inline constexpr const char* kEnchantFieldParty =
    "필드 파티(Default/MainBattle)에 속해 있는 캐릭터는 마부재료(혼)로 변환 불가.";
inline constexpr const char* kEnchantGrade = "{0}는 마부재료(혼)로 변환 불가.";
inline constexpr const char* kEnchantGot = "[TEST] 혼 획득: ";
inline constexpr const char* kNoGearToPutOn = "장착할 장비 없음.";
inline constexpr const char* kGearPutOn = "{0}개의 장비 착용";
inline constexpr const char* kNoGearToTakeOff = "해제할 장비 없음.";
inline constexpr const char* kGearTakenOff = "장비 해제 완료";
inline constexpr const char* kLeadIsFollow = "Follow로 설정되어 있음";
inline constexpr const char* kLeadUnset = "Lead 설정이 해제되었습니다.";
inline constexpr const char* kLeadSet = "Lead로 설정되었습니다.";
inline constexpr const char* kFollowIsLead = "Lead로 설정되어 있음";
inline constexpr const char* kFollowRemoved = "Follow에서 삭제되었습니다.";
inline constexpr const char* kFollowFull = "Follow 빈 자리 없음. (최대={0}) 대사관 렙업하세요.";
inline constexpr const char* kFollowAdded = "Follow에 추가되었습니다. Index={0}";
inline constexpr const char* kFollowCoolAsk = "{0}슬롯 쿨타임 중. 다이아 소모해서 리셋?";
inline constexpr const char* kFollowCoolReset = "초기화 완료.";
inline constexpr const char* kFollowCoolNoCost = "{0}슬롯 쿨타임 중. 초기화 비용 부족으로 중단. {1}.";
inline constexpr const char* kFollowNoCostRow = "[TEST] EMBASSY_LVSYNC_FOLLOW_RESET_COST 없음";
inline constexpr const char* kGearMaxUpgrade = "Reached Max Upgrade";
inline constexpr const char* kGearNoMaterial = "No Material found";
inline constexpr const char* kGearUpgraded = "NEW UPGRADE = {0}\nNEW POINT = {1}";
inline constexpr const char* kGearNoCards = "No MOB(non-boss) monster cards to use.";
inline constexpr const char* kGearSameCard = "Enchanting same EffectID?";
}  // namespace TeamText

// The level-up costs of one level from `cur` (the running sums of the costs of every level
// from cur to target - 1).
struct UnitLevelUpCost {
    std::int64_t crystal = 0, essence = 0, gold = 0;
    std::int32_t holyBranch = 0;
};

// Follow-slot choice of a region's level-sync record: the first empty slot (the slot count
// when none, 0 without a record) and the first empty slot whose cooldown is over at `now`.
struct FollowSlots {
    std::int32_t empty = 0, avail = 0;
};
FollowSlots FollowSlotsOf(const ContextRecord::EmbassyRegionGrowthLvSync* lvSync, double now);

class ContTestInvenTeamUnit final : public Engine::Behaviour,
                                    public IWorldUnitFollowLevelListener,
                                    public IWorldUnitUpperPassiveSkillLevelListener,
                                    public IWorldUnitUpperPassiveSkillLevelUpAvailListener,
                                    public IWorldUnitGearPartGAListener,
                                    public IWorldUnitGearPartGBListener,
                                    public IWorldUnitGearPartGCListener,
                                    public IWorldConfNewAddedListener,
                                    public IWorldConfLockedListener,
                                    public IWorldEmbassyRegionLvSyncListener {
public:
    static constexpr const char* kTemplate = "ContTest/Inven/TeamUnit";
    ContTestInvenTeamUnit() = default;
    ContTestInvenTeamUnit(const ContTestInvenTeamUnit& o);
    ~ContTestInvenTeamUnit() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestInvenTeamUnit>(*this); }

    Engine::ObjectRef UnitRarity, UnitID, UnitName, UnitSkin, Level, UpperPsvLv, NewStatus, LockStatus;
    Engine::ObjectRef LevelUpButton, SetLvButton, UpperPsvLvUpButton, AscendButton, DisassemButton, ToEnchantItemButton,
        ResetButton, OpenEquipButton, GearAllButton, GearNoneButton, LeadButton, FollowButton, UnNewButton, LockButton,
        CheatMaxButton, CheatGearButton;

    // The buttons with their handlers, in the template's order.
    struct ButtonBinding {
        const char* name;
        Engine::ObjectRef ContTestInvenTeamUnit::*ref;
        void (ContTestInvenTeamUnit::*handler)();
    };
    static const std::vector<ButtonBinding>& Buttons();

    // Once: the unit shown and the window's level input; later calls do nothing.
    void SetupUnit(const std::string& unitGuid, Engine::SceneObject* setLvText);
    const std::string& UnitGuid() const { return _unitGuid; }

    // Wires the buttons; a press of a hidden row does nothing.
    void Start() override;

    void OnWorldUnitFollowLevel(WorldEntity*, std::int32_t) override { UpdateLevel(); }
    void OnWorldUnitUpperPassiveSkillLevel(WorldEntity*, std::int32_t) override { UpdateUpperPsv(); }
    void OnWorldUnitUpperPassiveSkillLevelUpAvail(WorldEntity*, bool) override { UpdateUpperPsv(); }
    void OnWorldUnitGearPartGA(WorldEntity*, const std::optional<std::string>&) override { UpdateEquip(); }
    void OnWorldUnitGearPartGB(WorldEntity*, const std::optional<std::string>&) override { UpdateEquip(); }
    void OnWorldUnitGearPartGC(WorldEntity*, const std::optional<std::string>&) override { UpdateEquip(); }
    void OnWorldConfNewAdded(WorldEntity*, bool) override { UpdateNew(); }
    void OnWorldConfLocked(WorldEntity*, bool) override { UpdateLock(); }
    void OnWorldEmbassyRegionLvSync(WorldEntity*,
                                    const std::shared_ptr<ContextRecord::EmbassyRegionGrowthLvSync>&) override {
        UpdateLvSync();
    }

    void OnUnitLevelUpButtonPressed();
    void OnUnitSetLvButtonPressed();
    void OnUnitUpperPsvLvUpButtonPressed();
    void OnUnitAscendButtonPressed();
    void OnUnitDisassemButtonPressed();
    void OnUnitToEnchantItemButtonPressed();
    void OnUnitResetButtonPressed();
    void OnUnitOpenEquipButtonPressed();
    void OnUnitGearAllButtonPressed();
    void OnUnitGearNoneButtonPressed();
    void OnUnitLeadButtonPressed();
    void OnUnitFollowButtonPressed();
    void OnUnitUnNewButtonPressed();
    void OnUnitLockButtonPressed();
    void OnUnitCheatMaxButtonPressed() { CallCheatFullGrowth(true, false); }
    void OnUnitCheatGearButtonPressed() { CallCheatFullGrowth(false, true); }

    // The label texts, refreshed by the listeners.
    void UpdateAll();

private:
    WorldEntity* UnitEntity() const;
    WorldEntity* RegionEntity() const;
    void UpdateLevel();
    void UpdateUpperPsv();
    void UpdateEquip();
    void UpdateNew();
    void UpdateLock();
    void UpdateLvSync();
    void CallCheatFullGrowth(bool levelUp, bool addGear);
    void StopListening();

    std::string _unitGuid;
    Engine::SceneObject* _setLvText = nullptr;
    std::weak_ptr<Engine::SceneObject> setLvAlive_;
    GameEnums::Region _regionLvSyncListening = GameEnums::Region::NULL_VAL;
    std::vector<std::pair<UI::AnimationButton*, std::uint64_t>> wired_;
};

class ContTestInvenTeam final : public ContTestWindowBase, public IWorldUnitAnyGuidListener {
public:
    static constexpr const char* kPath = "Inven/Team";
    ContTestInvenTeam() = default;
    ContTestInvenTeam(const ContTestInvenTeam& o)
        : ContTestWindowBase(o), InputValueText(o.InputValueText), UnitRows(o.UnitRows) {}
    ~ContTestInvenTeam() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestInvenTeam>(*this); }

    Engine::ObjectRef InputValueText, UnitRows;

    void Start() override;
    void Update() override;
    void UpdateUnitRows();
    void OnWorldUnitAnyGuid(WorldEntity*, const std::string&) override { UpdateUnitRows(); }

private:
    void StopListening();
    WorldEntity* _addListenerE = nullptr;
    Ecs::GroupBase* _unitGroupE = nullptr;
    Ecs::HandlerToken removedToken_ = 0;
    // A removal is heard while the World destroys the entity, possibly inside a row's own press;
    // the list is rebuilt on the next frame, so that no row is destroyed under its own handler.
    bool removedPending_ = false;
};

class ContTestInvenTeamGear final : public Engine::Behaviour,
                                    public IWorldGearUpgradeListener,
                                    public IWorldGearMCItemIDListener {
public:
    static constexpr const char* kTemplate = "ContTest/Inven/TeamGear";
    ContTestInvenTeamGear() = default;
    ContTestInvenTeamGear(const ContTestInvenTeamGear& o);
    ~ContTestInvenTeamGear() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestInvenTeamGear>(*this); }

    Engine::ObjectRef GearName, Upgrade, EnchantEffID, UpgradeButton, EnchantButton, CheatFullButton;

    void SetupGear(const std::string& gearGuid);
    const std::string& GearGuid() const { return _gearGuid; }
    void Start() override;

    void OnWorldGearUpgrade(WorldEntity*, std::int32_t) override { UpdateUpgrade(); }
    void OnWorldGearMCItemID(WorldEntity*, const std::string&) override { UpdateEnchant(); }

    void OnGearUpgradeButtonPressed();
    void OnGearEnchantButtonPressed();
    void OnUnitCheatFullButtonPressed();
    // The enchant picker's choice (the item id under "itemID").
    void OnEnchantItemPicked(const ContTestButtonParams& prms);

private:
    WorldEntity* GearEntity() const;
    void UpdateUpgrade();
    void UpdateEnchant();
    std::string _gearGuid;
    std::vector<std::pair<UI::AnimationButton*, std::uint64_t>> wired_;
};

class ContTestInvenTeamGears final : public ContTestWindowBase, public IWorldGearAnyGuidListener {
public:
    static constexpr const char* kPath = "Inven/TeamGears";
    ContTestInvenTeamGears() = default;
    ContTestInvenTeamGears(const ContTestInvenTeamGears& o) : ContTestWindowBase(o), GearRows(o.GearRows) {}
    ~ContTestInvenTeamGears() override;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestInvenTeamGears>(*this);
    }

    Engine::ObjectRef GearRows;

    void Start() override;
    void Update() override;
    // The owner filter (empty: every gear) and a rebuild.
    void SetUnitGuid(const std::string& unitGuid);
    const std::string& unitGuid() const { return _unitGuid; }
    void UpdateGearRows();
    void OnWorldGearAnyGuid(WorldEntity*, const std::string&) override { UpdateGearRows(); }

private:
    void StopListening();
    std::string _unitGuid;
    WorldEntity* _addListenerE = nullptr;
    Ecs::GroupBase* _gearGroupE = nullptr;
    Ecs::HandlerToken removedToken_ = 0;
    bool removedPending_ = false;
};

}  // namespace Debug::ContTest
