#pragma once
// Tooltips: small boxes that explain what the player touched. At most one is open at a time;
// the manager on the scene interface's "TooltipPanel" takes each box from the stateless template
// pool ("ui" bundle) under itself, fills and places it, closes the box open before (the old box
// goes back to the pool only after the new one is built), shows the close background and moves
// the box back inside the tooltip view. A box opened at a touch is pivoted by the screen quadrant
// of the touch, so that it grows away from the nearest screen corner.
//
// Positions are screen pixels (bottom-left origin) of the screen the manager is told about; the
// interface canvas maps them one to one.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/framework/HubPorts.h"
#include "game/ui/framework/UnitInfoPorts.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"
#include "platform/engine/Services.h"

namespace ZR::Types::Valu {
class ValuObj;
}
namespace UI::Asset {
class ObjectFromSPA;
}
namespace UI::Icons {
class Icon;
}
namespace Meta {
class GameDataQueries;
class IEngineAssetService;
}  // namespace Meta
namespace World {
class WorldFacade;
}
namespace GameData::JsonObject {
class PassiveSkill_V3;
class Unit;
class UnitActiveSkill;
}  // namespace GameData::JsonObject

namespace UI {

enum class ETooltipPivotType : std::int32_t {
    TOP_LEFT = 0, TOP_CENTER = 1, TOP_RIGHT = 2,
    CENTER_LEFT = 3, CENTER = 4, CENTER_RIGHT = 5,
    BOTTOM_LEFT = 6, BOTTOM_CENTER = 7, BOTTOM_RIGHT = 8
};

// The pivot point of a type in the box's unit square; (0, 0) for any other value.
Engine::Vector2 GetTooltipPivot(ETooltipPivotType type);
// The quadrant of a touch on a screen of that size (halves rounded down to whole pixels);
// CENTER, with a debug line, for a touch off the screen.
ETooltipPivotType GetTooltipPivotByScreenQuadrant(Engine::Vector2 position, Engine::Vector2 screenSize);
// A point of a button's rect for a pivot type: offsetMin.x / middle / offsetMax.x for the LEFT,
// CENTER and RIGHT columns, offsetMax.y / middle / offsetMin.y for the TOP, CENTER and BOTTOM
// rows; (0, 0) for any other value.
Engine::Vector2 GetTooltipPosition(const Engine::RectTransform& button, ETooltipPivotType pivot);

// The base of every tooltip box.
class UITooltip : public Engine::Behaviour {
public:
    UITooltip() = default;
    UITooltip(const UITooltip& o) : Engine::Behaviour(o), m_kTooltipTransform(o.m_kTooltipTransform) {}
    // The rect that is pivoted and placed (relative to the box's object; unset: the object's own).
    Engine::ObjectRef m_kTooltipTransform;

    // Deactivates the box.
    virtual void CloseTooltip();

    Engine::RectTransform* TooltipTransform() const;
    // The pivot of the placed rect at a screen point.
    void PlaceAt(Engine::Vector2 screenPoint, Engine::Vector2 pivot, Engine::Vector2 screenSize);
};

}  // namespace UI

namespace UI::Tooltip {

enum class EZoneFlagOrder : std::int32_t {
    NONE = 0, LAST_CLEAR_ZONE_NEXT_ONE = 1, LAST_CLEAR_ZONE_NEXT_TWO = 2, LAST_CLEAR_ZONE_NEXT_THREE = 3
};

class TooltipManager;

// Title and description ("MainLobby/Text_ToolTip").
class UITextTooltip : public UITooltip {
public:
    UITextTooltip() = default;
    UITextTooltip(const UITextTooltip& o)
        : UITooltip(o), m_kTitle(o.m_kTitle), m_kText(o.m_kText), m_kContentSizeFilter(o.m_kContentSizeFilter) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UITextTooltip>(*this); }

    Engine::ObjectRef m_kTitle, m_kText;
    // The object whose content size fitter lays the box out.
    Engine::ObjectRef m_kContentSizeFilter;

