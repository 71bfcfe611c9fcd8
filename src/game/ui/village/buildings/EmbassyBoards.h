#pragma once
// The embassy's region boards: the development board (the region's development level and
// points, its level-up "embassy/regionLevelUp" and what the level gives), the skill board (the
// region's six skills bought one level at a time with region coins, "embassy/skillLevelUp"), the
// level-sync board (a lead unit and its followers per region, "embassy/setLvSyncLead",
// "embassy/addLvSyncFollow", "embassy/removeLvSyncFollow", "embassy/resetLvSyncFollowCool"),
// their small widgets, the development popup shown after a level-up and the unit selection popup
// of the level-sync slots.
//
// Replies may come after their board is gone: the callbacks hold the object's life token.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "contexts/WorldFwd.h"
#include "game/base/GameEnums.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/protocol/EmbassyReplies.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/tooltip/TooltipManager.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"

namespace UI::Asset {
class ObjectFromSPA;
}
namespace World {
class WorldFacade;
}
namespace GameData::JsonObject {
class IGameData;
}

namespace UI::Village::Embassy {

class Embassy;

namespace Rules {
// The largest level of the region's level rows; 0 without rows.
std::int32_t MaxRegionLevel(const GameData::JsonObject::IGameData& gd, const std::string& region);
// The points of the region's row of that level (rows in ascending level order); 0 without one.
std::int32_t RequirePoint(const GameData::JsonObject::IGameData& gd, const std::string& region, std::int32_t level);
// The 1-based position of the last minimum level strictly below `level` (the list ascending),
// or 1 when none is below; `whenEmpty` for an empty list.
std::int32_t MarketTier(const std::vector<std::int32_t>& minLevels, std::int32_t level, std::int32_t whenEmpty);
// The special market's minimum embassy levels of the region's set "SPE_{region}", ascending
// (equal levels keep table order).
std::vector<std::int32_t> SpecialMarketMinLevels(const GameData::JsonObject::IGameData& gd, const std::string& region);
// The smallest unlock level of the skill-level table; 0 for an empty table.
std::int32_t MinSkillUnlockLevel(const GameData::JsonObject::IGameData& gd);
// The largest skill level of the table; 0 for an empty table.
std::int32_t MaxSkillLevel(const GameData::JsonObject::IGameData& gd);
// The percent of the discount of the special market set open now; 0 when none is open.
std::int32_t SpecialMarketDiscountPercent(World::WorldFacade& world);

// The steps of one bonus line: the levels of its rows, ascending.
// The reached bonus level: the number of steps at or below the skill level, counted until the
// first step above it.
std::int32_t ReachedBonusLevel(const std::vector<std::int32_t>& stepLevels, std::int32_t skillLevel);
// The next step is shown when a step is reached, a next step exists and the next skill level is
// a multiple of the gap (a gap of 0 never shows it).
bool ShowsNextBonus(std::int32_t reached, std::size_t stepCount, std::int32_t skillLevel, std::int32_t gap);

// A skill can be levelled: the region level opens skills at all, leaves room for one more level
// over the region's total, the skill is below the top and the coins pay for the next level.
bool IsSkillReady(std::int32_t regionLevel, std::int32_t minUnlockLevel, std::int32_t regionSkillTotal, std::int32_t level,
                  std::int32_t maxLevel, bool coinsEnough);
// The order of the skill rows.
const std::vector<GameEnums::EmbassySkill>& SkillRowOrder();

// A level-sync follower slot, in this order of precedence.
enum class SlotState { Locked, Cooling, Occupied, Free };
bool IsOnCooldown(const std::optional<ZR::Res::Embassy::RegionGrowth::LvSync>& record, std::int32_t index, double now);
SlotState FollowSlotState(const std::optional<ZR::Res::Embassy::RegionGrowth::LvSync>& record, std::int32_t index,
                          std::int32_t unlockedSlots, double now);

// What the candidate filters read of a unit.
struct SyncUnit {
    std::int32_t eid = 0;
    std::string guid;
    std::string unitID;
    GameEnums::Region region = GameEnums::Region::NULL_VAL;
    std::int32_t rarity = 0;
    std::int64_t defaultPower = 0;
    std::int32_t bodyLevel = 0;
    std::int32_t followLevel = 0;
    std::string familyName, skinName;
};
// Followers: not the lead, not following, at most the lead's body level (no cap without a
// lead), of the board's region (any while the region is NULL_VAL). Leads: not the lead, not
// following, at least the highest follower's body level (1 without followers), of the region.
// Both sorted by rarity, default power and follow level (high first), then family and skin name.
std::vector<std::int32_t> SelectableFollowers(const std::vector<SyncUnit>& units, const ZR::Res::Embassy::RegionGrowth::LvSync& record,
                                              GameEnums::Region region);
std::vector<std::int32_t> SelectableLeads(const std::vector<SyncUnit>& units, const ZR::Res::Embassy::RegionGrowth::LvSync& record,
                                          GameEnums::Region region);
}  // namespace Rules

// An animator-driven gauge: drawing sets the animator float "Gauge" (and the fill of its fill
// image, where one is set).
class ProgressBar : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ProgressBar>(*this); }
    Engine::ObjectRef Animator, FillImage;
    float Value = 0.0f;
    bool _isInitialized = false;
    void Start() override;
    // Shown again once initialised: drawn again (the animator lost its value while hidden).
    void OnEnable() override {
        if (_isInitialized) Draw();
    }
    void Set(float value);

