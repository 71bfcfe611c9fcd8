/*
 * Declares the unit icons and the adapter that lets a party board use a hero icon without knowing
 * its class. Public fields of type ObjectRef name places in the template, the plain fields hold
 * what was last set, and the private PooledPart members hold the objects now on show. Callers go
 * through Init for a fresh icon and may then change single aspects with the setters; CleanUp gives
 * the pooled objects back.
 */
#pragma once
// The icons that show units: a hero (portrait, level, rarity frame, transcend stars, region,
// member and banned marks, selectable glow, alert badge), an account portrait, and a monster
// of a wave (monster-type frame, region, level).
#include <cstdint>
#include <optional>
#include <string>

#include "game/ui/framework/MemberUnitIconPort.h"
#include "game/ui/icons/Icon.h"
#include "platform/engine/UIControls.h"

namespace UI::Icons {

class UnitIcon : public Icon, public IValuIcon {
public:
    UnitIcon() = default;
    // Carries over the colours and template references beside the Icon part, but not the unit,
    // level, flags or pooled parts. A clone of a level 30 hero thus starts with Level 0 and an
    // empty UnitID and needs its own Init.
    UnitIcon(const UnitIcon& o);
    ~UnitIcon() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitIcon>(*this); }

    // SetLevelSynced picks between these two, a pale yellow for a normal level and magenta for a
    // synced one.
    Engine::Color LevelTextColorNormal{1.0f, 0.9843137f, 0.6431373f, 1.0f};
    Engine::Color LevelTextColorSync{1.0f, 0.0f, 1.0f, 1.0f};
    std::string UnitID;
    // -1 stands for no unit and gives no frame; 0 is a real rarity and gives one.
    std::int32_t Rarity = -1;
    std::string Region;
    std::int32_t Level = 0;
    Engine::ObjectRef FramePanel;
    Engine::ObjectRef StarParent;
    Engine::ObjectRef RegionIconPanel;
    Engine::ObjectRef LevelText;

    std::string GetInactiveCoverPath() const override { return "IconComponent/Cover/Inactive/InactiveUnit"; }
    std::string GetSelectedCoverPath() const override { return "IconComponent/Cover/Selected/SelectedUnit"; }
    void CleanUp() override;
    void InitWithValu(const ZR::Types::Valu::ValuObj& valu) override;
    void SetValuObj(const ZR::Types::Valu::ValuObj& valu) override;
    virtual void SetActiveMemberMark(bool on);
    virtual void SetActiveBannedMark(bool on);

    using Icon::Init;
    // Ends by setting the buff source, and std::nullopt is what a caller without one passes, as
    // MemberUnitIconLink does.
    void Init(const std::string& unitID, std::int32_t level, bool levelSynced, const std::optional<std::string>& buffSrc);
    void SetUnitID(const std::string& unitID);
    void SetLevel(std::int32_t level);
    void SetLevelSynced(bool synced);
    void SetRarity(std::int32_t rarity);
    void SetRegion(const std::string& region);
    void SetActiveSelectableAnimation(bool on);
    void SetBadgeAlert(bool badgeOn);

    // Reports the last SetBadgeAlert call; a badge set by other means does not change it.
    bool BadgeOn() const { return _badgeOn; }
    bool LevelSynced() const { return _levelSynced; }
    // These accessors lend out objects that the pooled parts manage. A new rarity or region,
    // switching a mark off, or CleanUp returns them, so do not keep the pointers across such
    // calls.
    Engine::SceneObject* Frame() const { return _frame.object(); }
    Engine::SceneObject* RegionIcon() const { return _regionIcon.object(); }
    Engine::SceneObject* MemberMark() const { return _memberMark.object(); }
    Engine::SceneObject* BannedMark() const { return _bannedMark.object(); }
    Engine::SceneObject* SelectableAnimation() const { return _selectableAnimation.object(); }

private:
    // Common body of InitWithValu (init true) and SetValuObj (init false).
    void SetValuParts(const ZR::Types::Valu::ValuObj& valu, bool init);
    PooledPart _frame, _regionIcon, _memberMark, _bannedMark, _selectableAnimation;
    bool _badgeOn = false;
    bool _levelSynced = false;
};

// A hero icon as a member of a party board: beside a UnitIcon on the same object, it gives the
// board the icon's portrait, level, banned mark and clicks.
class MemberUnitIconLink : public Engine::Behaviour, public UI::IMemberUnitIcon {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MemberUnitIconLink>(*this); }
    // Dereferences gameObject() untested, so the link must be attached to an object before this is
    // called; the other methods cope without one.
    Engine::SceneObject& IconObject() override { return *gameObject(); }
    bool IsInitialized() const override;
    void CleanUp() override;
    void Init(const std::string& unitID, std::int32_t level, bool levelSynced) override;
    const std::string& UnitID() const override;
    void AddClickListener(std::function<void(Engine::Vector2)> listener) override;
    void SetActiveTouchPanel(bool active) override;
    void SetActiveBannedMark(bool active) override;

private:
    // The link stores no pointer to its icon, so a clone cannot end up driving the icon of the
    // object it was copied from.
    UnitIcon* Icon() const;
    // Stays empty; UnitID returns a reference to it when there is no icon.
    std::string none_;
};

class AccountIcon : public Icon {
public:
    AccountIcon() = default;
    // PortraitID is not copied, so a clone needs Init or SetPortrait before the field is right.
    AccountIcon(const AccountIcon& o) : Icon(o) {}
    ~AccountIcon() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AccountIcon>(*this); }

    std::string PortraitID;

    std::string GetSelectedCoverPath() const override { return "IconComponent/Cover/Selected/SelectedAccountIcon"; }
    void CleanUp() override;
    using Icon::Init;
    void Init(const std::string& portraitID);
    void SetPortrait(const std::string& portraitID);
};

class MonsterIcon : public Icon {
public:
    MonsterIcon() = default;
    // Copies the three template references beside the Icon part; unit id, level and pooled parts
    // start at their defaults.
    MonsterIcon(const MonsterIcon& o);
    ~MonsterIcon() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MonsterIcon>(*this); }

    std::int32_t Level = 0;
    std::string UnitID;
    Engine::ObjectRef LevelText;
    Engine::ObjectRef RegionIconPanel;
    Engine::ObjectRef FramePanel;

    void CleanUp() override;
    using Icon::Init;
    // Takes no buff source or sync flag, unlike the hero icon's Init.
    void Init(const std::string& unitID, std::int32_t level);
    void SetUnitID(const std::string& unitID);
    void SetLevel(std::int32_t level);
    Engine::SceneObject* Frame() const { return _frame.object(); }
    Engine::SceneObject* RegionIcon() const { return _regionIcon.object(); }

private:
    PooledPart _regionIcon, _frame;
};

}  // namespace UI::Icons