    void ShowTooltip(Engine::Vector2 inputPosition, const std::string& title, const std::string& desc, Engine::Vector2 screenSize);
    void ShowTooltip(Engine::Vector2 inputPosition, const std::string& text, Engine::Vector2 screenSize) {
        ShowTooltip(inputPosition, "", text, screenSize);
    }
    // Anchored to a button: the box's local position is the button's point of the pivot type.
    void ShowTooltip(const std::string& text, const Engine::RectTransform& button, ETooltipPivotType targetButtonPivot,
                     ETooltipPivotType tooltipPivot);
    // Writes both texts and lays the box out at once.
    void SetText(const std::string& title, const std::string& desc);
    std::string Title() const;
    std::string Desc() const;
};

// What the reward boxes read of the account: the idle reward per clear of a zone and the
// rewards of a quest point-reward row. The interface assembly hands one to the hub's manager.
class ITooltipData {
public:
    virtual ~ITooltipData() = default;
    // Per clear time; reward buffs make them fractional.
    struct ZoneRewardRates {
        double gold = 0, crystal = 0, essence = 0;
    };
    // The idle reward drops per clear time of the zone `offset` zones after the current
    // main-dungeon zone, reward buffs applied; none when there is no zone record at that offset
    // or it lies in another area than the current zone.
    virtual std::optional<ZoneRewardRates> GetZoneRewardPerClear(std::int32_t offset) const = 0;
    // The game-data constant "IDLE_REW_CLEAR_TIME".
    virtual double GetIdleRewardClearTime() const = 0;
    // A text id formatted with one amount.
    virtual std::string FormatText(const std::string& textID, std::int64_t amount) const = 0;
    // The reward valuables of a quest point-reward row, buffs applied (empty: none).
    virtual std::vector<ZR::Types::Valu::ValuObj> GetPointRewardValuObjs(const std::string& pointRewardID) const = 0;
};

// The idle reward per minute of a zone flag ("MainLobby/ZoneReward_Popup"): rows 0, 1, 2 are
// gold, crystal and essence.
class UIZoneRewardInfoTooltip : public UITooltip {
public:
    UIZoneRewardInfoTooltip() = default;
    UIZoneRewardInfoTooltip(const UIZoneRewardInfoTooltip& o) : UITooltip(o), m_listRewardAmountElement(o.m_listRewardAmountElement) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIZoneRewardInfoTooltip>(*this); }
    // The rows' texts.
    std::vector<Engine::ObjectRef> m_listRewardAmountElement;
    // Rows 0, 1, 2: "NEGLECT_REWARD_GOLD", "NEGLECT_REWARD_CRYSTAL", "NEGLECT_REWARD_ESSENCE"
    // formatted with the amount per minute.
    void SetRates(const ITooltipData& data, const ITooltipData::ZoneRewardRates& perClear);
    // (60 / clear time) x drop, cut towards zero; 0 for a clear time of 0 or less.
    static std::int64_t PerMinute(double clearTime, double dropPerClear);
    std::string RowText(std::size_t row) const;
};

// The rewards of a mission quest point ("Pub/MissionQuestReward_Tooltip"): one panel per reward
// slot, the reward icons under them, not touchable.
class UIMissionQuestRewardInfoTooltip : public UITooltip {
public:
    UIMissionQuestRewardInfoTooltip() = default;
    UIMissionQuestRewardInfoTooltip(const UIMissionQuestRewardInfoTooltip& o) : UITooltip(o), m_listIconPanels(o.m_listIconPanels) {}
    ~UIMissionQuestRewardInfoTooltip() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIMissionQuestRewardInfoTooltip>(*this); }
    std::vector<Engine::ObjectRef> m_listIconPanels;

    void Awake() override;
    // Shows one panel and one icon per reward, up to the number of panels.
    void SetRewards(const std::vector<ZR::Types::Valu::ValuObj>& rewards);
    // Hides the box, gives the icons back and hides the panels.
    void CloseTooltip() override;
    std::size_t IconCount() const { return m_listIcons.size(); }
    Icons::Icon* IconAt(std::size_t i) const;

private:
    void ReturnIcons();
    void HidePanels();
    std::vector<std::pair<Icons::Icon*, std::weak_ptr<Engine::SceneObject>>> m_listIcons;
};