private:
    void Draw();
};

// A label, a value and an optional plus sign with the next value.
class EffectRow : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EffectRow>(*this); }
    Engine::ObjectRef NameText, ValueText, PlusTextPanel, NextValueText;
    void Show(const std::string& name, const std::string& value, const std::optional<std::string>& next);
    void Hide();
};

// The bonus effect line of a skill row.
class BonusEffectRow : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BonusEffectRow>(*this); }
    Engine::ObjectRef BonusEffectText, NextBonusEffectPanel, NextBonusEffectText, NextBonusEffectRequireLevelText;
    Engine::Color ActiveColor{1, 1, 1, 1}, InactiveColor{0.5f, 0.5f, 0.5f, 1};
    GameEnums::Region _region = GameEnums::Region::NULL_VAL;
    GameEnums::EmbassySkill _skillType = GameEnums::EmbassySkill::ES1;
    std::int32_t _bonusEffectIndex = 0;
    std::int32_t _skillLevel = 0;
    void Initialize(GameEnums::Region region, GameEnums::EmbassySkill skill, std::int32_t skillLevel, std::int32_t bonusEffectIndex);
    void UpdateBonusEffectRow();
};

// The box of one bonus line of a region's skill: the line's icon and name, the level reached at
// the given skill level (with the last step's mark), what the line does now, what its next step
// adds and at which skill level, and a lock while no step is reached.
class EmbassyBonusEffectTooltip : public PassiveSkillTooltip {
public:
    static constexpr const char* kTemplate = "Embassy/EmbassyBonusEffectTooltip";
    static constexpr const char* kIconFolder = "Embassy/BonusEffectIcons/";
    EmbassyBonusEffectTooltip() = default;
    EmbassyBonusEffectTooltip(const EmbassyBonusEffectTooltip& o) : PassiveSkillTooltip(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EmbassyBonusEffectTooltip>(*this); }

    GameEnums::Region _region = GameEnums::Region::NULL_VAL;
    GameEnums::EmbassySkill _embassySkill = GameEnums::EmbassySkill::ES1;
    std::int32_t _worldEmbassySkillLevel = 0;
    std::int32_t _index = 0;

    // Places the box by the screen quadrant of the position, fills it and shows it.
    void ShowTooltip(Engine::Vector2 vecInputPosition, Engine::Vector2 screenSize, GameEnums::Region region,
                     GameEnums::EmbassySkill embassySkill, std::int32_t worldEmbassySkillLevel, std::int32_t index);
    void Init(GameEnums::Region region, GameEnums::EmbassySkill embassySkill, std::int32_t worldEmbassySkillLevel, std::int32_t index);
    // The icon shown (none when its asset is missing).
    Engine::SceneObject* Icon() const { return _icon.lock().get(); }
};

