/*
 * Splits each kind into a base that draws the look and two leaves: one filled from a valuable
 * through IValuIcon, one filled from an armory or depot entry through IIconHaving. The bases own
 * the pooled parts, and the leaves keep the counts. A use runs from an Init method over Set calls
 * to CleanUp, which must come before the icon is destroyed or handed to another user. The public
 * ObjectRef fields name the places to fill and survive cleanup, while the parts belong to one use.
 */
#pragma once
// Gear and relic icons. GearIcon and RelicIcon show a kind by its game-data id (rewards, shops,
// detail screens, equipment slots); ColdGearIcon and ColdRelicIcon show a stacked entry of the
// armory or the depot with its count, a selected-of-owned count with a decrease button, a
// full-stack mark and the entry's "new" badge. Each base carries an equip animator.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/base/types/Ids.h"
#include "game/ui/icons/Icon.h"

namespace UI::Icons {

// The look of one gear: thumbnail, grade frame and background, region, upgrade and enchantment.
// The public id fields mirror what the setters displayed and should be changed through them, as a
// direct write leaves the picture behind.
class GearIconBase : public Icon {
public:
    GearIconBase() = default;
    // Copies the slot references but not the gear, its upgrade or the pooled parts: two icons
    // holding one part would both return it to the pool.
    GearIconBase(const GearIconBase& o);
    std::string GearID;
    std::int32_t Upgrade = 0;
    // Empty means not enchanted.
    std::string MCItemID;
    Engine::ObjectRef RegionBase;
    Engine::ObjectRef RegionIconPanel;
    Engine::ObjectRef FramePanel;
    Engine::ObjectRef BackgroundPanel;
    Engine::ObjectRef EnchantedTag;
    Engine::ObjectRef UpgradeParent;
    Engine::ObjectRef IconAnimator;

    // Compares exactly, so an unenchanted gear needs an empty mcItemID.
    virtual bool IsShowingGear(const std::string& gearID, std::int32_t upgrade, const std::string& mcItemID) const;
    void CleanUp() override;
    using Icon::Init;
    void Init(const std::string& gearID);
    void SetGearID(const std::string& gearID);
    void SetUpgrade(std::int32_t upgrade);
    void SetMCItemID(const std::optional<std::string>& mcItemID);

    // Null when the part was not loaded, was returned, or died with its scene object; ask again
    // instead of keeping the pointer.
    Engine::SceneObject* Frame() const { return _frame.object(); }
    Engine::SceneObject* Background() const { return _background.object(); }
    Engine::SceneObject* RegionIcon() const { return _regionIcon.object(); }

protected:
    void ReturnGearParts();

private:
    // Filled by SetGearID and given back by ReturnGearParts; subclasses reach them through the
    // getters or return them all together.
    PooledPart _regionIcon, _frame, _background;
};

class GearIcon : public GearIconBase, public IValuIcon {
public:
    GearIcon() = default;
    // The copy starts with count 0 and the effect flag off, whatever the source showed.
    GearIcon(const GearIcon& o) : GearIconBase(o), CountText(o.CountText), RegionEffect(o.RegionEffect) {}
    ~GearIcon() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GearIcon>(*this); }

    Engine::ObjectRef CountText;
    std::int32_t Count = 0;
    Engine::ObjectRef RegionEffect;
    bool RegionEffectOn = false;

    void InitWithValu(const ZR::Types::Valu::ValuObj& valu) override;
    void SetValuObj(const ZR::Types::Valu::ValuObj& valu) override;
    using GearIconBase::Init;
    void Init(const std::string& gearID, std::int32_t count, bool regionEffectOn, const std::optional<std::string>& buffSrc);
    void SetCount(std::int32_t count);
    void SetRegionEffect(bool on);
};

// One armory stack. ColdGearID identifies the entry, while the inherited GearID, Upgrade and
// MCItemID hold what is drawn; IsIconFor needs both to agree with the info.
class ColdGearIcon : public GearIconBase, public IIconHaving {
public:
    ColdGearIcon() = default;
    ColdGearIcon(const ColdGearIcon& o);
    ~ColdGearIcon() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ColdGearIcon>(*this); }

    // Listeners last for one use: CleanUp removes them, so each user of a pooled icon adds its
    // own.
    Icons::PointerClickEvent PointerClickDecColdGearCountEvent;
    Engine::ObjectRef ColdGearCount;
    Engine::ObjectRef ColdGearCountDecrease;
    // CleanUp leaves this value in place; the emptied GearID is what stops a cleaned icon from
    // matching its former entry.
    ZR::Types::ColdGearID ColdGearID;
    // Above 0 it switches the text to "selected / count" and shows the decrease button.
    std::int32_t SelectedCount = 0;
    std::int32_t Count = 0;
    std::int32_t Index = 0;
    std::function<void(std::int32_t)> m_funcOnClickIncrease;
    std::function<void(std::int32_t)> m_funcOnClickDecrease;
    Engine::ObjectRef FullStackMark;

    void InitWithIconInfo(const IconInfos::IconInfo& info) override;
    bool IsIconFor(const IconInfos::IconInfo& info) const override;
    void UpdateBadgeForHaving(const IconInfos::IconInfo& info) override;
    void AddIDToBadgeList(IconInfos::BadgeIDsToTurnOff& list) override;
    void CleanUp() override;
    // Binds the decrease button's click.
    void Awake() override;

    void InitWithColdGear(const ZR::Types::ColdGearID& cgID, std::int32_t count, std::int32_t selectedCount);
    void SetColdGear(const ZR::Types::ColdGearID& cgID, std::int32_t count, std::int32_t selectedCount);
    void SetColdGearCountText(std::int32_t count, std::int32_t selectedCount);
    void SetupButtonListener(std::function<void(std::int32_t)> funcOnClickIncrease, std::function<void(std::int32_t)> funcOnClickDecrease);
    void OnClickDecreaseButton(Engine::PointerEventData& e);
};

