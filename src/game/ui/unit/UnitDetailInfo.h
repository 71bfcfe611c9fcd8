#pragma once
// The unit detail screen: one hero of the player with its level, power, stats and grade, the
// level-up button (a tap raises one level, a hold repeats after a delay) and next and previous
// over a navigation list. It is the hub's kept "UnitDetailInfo" menu: closing takes it off the
// menu stack and the next opening reuses it.
//
// A level-up step pays the level's costs in the local account and raises the body level at
// once; the step refreshes the unit's commit marker, and the input tree's level commit sends one
// "unit/levelUp" for a burst of steps once the marker has been left alone for half a second.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldEntity.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/UnitGearPorts.h"
#include "game/ui/framework/UnitInfoPorts.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Services.h"

class Contexts;
namespace World {
class WorldFacade;
class UnitHelperService;
class IWorldInstService;
}  // namespace World
namespace UI {
class EventManager;
namespace Asset {
class ObjectFromSPA;
}
}  // namespace UI
namespace ZR::Types::Valu {
class ValuObj;
}
namespace GameData::JsonObject {
class PassiveSkill_V3;
}

namespace UI::Unit {

// A test build's passive-effect inspector, which the detail's debug button opens as a modal
// for the shown unit in its party.
class IPassiveEffectInspector {
public:
    virtual ~IPassiveEffectInspector() = default;
    virtual void SetUnitData(std::int32_t unitEid, const std::string& partyID) = 0;
};

// The costs of raising a unit from one level to the next.
struct LevelCost {
    std::int64_t crystal = 0, essence = 0, gold = 0;
    std::int32_t holyBranch = 0;
};

struct UnitEnv {
    Contexts* contexts = nullptr;
    World::WorldFacade* world = nullptr;
    World::UnitHelperService* unitHelper = nullptr;
    // The frame's unscaled time step (none: one frame at 60 per second).
    std::function<float()> unscaledDeltaTime;
    // The game time the commit marker keeps (none: the World's game time).
    std::function<double()> gameTime;
    // The cost of going from a level to the next (none: the game data's unit level table).
    std::function<LevelCost(std::int32_t level)> levelCost;
    std::function<void(const std::string& soundID)> playSound;
    std::function<void(const std::string& textID)> toast;
    // The shortfall toast of one valuable.
    std::function<void(const ZR::Types::Valu::ValuObj& missing)> toastNotEnough;
    // Pushes a modal template of the interface package; its root, or none.
    std::function<Engine::SceneObject*(const std::string& templatePath)> pushModal;
    // The interface's event bus (the first level-up of the account is announced on it).
    UI::EventManager* bus = nullptr;
    // An icon template of an asset bundle made under a parent; none when the bundle lacks it.
    std::function<Engine::SceneObject*(const std::string& bundle, const std::string& subPath, Engine::SceneObject& parent)> makeIcon;
    // The hub's unit tooltips at a screen point (pixels) with the box's pivot.
    std::function<void(std::int32_t unitEid, Engine::Vector2 pivot, Engine::Vector3 position)> openRoleTooltip, openRegionTooltip,
        openSkillTooltip;
    std::function<void(std::int32_t unitEid, const std::string& passiveSkillID, Engine::Vector2 pivot, Engine::Vector3 position)>
        openPassiveTooltip;
    Engine::Vector2 screenSize{1280, 720};
    // A unit body template ("Units/knight_a") made under a parent; none when it is missing.
    std::function<Engine::SceneObject*(const std::string& prefabPath, Engine::SceneObject& parent)> loadBody;
    // A template by its path in the packages ("UnitThumbnails/knight_a") made under a parent;
    // none when it is missing.
    std::function<Engine::SceneObject*(const std::string& prefabPath, Engine::SceneObject& parent)> makeTemplate;

    // The environment of the hub an object or component was made under (empty outside one).
    template <class Where>
    static const UnitEnv& Of(const Where& where) {
        return Engine::ServiceOf<UnitEnv>(where);
    }
};

// One of the five stat rows: the stat's name and its value.
class UnitDetailInfoStatRow : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitDetailInfoStatRow>(*this); }
    Engine::ObjectRef StatTypeText, StatValueText;
};