// A polygon over marker objects: when it first runs it hands the drawer one vertex per marker
// (the marker's position in the gauge's space, in list order) and then moves a vertex whenever
// its marker's transform-change trigger reports a change, so the polygon follows whatever moves
// the markers. The progress bars are the template's and are not touched.
class HaxagonGauge : public Engine::Behaviour {
public:
    HaxagonGauge() = default;
    HaxagonGauge(const HaxagonGauge& o) : Engine::Behaviour(o), Vertices(o.Vertices), PolygonDrawer(o.PolygonDrawer), ProgressBars(o.ProgressBars) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<HaxagonGauge>(*this); }
    ~HaxagonGauge() override;
    std::vector<Engine::ObjectRef> Vertices;
    Engine::ObjectRef PolygonDrawer;
    std::vector<Engine::ObjectRef> ProgressBars;
    void Start() override;

private:
    Engine::Vector3 InGauge(const Engine::SceneObject& marker) const;
    struct Listening {
        std::weak_ptr<Engine::SceneObject> marker;
        std::uint64_t id = 0;
    };
    std::vector<Listening> listening_;
    bool started_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// Plays the region level-up effect: each PlayAnimation takes a pooled effect under the panel and
// gives it back when its finished listener reports the end (several may play at once);
// CleanUp gives back every effect still playing, the last first.
class RegionLevelUpAnimationPanel : public Engine::Behaviour {
public:
    static constexpr const char* kEffect = "Embassy/FX_EmbassyRegionLvup";
    RegionLevelUpAnimationPanel() = default;
    // A copy plays nothing yet.
    RegionLevelUpAnimationPanel(const RegionLevelUpAnimationPanel& o) : Engine::Behaviour(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RegionLevelUpAnimationPanel>(*this); }
    void PlayAnimation() { PlayEffect(kEffect); }
    void CleanUp();
    std::size_t PlayingCount() const { return _animations.size(); }

protected:
    void PlayEffect(const char* effect);

private:
    struct Playing {
        Asset::ObjectFromSPA* effect = nullptr;
        std::weak_ptr<Engine::SceneObject> alive;
        std::uint64_t listener = 0;
    };
    void Finished(Asset::ObjectFromSPA* effect);
    std::vector<Playing> _animations;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// The same for one skill's level-up, with its sound.
class SkillLevelUpAnimationPanel final : public RegionLevelUpAnimationPanel {
public:
    static constexpr const char* kEffect = "Embassy/FX_EmbassyLvup";
    static constexpr const char* kSfx = "UI_EMBASSY_R_SKILL_LEVELUP_001";
    SkillLevelUpAnimationPanel() = default;
    SkillLevelUpAnimationPanel(const SkillLevelUpAnimationPanel& o) : RegionLevelUpAnimationPanel(o) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<SkillLevelUpAnimationPanel>(*this);
    }
    void PlayAnimation();
};

// The development board of the shown region.
class DevelopmentBoard : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DevelopmentBoard>(*this); }
    DevelopmentBoard();
    DevelopmentBoard(const DevelopmentBoard& o);
    ~DevelopmentBoard() override;

    Engine::ObjectRef RegionNameText, RegionLevelText, PointProgressRateText, PointProgressBar, LevelUpButtonText, LevelUpButton,
        LevelUpBadge, RegionIconPanel, RegionBackgroundPanel;
    std::vector<Engine::ObjectRef> EffectRows;
    Embassy* Host = nullptr;

    GameEnums::Region _region = GameEnums::Region::ROYAL;
    std::int32_t _level = 0;
    float _point = 0.0f;
    bool _isPendingResponse = false;
    // The level-up event: handlers run in the order they joined (the board's own first).
    using LevelUpHandler = std::function<void(DevelopmentBoard& sender, std::int32_t level)>;
    std::vector<LevelUpHandler> RegionLevelUpEvent;

    void Awake() override;
    void Update() override;
    void SetRegion(GameEnums::Region region);
    void SetPoint(float point);
    void SetLevel(std::int32_t level);
    void OnClickLevelUpButton();
    std::int32_t GetMaxLevel() const;
    std::int32_t GetRequirePoint(std::int32_t level) const;
    bool IsAnimating() const { return _pointTweenerSequence != nullptr; }