class TooltipManager : public Engine::Behaviour, public ITooltipManager {
public:
    TooltipManager() = default;
    TooltipManager(const TooltipManager& o)
        : Engine::Behaviour(o), m_kTooltipView(o.m_kTooltipView), m_kTooltipCloseBackgroundObject(o.m_kTooltipCloseBackgroundObject) {}
    ~TooltipManager() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TooltipManager>(*this); }

    // The area every tooltip must stay inside.
    Engine::ObjectRef m_kTooltipView;
    // Shown exactly while a tooltip is open.
    Engine::ObjectRef m_kTooltipCloseBackgroundObject;
    // The screen touch positions are on.
    Engine::Vector2 screenSize{1280, 720};

    // The tooltipManager of the hub an object or component was made under (none outside one).
    template <class Where>
    static TooltipManager* Of(const Where& where) {
        return Engine::NamedOf<TooltipManager>(where);
    }
    void SetData(const ITooltipData* data) override { data_ = data; }
    const ITooltipData* Data() const override { return data_; }

    void Initialize() override;
    bool IsTooltipOpened() const override { return tooltip_ != nullptr && !tooltipAlive_.expired(); }
    void CloseCurrentOpenedTooltip() override;
    void ShowTextTooltip(Engine::Vector2 position, const std::string& title, const std::string& desc) override;
    void OpenPassiveSkillTooltip(std::int32_t unitEid, const std::string& passiveSkillID, Engine::Vector2 pivot,
                                 Engine::Vector3 position) override;
    void OpenRoleTooltip(std::int32_t unitEid, Engine::Vector2 pivot, Engine::Vector3 position) override;
    void OpenRegionTooltip(std::int32_t unitEid, Engine::Vector2 pivot, Engine::Vector3 position) override;
    void OpenSkillTooltip(std::int32_t unitEid, Engine::Vector2 pivot, Engine::Vector3 position) override;
    void ShowZoneRewardTooltip(Engine::Vector2 position, std::int32_t zoneFlagOrder) override;
    void ShowMissionQuestRewardTooltip(Engine::Vector2 position, const std::string& pointRewardID) override;
    // Closes the open box and records this one as open (the close background is left alone).
    void SetTooltip(UITooltip* tooltip);
    virtual void OnAndroidBackButton() { CloseCurrentOpenedTooltip(); }
    // Moves the box back inside the tooltip view; the right edge wins over the left and the top
    // over the bottom when the box is larger than the view.
    void FitTooltipInView(UITooltip& box);

    UITooltip* OpenTooltip() const { return IsTooltipOpened() ? tooltip_ : nullptr; }
    Engine::SceneObject* CloseBackground() const;

private:
    // The box's instance from the template pool under the manager, or none.
    template <class T>
    T* TakeBox(const std::string& subPath);
    // Activates, closes the old box, records, shows the close background, fits.
    void Open(UITooltip& box);
    void ShowCloseBackground(bool on);

    UITooltip* tooltip_ = nullptr;
    std::weak_ptr<Engine::SceneObject> tooltipAlive_;
    const ITooltipData* data_ = nullptr;
    Engine::ServiceName<TooltipManager> serviceName_;
};

// A touch point that opens a tooltip when clicked (at the position where the press began).
class TooltipTouchListener : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    TooltipTouchListener() = default;
    TooltipTouchListener(const TooltipTouchListener& o) : Engine::Behaviour(o) {}
    void OnPointerClick(Engine::PointerEventData& e) override { OpenTooltip(e.pressPosition); }
    virtual void OpenTooltip(Engine::Vector2 position) = 0;
};

// Opens a text tooltip with an empty title and the template's text, shown as it is.
class TextTooltipTouchListener : public TooltipTouchListener {
public:
    TextTooltipTouchListener() = default;
    TextTooltipTouchListener(const TextTooltipTouchListener& o) : TooltipTouchListener(o), m_strTooltipTextID(o.m_strTooltipTextID) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TextTooltipTouchListener>(*this); }
    std::string m_strTooltipTextID;
    void OpenTooltip(Engine::Vector2 position) override;
};

// Closes the open tooltip when a touch begins inside its rect.
class UITooltipBackground : public Engine::Behaviour {
public:
    UITooltipBackground() = default;
    UITooltipBackground(const UITooltipBackground& o) : Engine::Behaviour(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UITooltipBackground>(*this); }
    // The touches of the frame (began ones count); the screen they are on.
    void OnTouches(const std::vector<Engine::Touch>& touches, Engine::Vector2 screenSize);
    // Reads the frame's touches from the input of its hub's TooltipBackgroundEnv.
    void Update() override;
};