// One passive skill slot of the screen: icon, level, lock cover; its button raises ClickEvent.
class UnitDetailInfoPassiveSkillRow : public Engine::Behaviour, public UI::IPassiveSkillRow {
public:
    UnitDetailInfoPassiveSkillRow() = default;
    UnitDetailInfoPassiveSkillRow(const UnitDetailInfoPassiveSkillRow& o);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitDetailInfoPassiveSkillRow>(*this); }

    Engine::ObjectRef SkillIconPanel, SkillLevelPanel, SkillLevelText, LockPanel;
    Engine::UIEvent<UnitDetailInfoPassiveSkillRow&> ClickEvent;
    std::string PassiveSkillID;

    void Awake() override;
    // The level text shows the record's own level.
    void Init(const std::string& passiveSkillID);
    // The level text shows nMaxLevel (the collection book's slot maximum).
    void Init(const std::string& passiveSkillID, std::int32_t nMaxLevel) override;
    void UpdateSkillLevelText();
    void UpdateSkillLevelText(std::int32_t nMaxLevel);
    void SetLocked();
    void SetUnlocked();
    void CleanUp();
    void OnClickEvent() { ClickEvent.Invoke(*this); }
    Engine::SceneObject* SkillIcon() const { return skillIcon_.lock().get(); }

private:
    void UnsetSkillIcon();
    // Stores the id and shows the skill's icon; the record, none for an unknown id.
    const GameData::JsonObject::PassiveSkill_V3* SetSkill(const std::string& passiveSkillID);
    std::weak_ptr<Engine::SceneObject> skillIcon_;
    bool wired_ = false;
};