private:
    void ResetEvent();
    void OnRegionLevelUp();
    void RefreshButtonAndBar();
    void RefreshEffectRows();
    void ReplacePooled(Asset::ObjectFromSPA*& slot, const std::string& subPath, const Engine::ObjectRef& panel);
    std::unique_ptr<Engine::TweenSequence> _pointTweenerSequence;
    Asset::ObjectFromSPA* _regionIcon = nullptr;
    Asset::ObjectFromSPA* _regionBackground = nullptr;
    bool bound_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// The comparison shown after a region level-up.
class EmbassyDevelopedPopup : public ModalUI {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EmbassyDevelopedPopup>(*this); }
    static constexpr const char* kTemplate = "Embassy/EmbassyDevelopPopup";
    EmbassyDevelopedPopup() = default;
    // A copy binds its own buttons.
    EmbassyDevelopedPopup(const EmbassyDevelopedPopup& o)
        : ModalUI(o), EffectNameTexts(o.EffectNameTexts), EffectValueTexts(o.EffectValueTexts), TitleText(o.TitleText), CloseButton(o.CloseButton),
          ValueTextColor(o.ValueTextColor), BetterValueTextColor(o.BetterValueTextColor) {}
    std::vector<Engine::ObjectRef> EffectNameTexts, EffectValueTexts;
    Engine::ObjectRef TitleText, CloseButton;
    Engine::Color ValueTextColor{1, 1, 1, 1}, BetterValueTextColor{0.4f, 1, 0.4f, 1};
    void Init(GameEnums::Region region, std::int32_t oldLevel, std::int32_t newLevel);
    void OnAndroidBackButton() override { CloseModal(); }

private:
    bool bound_ = false;
};

// One skill of the shown region (inside the pooled "Embassy/EmbassyDevelopRow").
enum class SkillRowState : std::int32_t { Idle = 0, PlayingLevelUpAnimation = 1, Locked = 2 };

class SkillRow : public Engine::Behaviour, public IWorldInvenAnyItemCountListener {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SkillRow>(*this); }
    static constexpr const char* kTemplate = "Embassy/EmbassyDevelopRow";
    SkillRow() = default;
    SkillRow(const SkillRow& o);
    ~SkillRow() override;

    Engine::ObjectRef SkillNameText, LevelText, SkillIconSlot, CostBoard, CostText, LevelUpButton, LevelUpBadge, MaxLevelAlarmPanel,
        BonusEffectRow, Animator, LockerButton, MaxLevelButton;
    std::vector<Engine::ObjectRef> EffectRows;
    Engine::Color NormalCostTextColor{1, 1, 1, 1}, NotEnoughCostTextColor{1, 0.3f, 0.3f, 1};

    GameEnums::Region Region = GameEnums::Region::NULL_VAL;
    GameEnums::EmbassySkill Skill = GameEnums::EmbassySkill::ES1;
    std::int32_t _level = 0;
    std::int32_t _regionLevel = 0;
    std::int32_t _minRegionSkillUnlockLevel = -1;
    SkillRowState _state = SkillRowState::Idle;
    bool _isPendingResponse = false;
    bool _isInitialized = false;
    std::vector<std::function<void(SkillRow&)>> LevelUpEvent;
    bool ownLevelUpJoined_ = false;

    void Initiailize(GameEnums::Region region, GameEnums::EmbassySkill skill);
    void OnEnable() override;
    void OnDisable() override;
    void SetRegionLevel(std::int32_t level);
    void SetLevel(std::int32_t level);
    bool IsReadyToLevelUp() const;
    std::int32_t GetTotalSkillLevel(GameEnums::Region region) const;
    std::int32_t GetMaxLevel() const;
    void OnClickLevelUpButton();
    void OnClickLocker();
    void OnClickMaxLevelButton();
    void OnPlayingLevelUpAnimationFinished() { SetState(SkillRowState::Idle, false); }
    void OnWorldInvenAnyItemCount(WorldEntity* entity, int32_t value) override;
    void RefreshLevelUpButton();
    // Returns the pooled icon (the list calls it before it returns the row).
    void CleanUp();