// What the close backgrounds read: the frame's input (none: no touch closes a tooltip). The
// interface assembly provides it to the hub's service set.
struct TooltipBackgroundEnv {
    std::function<const Engine::InputState*()> input;
    template <class Where>
    static const TooltipBackgroundEnv& Of(const Where& where) {
        return Engine::ServiceOf<TooltipBackgroundEnv>(where);
    }
};

}  // namespace UI::Tooltip

namespace UI {

// The base of passive-skill boxes: the parts a passive skill row's tooltip fills.
class PassiveSkillTooltip : public UITooltip {
public:
    PassiveSkillTooltip() = default;
    // A copy shows no icon of its own.
    PassiveSkillTooltip(const PassiveSkillTooltip& o)
        : UITooltip(o), IconPanel(o.IconPanel), LockedPanel(o.LockedPanel), NameText(o.NameText), LevelText(o.LevelText),
          DescText(o.DescText), NextSkillLevelDescPanel(o.NextSkillLevelDescPanel), NextLevelText(o.NextLevelText),
          NextLevelDescText(o.NextLevelDescText), InactiveColor(o.InactiveColor), ActiveColor(o.ActiveColor) {}
    Engine::ObjectRef IconPanel, LockedPanel, NameText, LevelText, DescText, NextSkillLevelDescPanel, NextLevelText, NextLevelDescText;
    Engine::Color InactiveColor{0.5f, 0.5f, 0.5f, 1}, ActiveColor{1, 1, 1, 1};

protected:
    std::weak_ptr<Engine::SceneObject> _icon;
};

}  // namespace UI

namespace UI::Tooltip {

// What the unit boxes read: the World's units, the game data with its skill lookups, and the
// asset service their icons come from. Texts go through UI::TextEnv. The interface assembly
// provides it to the hub (TooltipBindings); a box reads it from the hub it was made under, and a
// missing service leaves the box's parts as they are.
struct UnitTooltipEnv {
    World::WorldFacade* world = nullptr;
    std::function<const Meta::GameDataQueries*()> queries;
    Meta::IEngineAssetService* assets = nullptr;

    // The environment of the hub an object or component was made under (empty outside one).
    template <class Where>
    static const UnitTooltipEnv& Of(const Where& where) {
        return Engine::ServiceOf<UnitTooltipEnv>(where);
    }
};

// A passive skill of a unit: its name, its current level and what it does, what the next level
// does and at which hero level it opens, and a lock while the slot is still closed.
class UnitDetailInfoPassiveSkillTooltip : public PassiveSkillTooltip {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitDetailInfoPassiveSkillTooltip>(*this); }
    std::int32_t _unitEid = -1;
    std::string _passiveSkillID;
    virtual void Init(std::int32_t unitEid, const std::string& passiveSkillID);

    // The level shown: the record's own level once the hero reaches the open level of any level
    // of its slot, 0 while the slot is closed.
    std::int32_t GetSkillLevel() const;
    // The unit's record of the same slot at that level, or none.
    const GameData::JsonObject::PassiveSkill_V3* GetSkill(std::int32_t level) const;
    // 2 below level 1, else the next level.
    std::int32_t GetNextSkillLevel() const;
    bool IsValidSkillLevel(std::int32_t level) const { return GetSkill(level) != nullptr; }
    bool IsSkillLevelMax(std::int32_t level) const;

protected:
    virtual void UpdateSkillNameText();
    // The hero whose skill is shown: the record handed in, else the World unit's.
    const GameData::JsonObject::Unit* ShownUnit() const;
    const GameData::JsonObject::Unit* recordUnit_ = nullptr;
    // Fills every part for the skill and unit held.
    void Refresh();

private:
    void UpdateSkillIconPanel();
    void UpdateSkillLevelText();
    void UpdateSkillLevelDescText();
    void UpdateNextSkillLevelDescPanel();
    void UpdateNextSkillLevelText();
    void UpdateNextSkillLevelDescText();
    void UpdateLockedPanel();
    bool HasNextLevel() const;
};

// The collection book's passive skill box: a skill of a game-data hero the account may not hold,
// shown as for a hero below the skill's first level.
class UICollectBookPassiveSkillTooltip : public UI::Tooltip::UnitDetailInfoPassiveSkillTooltip,
                                         public UI::IUnitRecordPassiveSkillTooltip {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UICollectBookPassiveSkillTooltip>(*this); }
    void InitByData(const GameData::JsonObject::Unit& record, const std::string& passiveSkillID) override;
    const GameData::JsonObject::Unit* UnitInfo() const { return recordUnit_; }
};