class UnitDetailInfo : public UI::MenuUI,
                       public IWorldUnitFollowLevelListener,
                       public IWorldConfLockedListener,
                       public IWorldGDUnitListener,
                       public IWorldUnitUpperPassiveSkillLevelUpAvailListener,
                       public IWorldUnitGearPartGAListener,
                       public IWorldUnitGearPartGBListener,
                       public IWorldUnitGearPartGCListener,
                       public IWorldGearAnyUpgradeListener,
                       public IWorldGearAnyMCItemIDListener,
                       public UI::IUnitGearChangeEventHandler {
public:
    enum class TabType : std::int32_t { Hero = 0, Equipment = 1 };
    static constexpr float AUTO_LEVEL_UP_GAP = 0.2f;
    static constexpr float AUTO_LEVEL_UP_DELAY = 1.0f;
    static constexpr float LEVEL_UP_MOVING_BAN = 0.2f;
    static constexpr const char* HolyBranchItemID = "HOLY_BRANCH";

    UnitDetailInfo() = default;
    UnitDetailInfo(const UnitDetailInfo& other);
    ~UnitDetailInfo() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitDetailInfo>(*this); }

    // Authored references.
    Engine::ObjectRef NameText, SkinNameText, LevelText, MaxLevelText, MaxLevelPanel, PowerText, gradeText;
    Engine::ObjectRef SkillNameText, SkillLevelText, BackgroundImage, DefaultPartyMemberTag, LevelUpSyncButton;
    Engine::ObjectRef EmptyAdditionalAbilityTextPanel;
    Engine::ObjectRef AscendButtonPanel, AscendAlarmTextPanel, LevelUpAvailableMark;
    Engine::ObjectRef CostBoard, LevelUpButton, LockingDevice, ADRateIcon, APRateIcon;
    Engine::ObjectRef PrevButton, NextButton, CloseButton, OpenUnitDetailStatInfoButton;
    Engine::ObjectRef SpecialtyIconPanel, SpecialtyText, SynergyIconPanel, SynergyText, SkillIconPanel, LookUnitRTRawImage;
    // The skill banners (UI.Unit.ActiveSkillLevelUpAnimation, UI.Unit.PassiveSkillGainAnimation).
    Engine::ObjectRef ActiveSkillLevelUpAnimation, PassiveSkillGainAnimation;
    std::vector<Engine::ObjectRef> StatRows, TranscendStars, PassiveSkillRows;
    // The upper passive skill board and its icon panel (UI.Unit.UnitDetailInfoUpperPassiveSkillIconPanel).
    Engine::ObjectRef UpperPassiveSkillIconBoard, UpperPassiveSkillIconPanel;
    // The hashtag strip (UI.Unit.UnitDetailInfoTag), the popup's button, its lock cover and the
    // no-hashtag notice.
    Engine::ObjectRef HashTag, HashTagButton, HashTagContentLock, EmptyHashTagAlarmPanel;
    // The buttons of the base info popup and of the grade popup.
    Engine::ObjectRef BaseInfoButton, GradeInfoButton;
    // Growth feedback: the two level-up effects (index 1 for a level that cost essence), the
    // power change (its animator object, the rise and fall texts) and the stack the floating
    // stat changes rise in. The power change plays through its animator, whose clip's event
    // "OnPowerChangedAnimationFinishedEvent" ends it (without a controller it ends on the next
    // frame); the level-up and skill effects show for their seconds of unscaled time.
    std::vector<Engine::ObjectRef> LevelUpEffects;
    Engine::ObjectRef PowerAnimator, PowerUpText, PowerDownText, StatChangedEffectLayerStack;
    float LevelUpEffectSeconds = 1.0f, SkillLevelUpEffectSeconds = 1.0f;
    // The grade panel (a touch shows the grade tooltip), the rarity stars, the crystal pick of
    // the next level, the synergy rows, the tab relay and the holders the screen gives its unit
    // (the header's name panel) and the neighbours of the navigation (the previews on the
    // previous and next buttons).
    Engine::ObjectRef GradePanel, RarityStarPanel, CrystalPick, Tab;
    std::vector<Engine::ObjectRef> CombinationSynergyRows, UnitHolders, PrevUnitHolders, NextUnitHolders;
    std::vector<Engine::Color> BGUnitRarityColors;
    Engine::Color LevelTextColor{1, 1, 1, 1}, LevelSyncTextColor{0.55f, 0.8f, 1, 1};
    // The tabs: the two toggles (UI.ButtonComponents.BaseToggle) and the animator that switches
    // the layouts ("Hero", "Equipment", "TransformToHero", "TransformToEquipment").
    Engine::ObjectRef HeroTabButton, GearTabButton, TabAnimator, UnitViewPanel;
    // The dots telling that a better gear piece is at hand (UI.BadgeDot; the second optional).
    Engine::ObjectRef EquipableBadge, EquipableBadgeOnAuto;
    // The special gear slot (always closed) and the test-build passive effect button.
    Engine::ObjectRef SpecialGearSlot, DebugButton;
    // The icon slots: grade, subspecialty (its panel shows only for a unit with one) and faction
    // (its touch panel shows only when the faction has an icon).
    Engine::ObjectRef GradeIconPanel, SubspecialtyIconPanel, SubspecialtyIconSlot, FactionIconSlot, FactionIconTouchPanel;

    TabType ActiveTabType = TabType::Hero;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnAndroidBackButton() override;

    // Shows a unit of the party's stats, with an optional navigation list (negative entries are
    // empty places and are skipped).
    void Init(const std::string& partyID, std::int32_t unitEid, const std::vector<std::int32_t>* unitEids);
    void SetUnitEids(const std::vector<std::int32_t>* unitEids);
    std::int32_t GetUnitEid() const { return _unitEid; }
    const std::string& GetPartyID() const { return _partyID; }
    // Shows or hides both navigation buttons until the next refresh by the list.
    void SetActiveNavigationButtons(bool value);
    std::int32_t GetNextIndex() const;
    std::int32_t GetPrevIndex() const;

    void OnClickNextButton();
    void OnClickPrevButton();
    void OnClickCloseButton();
    void OnClickLockDevice();
    void OnClickLevelUpSyncButton();
    void OnClickAscendButton();
    void OnClickOpenUnitDetailStatInfoButton();
    void OnClickSpecialtyIcon();
    void OnClickRegionIcon();
    void OnClickSkillIcon();
    void OnClickPassiveSkillRow(UnitDetailInfoPassiveSkillRow& row);
    // Opens the upper passive skill popup over the screen; its unlock and level-up events
    // refresh the board and the power.
    void OnClickUpperPassiveSkillIconPanel();
    // Opens the hashtag popup once its content is unlocked (a toast tells the requirement before).
    void OnClickHashTag();
    void OnClickBaseInfoButton();
    void OnClickGradeInfoButton();
    void OnClickSpecialGearSlot();
    // Only a test build opens the passive effect test screen.
    void OnClickDebugButton();
    // The faction tooltip at a screen point (pixels).
    void OnClickFactionIcon(Engine::Vector2 position);

    // Tabs. A toggle's selection switches to its tab with the animator's transform trigger; the
    // screen opens again on the tab last used.
    void OnClickHeroTabToggle(UI::ButtonComponents::BaseToggle::ToggleState state);
    void OnClickEquipmentTabToggle(UI::ButtonComponents::BaseToggle::ToggleState state);
    void SetSelectedTabButton(TabType tabType);
    // Fires the animator trigger of a tab ("Hero" or "Equipment") without changing ActiveTabType.
    void SetActiveTab(TabType tabType);
    // What the screen does each time it is shown: put on the menu stack (before Init), or
    // uncovered again.
    void OnEnable() override;
    // Whether a gear part of the shown unit has a better piece at hand (the badges' state).
    bool IsAnyGearBetterAvail() const;
    bool IsUpperPassiveSkillExist() const;
    // The passive skill shown per slot: the highest level the hero has opened, or the slot's
    // lowest level when none is open.
    std::vector<std::string> GetPassiveSkillIDs() const;
    void OnPointerDownLevelUpButton();
    void OnPointerUpLevelUpButton();
    void OnClickLevelUpButton();
    // One level-up step.
    void LevelUp();
    bool IsLevelUpButtonPressed() const { return _isLevelUpButtonPressed; }
    std::int32_t NewLevel() const { return _newLevel; }

    // Growth banners. A follow-level change queues the active skill banner when the active skill
    // level changed, then the passive banner when a passive skill level opens at the new level;
    // the queue is last in, first out, one banner started per frame, the next after the one
    // shown ends. Showing another unit or closing empties the queue, so a banner of one hero never
    // plays over the next.
    bool IsActiveSkillLevelUp() const;
    bool IsPassiveSkillLevelUp() const;
    void PlayActiveSkillLevelUpAnimation();
    void PlayPassiveSkillGainAnimation();
    void StopSkillBanners();
    std::size_t QueuedBanners() const { return EventStack.size(); }

    // Growth feedback.
    void PlayLevelUpEffect();
    void StopLevelUpEffect();
    void PlayActiveSkillLevelUpEffect();
    void PlayPassiveSkillLevelUpEffect(std::int32_t skillNo);
    void ClearLevelUpEffects();
    void PlayPowerChangedAnimation();
    void OnPowerChangedAnimationFinishedEvent();
    // The five stats' changes against the baseline as floating effects; a removal of gear
    // announced as part of a replacement shows nothing and keeps the baseline.
    void PlayStatChangedEffect(const std::string& gearGuid);
    void StopStatChangedEffect();
    bool IsPowerAnimating() const { return _animationPreventOverlap; }
    std::size_t StatChangedEffectLayersShown() const { return _statChangedEffectLayers.size(); }
    std::size_t SkillLevelUpEffectsShown() const { return _levelUpEffects.size(); }
    std::int64_t ShownPower() const { return _power; }
    // The grade tooltip at a screen point (pixels).
    void OnClickGradePanel(Engine::Vector2 position);
    // The body text id of a grade (a GameEnums::GradeName value).
    static std::string GradePanelDescTextID(std::int32_t grade);
    void UnitGearChange(bool replace) override { _replace = replace; }

    // Handlers run when the screen is closed by its close button (then cleared).
    std::vector<std::function<void()>> closeHandlers;

    void OnWorldUnitFollowLevel(WorldEntity* entity, int32_t value) override;
    void OnWorldConfLocked(WorldEntity* entity, bool value) override;
    void OnWorldGDUnit(WorldEntity* entity, const GameData::JsonObject::Unit* gDUnit) override;
    void OnWorldUnitUpperPassiveSkillLevelUpAvail(WorldEntity* entity, bool value) override;
    void OnWorldUnitGearPartGA(WorldEntity* entity, const std::optional<std::string>& gearGuid) override;
    void OnWorldUnitGearPartGB(WorldEntity* entity, const std::optional<std::string>& gearGuid) override;
    void OnWorldUnitGearPartGC(WorldEntity* entity, const std::optional<std::string>& gearGuid) override;
    // A gear upgraded or enchanted anywhere: the shown unit's power again.
    void OnWorldGearAnyUpgrade(WorldEntity*, std::int32_t) override { UpdatePowerText(); }
    void OnWorldGearAnyMCItemID(WorldEntity*, const std::string&) override { UpdatePowerText(); }

    // The shown unit's World entity (none when no unit is shown or it is gone).
    WorldEntity* UnitEntity() const;
    bool IsLevelUpAvailable() const;
    LevelCost CostOf(std::int32_t level) const { return CostAt(UnitEnv::Of(*this), level); }
    // The cost of raising a unit from a level: the environment's table, else the game data's.
    static LevelCost CostAt(const UnitEnv& env, std::int32_t level);