private:
    void SetState(SkillRowState state, bool force);
    void RefreshEffectRows();
    void RefreshCost();
    void Bind();
    void Listen(bool on);
    void OnOwnLevelUp();
    Asset::ObjectFromSPA* _skillIcon = nullptr;
    WorldEntity* listener_ = nullptr;
    bool bound_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class SkillList : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SkillList>(); }
    ~SkillList() override;
    void SetRegion(GameEnums::Region region);
    void OnRegionLevelUpEvent(std::int32_t level);
    void OnSkillLevelUpEvent();
    void OnSkillLevelResetedEvent();
    const std::vector<SkillRow*>& Rows() const { return _skillRows; }

private:
    void Clear();
    std::vector<SkillRow*> _skillRows;
    std::vector<Asset::ObjectFromSPA*> _spaObjects;
};

// A bonus line's icon on a button: the icon "Embassy/BonusEffectIcons/<id>" as the first child of
// the button's panel, made again only when the id changes.
class BonusEffectIconSlot final : public ButtonComponents::DarkableButton {
public:
    static constexpr const char* kIconFolder = "Embassy/BonusEffectIcons/";
    BonusEffectIconSlot() = default;
    // A copy shows no icon yet.
    BonusEffectIconSlot(const BonusEffectIconSlot& o) : ButtonComponents::DarkableButton(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BonusEffectIconSlot>(*this); }
    std::string _iconID;
    void SetIcon(const std::string& iconID);
    Engine::SceneObject* Icon() const { return _icon.lock().get(); }

private:
    std::weak_ptr<Engine::SceneObject> _icon;
};

// The board of a single skill: its name, level-up button and cost, the top-level notice, its
// effect lines (each with the increase the next level brings) and one icon slot per bonus line,
// dark until the line's first step is reached. Its level-up asks the region level to exceed the
// skill's own level.
class SkillBoardOld final : public Engine::Behaviour {
public:
    SkillBoardOld() = default;
    // A copy binds its own buttons and has its own life token.
    SkillBoardOld(const SkillBoardOld& o)
        : Engine::Behaviour(o),
          SkillNameText(o.SkillNameText),
          LevelUpButton(o.LevelUpButton),
          CostBoard(o.CostBoard),
          MaxLevelAlarmPanel(o.MaxLevelAlarmPanel),
          EffectRows(o.EffectRows),
          BonusEffectIconSlots(o.BonusEffectIconSlots) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SkillBoardOld>(*this); }

    Engine::ObjectRef SkillNameText, LevelUpButton, CostBoard, MaxLevelAlarmPanel;
    std::vector<Engine::ObjectRef> EffectRows, BonusEffectIconSlots;

    GameEnums::Region Region = GameEnums::Region::NULL_VAL;
    GameEnums::EmbassySkill Skill = GameEnums::EmbassySkill::ES1;
    std::int32_t _level = 0;
    bool _isPendingResponse = false;
    // Raised after a bought level; the board's own handler, joined when it awakes, reloads the level.
    std::vector<std::function<void(SkillBoardOld&)>> LevelUpEvent;

    void Awake() override;
    void SetSkill(GameEnums::Region region, GameEnums::EmbassySkill skill);
    void SetLevel(std::int32_t level);
    void OnClickLevelUpButton();
    void OnClickBonusEffectIconSlot(std::int32_t) {}

private:
    void RefreshEffectRows();
    void RefreshIconSlots();
    bool bound_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class SkillBoard : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SkillBoard>(*this); }
    SkillBoard() = default;
    // A copy binds its own buttons and has its own life token.
    SkillBoard(const SkillBoard& o) : Engine::Behaviour(o), SkillList(o.SkillList), InfoButton(o.InfoButton), ResetButton(o.ResetButton) {}
    Engine::ObjectRef SkillList, InfoButton, ResetButton;
    GameEnums::Region _region = GameEnums::Region::ROYAL;
    // Heard after a reset (the host refreshes what it shows of the region).
    std::function<void()> SkillLevelResetedEvent;
    void Awake() override;
    void SetRegion(GameEnums::Region region);
    void OnClickShowEmbassyInfoButton();
    void OnClickResetEmbassySkillButton();
    void OnRegionLevelUpEvent(std::int32_t level);
    // Every skill's level in the region, from the World.
    std::map<GameEnums::EmbassySkill, float> GetRegionSkillLevels(GameEnums::Region region) const;
    ::UI::Village::Embassy::SkillList* List() const;