// Like GearIconBase without upgrade and enchantment; it adds the wiseman panel, filled only for a
// relic with a region.
class RelicIconBase : public Icon {
public:
    RelicIconBase() = default;
    RelicIconBase(const RelicIconBase& o);
    std::string TypeID;
    Engine::ObjectRef RegionIconPanel;
    Engine::ObjectRef FramePanel;
    Engine::ObjectRef BackgroundPanel;
    Engine::ObjectRef RelicSetIconPanel;
    Engine::ObjectRef WisemanPanel;
    Engine::ObjectRef IconAnimator;

    virtual bool IsShowingRelic(const std::string& relicID) const { return relicID == TypeID; }
    void CleanUp() override;
    using Icon::Init;
    void Init(const std::string& typeID, const std::optional<std::string>& buffSrc);
    void SetTypeID(const std::string& typeID);

    Engine::SceneObject* Frame() const { return _frame.object(); }
    Engine::SceneObject* Background() const { return _background.object(); }
    Engine::SceneObject* RegionIcon() const { return _regionIcon.object(); }
    Engine::SceneObject* WisemanIcon() const { return _wisemanIcon.object(); }

protected:
    void ReturnRelicParts();

private:
    PooledPart _regionIcon, _frame, _background, _relicSetIcon, _wisemanIcon;
};

class RelicIcon : public RelicIconBase, public IValuIcon {
public:
    RelicIcon() = default;
    RelicIcon(const RelicIcon& o) : RelicIconBase(o) {}
    ~RelicIcon() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RelicIcon>(*this); }
    void InitWithValu(const ZR::Types::Valu::ValuObj& valu) override;
    void SetValuObj(const ZR::Types::Valu::ValuObj& valu) override;
};

// One depot stack: the relic counterpart of ColdGearIcon, with the same handling of counts, button
// and listeners but its own stack limit.
class ColdRelicIcon : public RelicIconBase, public IIconHaving {
public:
    ColdRelicIcon() = default;
    // Copies neither the entry, the counts nor the click listeners; a clone has to be filled by
    // InitWithColdRelic or InitWithIconInfo.
    ColdRelicIcon(const ColdRelicIcon& o);
    ~ColdRelicIcon() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ColdRelicIcon>(*this); }

    Icons::PointerClickEvent PointerClickDecColdRelicCountEvent;
    Engine::ObjectRef ColdRelicCount;
    Engine::ObjectRef ColdRelicCountDecrease;
    ZR::Types::ColdRelicID ColdRelicID;
    std::int32_t SelectedCount = 0;
    std::int32_t Count = 0;
    std::int32_t Index = 0;
    std::function<void(std::int32_t)> m_funcOnClickIncrease;
    std::function<void(std::int32_t)> m_funcOnClickDecrease;
    Engine::ObjectRef FullStackMark;

    void InitWithIconInfo(const IconInfos::IconInfo& info) override;
    bool IsIconFor(const IconInfos::IconInfo& info) const override;
    void UpdateBadgeForHaving(const IconInfos::IconInfo& info) override;
    void AddIDToBadgeList(IconInfos::BadgeIDsToTurnOff& list) override;
    void CleanUp() override;
    // Binds the decrease button's click.
    void Awake() override;

    void InitWithColdRelic(const ZR::Types::ColdRelicID& crID, std::int32_t count, std::int32_t selectedCount);
    void SetColdRelic(const ZR::Types::ColdRelicID& crID, std::int32_t count, std::int32_t selectedCount);
    void SetColdRelicCountText(std::int32_t count, std::int32_t selectedCount);
    void SetupButtonListener(std::function<void(std::int32_t)> funcOnClickIncrease, std::function<void(std::int32_t)> funcOnClickDecrease);
    void OnClickDecreaseButton(Engine::PointerEventData& e);
};

}  // namespace UI::Icons