private:
    Engine::SceneObject* Obj(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    void Show(const Engine::ObjectRef& r, bool on) const;
    void SetLabel(const Engine::ObjectRef& r, const std::string& text) const;
    std::string Text(const std::string& textID) const;
    void Wire();
    void SetUnitEid(std::int32_t unitEid);
    void UnsetUnitEid();
    void ReplaceUnitEid(std::int32_t unitEid);
    void Step(bool next);
    void UpdateNavigationButtons();
    void RefreshAll();
    void RefreshLevelElements();
    void UpdateLevelText();
    void UpdateMaxLevelText();
    void UpdatePowerText();
    void UpdateStatPanel();
    void UpdateGrade();
    void UpdateSkillLevelText();
    void UpdateCostBoard();
    void UpdateLevelUpButton();
    void UpdateLockDevice();
    void UpdatePassiveSkillRows();
    void UpdateUnitView();
    void UpdateSpecialtyAndSynergy();
    void UpdateIcons();
    void FireTabTrigger(const char* trigger);
    void UpdateEquipableBadges();
    void UpdateUpperPassiveSkillIconBoard();
    void UpdateHashTags();
    Engine::Vector3 ScreenPointOf(const Engine::ObjectRef& ref) const;
    bool IsAscendable() const;
    void RefreshMarker(WorldEntity& unit, std::int32_t oldBodyLevel);
    void OnGearPart(WorldEntity* entity, const std::optional<std::string>& gearGuid);
    void UpdateBaseWidgets();
    void UpdateNeighbourHolders();
    void UpdateSynergyRows();
    void UpdateCrystalPick();
    void TakeStatBaseline();
    std::map<std::string, std::int64_t> CurrentStats() const;
    UI::IStatChangedEffectLayer* GetStatChangedEffectLayer();
    void ReturnStatChangedEffectLayer(UI::IStatChangedEffectLayer& layer);
    Engine::SceneObject* GetStatChangedEffect();
    void ReturnStatChangedEffect(Engine::SceneObject& effect);
    void PlaySkillEffectAt(Engine::SceneObject& parent);
    void UpdateGrowthFeedback(float dt);
    static constexpr int kStatCheckFrames = 30;
    void PlaySound(const std::string& id) const;
    void CleanUp();

    std::string _partyID = "Default";
    std::int32_t _unitEid = -1;
    bool hasList_ = false;
    std::vector<std::int32_t> _unitEids;
    std::int32_t _oldLevel = 0, _newLevel = 0;
    std::vector<std::function<void()>> EventStack;
    bool _event = false;
    std::int64_t _oldCrystal = 0;
    std::int64_t _power = 0;
    bool _isLevelUpButtonPressed = false;
    float _autoLevelUpGap = 0, _autoLevelUpDelay = 0;
    float _levelupThroughMovingBan = 0;
    bool wired_ = false;
    WorldEntity* listenedOn_ = nullptr;
    // The World's interface listener entity the gear listeners are on.
    WorldEntity* gearListenedOn_ = nullptr;
    void ListenToGearChanges();

    // Growth feedback state.
    std::map<std::string, std::int64_t> _stats;
    bool _animationPreventOverlap = false, _replace = false;
    float levelUpEffectLeft_ = 0;
    bool powerEndNextFrame_ = false, powerHooked_ = false;
    // Frames left in which a change of the stats (recomputed by the World after the change
    // that announced it) still shows, with the gear guid of that change.
    int statCheckFrames_ = 0;
    std::string statCheckGuid_;
    struct LevelUpEffect {
        UI::Asset::ObjectFromSPA* effect = nullptr;
        float left = 0;
        // The effect's finished listener, when its clip reports its end (then `left` is unused).
        std::uint64_t listener = 0;
        bool reportsEnd = false;
    };
    std::vector<LevelUpEffect> _levelUpEffects;
    // Lets the effects' end reports tell that the screen still lives.
    std::shared_ptr<int> growthLife_ = std::make_shared<int>(0);
    void EndSkillEffect(UI::Asset::ObjectFromSPA* effect);
    void ReturnSkillEffect(LevelUpEffect played);
    std::vector<UI::IStatChangedEffectLayer*> _statChangedEffectLayerPool, _statChangedEffectLayers;
    std::vector<Engine::SceneObject*> _statChangedEffectPool;
    bool listeningBus_ = false;
    std::weak_ptr<Engine::SceneObject> synergyIcon_, _skillIcon, _specialtyIcon, _subspecialtyIcon, _factionIcon, _gradeIcon;
};

}  // namespace UI::Unit