private:
    bool bound_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// ---- level sync ----

class AvailTimePanel : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AvailTimePanel>(*this); }
    Engine::ObjectRef Text;
    double _availTime = 0;
    void SetAvailTime(double t) { _availTime = t; }
    void Update() override;
};

class FollowUnitIconPanel : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FollowUnitIconPanel>(*this); }
    FollowUnitIconPanel() = default;
    FollowUnitIconPanel(const FollowUnitIconPanel& o)
        : Engine::Behaviour(o), UnitIcon(o.UnitIcon), PlusIconPanel(o.PlusIconPanel), LockPanel(o.LockPanel), AvailTimePanel(o.AvailTimePanel), Button(o.Button) {}
    Engine::ObjectRef UnitIcon, PlusIconPanel, LockPanel, AvailTimePanel, Button;
    GameEnums::Region _region = GameEnums::Region::NULL_VAL;
    std::int32_t _index = -1;
    std::function<void()> ClickEvent;
    void Awake() override;
    void SetIndex(std::int32_t index);
    void SetRegion(GameEnums::Region region);
    void OnClick() {
        if (ClickEvent) ClickEvent();
    }
    bool IsOnCooldown(std::int32_t index) const;
    void RefreshPanel();
    void CleanUp();

private:
    bool bound_ = false;
};

class SelectUnitPopup : public ModalUI {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SelectUnitPopup>(*this); }
    static constexpr const char* kTemplate = "Embassy/EmbassyLevelSlotPopup";
    SelectUnitPopup() = default;
    // A copy has its own list, life token and bindings.
    SelectUnitPopup(const SelectUnitPopup& o)
        : ModalUI(o), UnitIconGrid(o.UnitIconGrid), OKButton(o.OKButton), EmptyAlarmPanel(o.EmptyAlarmPanel), CloseButton(o.CloseButton) {}
    ~SelectUnitPopup() override;
    Engine::ObjectRef UnitIconGrid, OKButton, EmptyAlarmPanel, CloseButton;
    std::int32_t SelectedUnitEid = -1;
    std::function<void()> UnitSelectedEvent;
    void Init(const std::vector<std::int32_t>& unitEids);
    void OnClickIcon(std::int32_t index);
    void OnClickOKButton();
    void OnAndroidBackButton() override { CloseModal(); }
    const std::vector<std::int32_t>& Candidates() const { return *eids_; }

private:
    std::shared_ptr<std::vector<std::int32_t>> eids_ = std::make_shared<std::vector<std::int32_t>>();
    bool bound_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class LevelSyncBoard : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<LevelSyncBoard>(*this); }
    LevelSyncBoard() = default;
    LevelSyncBoard(const LevelSyncBoard& o) : Engine::Behaviour(o), LeadUnitIcon(o.LeadUnitIcon), LeadButton(o.LeadButton), FollowUnitIconPanels(o.FollowUnitIconPanels) {}
    ~LevelSyncBoard() override;
    Engine::ObjectRef LeadUnitIcon, LeadButton;
    std::vector<Engine::ObjectRef> FollowUnitIconPanels;
    GameEnums::Region _region = GameEnums::Region::ROYAL;

    void Start() override;
    void SetRegion(GameEnums::Region region);
    void OnClickLeadUnitIconPanel();
    void OnClickFollowUnitIconPanelEvent(std::int32_t index);
    void OnRegionLevelUpEvent() { RefreshFollowers(); }
    bool IsOnCooldown(std::int32_t index) const;
    std::vector<std::int32_t> GetSelectableFollowUnitEids() const;
    std::vector<std::int32_t> GetSelectableLeadUnitEids() const;
    void ResetFollowCool(const std::string& regionID, std::int32_t index);
    std::vector<FollowUnitIconPanel*> Panels() const;

private:
    void UpdateLeadUnitIcon();
    void RefreshFollowers();
    void SendAddFollow(std::int32_t index, const std::string& guid);
    template <class Endpoint, class Param>
    void Send(const Param& prm, bool newLead);
    bool started_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace UI::Village::Embassy