class UnitTooltipBase : public UITooltip {
public:
    UnitTooltipBase() = default;
    UnitTooltipBase(const UnitTooltipBase& o) : UITooltip(o) {}
    std::int32_t _unitEid = -1;
    virtual void Init(std::int32_t unitEid);

protected:
    // The game-data record of the unit, or none.
    const GameData::JsonObject::Unit* GDUnit() const;
    // The unit's hero level (0 when it has none).
    std::int32_t HeroLevel() const;
};

// The hero's specialty, its sub-specialty and its attack speed.
class RoleTooltip : public UnitTooltipBase {
public:
    RoleTooltip() = default;
    RoleTooltip(const RoleTooltip& o)
        : UnitTooltipBase(o), SpecialtyNameText(o.SpecialtyNameText), SpecialtyDescText(o.SpecialtyDescText),
          SpecialtyIconPanel(o.SpecialtyIconPanel), SubspecialtyPanel(o.SubspecialtyPanel), SubspecialtyNameText(o.SubspecialtyNameText),
          SubspecialtyDescText(o.SubspecialtyDescText), SubspecialtyIconPanel(o.SubspecialtyIconPanel),
          SubspecialtyIconSlot(o.SubspecialtyIconSlot), AttackSpeedText(o.AttackSpeedText) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RoleTooltip>(*this); }
    Engine::ObjectRef SpecialtyNameText, SpecialtyDescText, SpecialtyIconPanel, SubspecialtyPanel, SubspecialtyNameText,
        SubspecialtyDescText, SubspecialtyIconPanel, SubspecialtyIconSlot, AttackSpeedText;
    void Init(std::int32_t unitEid) override;

private:
    std::weak_ptr<Engine::SceneObject> _specialtyIcon, _subSpecialtyIcon;
};

// The hero's region synergy: its icon, name, description and what each of its tiers does.
class RegionTooltip : public UnitTooltipBase {
public:
    RegionTooltip() = default;
    RegionTooltip(const RegionTooltip& o)
        : UnitTooltipBase(o), SynergyNameText(o.SynergyNameText), SynergyDescText(o.SynergyDescText),
          SynergyDetailDescText(o.SynergyDetailDescText), SynergyIconPanel(o.SynergyIconPanel) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RegionTooltip>(*this); }
    Engine::ObjectRef SynergyNameText, SynergyDescText, SynergyDetailDescText, SynergyIconPanel;
    void Init(std::int32_t unitEid) override;

private:
    std::weak_ptr<Engine::SceneObject> _synergyIcon;
};

// The hero's active skill at its current level, and the next level with the hero level that
// opens it.
class SkillTooltip : public UnitTooltipBase {
public:
    SkillTooltip() = default;
    SkillTooltip(const SkillTooltip& o)
        : UnitTooltipBase(o), IconPanel(o.IconPanel), NameText(o.NameText), SkillCooltimeText(o.SkillCooltimeText),
          LevelText(o.LevelText), DescText(o.DescText), NextSkillLevelDescPanel(o.NextSkillLevelDescPanel),
          NextLevelText(o.NextLevelText), NextLevelDescText(o.NextLevelDescText) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SkillTooltip>(*this); }
    Engine::ObjectRef IconPanel, NameText, SkillCooltimeText, LevelText, DescText, NextSkillLevelDescPanel, NextLevelText,
        NextLevelDescText;
    void Init(std::int32_t unitEid) override;

    const GameData::JsonObject::UnitActiveSkill* GetSkillByUnitLevel(std::int32_t unitLv) const;
    const GameData::JsonObject::UnitActiveSkill* GetSkillBySkillLevel(std::int32_t skillLv) const;
    std::int32_t GetSkillLevel() const;
    std::int32_t GetNextSkillLevel() const;
    bool IsValidSkillLevel(std::int32_t level) const { return GetSkillByUnitLevel(level) != nullptr; }
    // The level is the highest level of the unit's active-skill group.
    bool IsSkillLevelMax(std::int32_t level) const;

private:
    std::weak_ptr<Engine::SceneObject> _icon;
};

}  // namespace UI::Tooltip
