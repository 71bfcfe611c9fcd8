#pragma once
// The concert hall "Concert/Concert", the menu of the village's concert building: one region at a
// time, a slot per relic part with the relic displayed there, the effects of the relic set active
// in that region, and region buttons (a badge dot each) that a swipe steps through too. A slot
// opens the relic set popup of its part; a change made there refreshes the hall, plays the set's
// activation when a new set becomes active, and plays the active set's music.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/RegionBoardPort.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"

namespace UI::Icons {
class Icon;
}

namespace UI::Gear {

class SetRelicPopup;

// The concert music track of a set: none for no set, else the set id without its first four
// characters (a shorter id has none).
std::string ConcertTrackOf(const std::string& setID);
// The regions the hall shows, in enumeration order (ROYAL to OUTLAW).
constexpr std::int32_t kConcertRegions = 7;
// The region a swipe leads to: one on (Right) or one back (Left), round the seven.
GameEnums::Region NextConcertRegion(GameEnums::Region region, bool forward);

namespace ConcertHallComponnet {

// One relic part's place in the shown region: the displayed relic's icon (from the icon pool,
// under RelicIconBase) and name, or the empty panel; the mark that a better stored relic is held.
class RelicSlot : public Engine::Behaviour, public IWorldDepotAnyColdRelicCountListener {
public:
    RelicSlot() = default;
    RelicSlot(const RelicSlot& o);
    ~RelicSlot() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RelicSlot>(*this); }

    std::int32_t RelicPart = 0;
    Engine::ObjectRef RelicIconBase, NameText, PartText, EmptyPanel, BetterMark, Button;
    // Shown exactly while a relic is mounted (the name and effect lines live under it).
    Engine::ObjectRef MountedRelicDescPanel;
    // The displayed relic's effect lines, one per effect in the relic's order (the rest empty).
    std::vector<Engine::ObjectRef> EffectDescTexts;

    void Start() override;
    // A stored relic's count changed: the better-relic mark is read again (nothing else).
    void OnWorldDepotAnyColdRelicCount(WorldEntity* entity, int32_t value) override;

    GameEnums::RelicPart Part() const { return static_cast<GameEnums::RelicPart>(RelicPart); }
    // Shows the relic displayed in the region for this part, or the empty slot.
    void SetRegion(GameEnums::Region region);
    // Plays the icon's "Equip" animation.
    void PlayEquip();
    const std::string& RelicGuid() const { return _relicGuid; }
    Icons::Icon* Icon() const { return _icon; }
    std::int32_t EquipPlays() const { return equipPlays_; }

private:
    void ReturnIcon();
    void UpdateBadge();
    void Listen(bool on);
    GameEnums::Region region_ = GameEnums::Region::NULL_VAL;
    WorldEntity* _listenerE = nullptr;
    std::string _relicGuid, _relicID;
    Icons::Icon* _icon = nullptr;
    std::int32_t equipPlays_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The active set's name and effect lines, or the no-set panel.
class SetEffectBoard : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SetEffectBoard>(*this); }
    Engine::ObjectRef SetNameText, ActivePanel, EmptyPanel;
    // Optional: its triggers are all reset, then "Idle" (no set) or "Play" (a set) is set.
    Engine::ObjectRef SetEffectBoardAnimator;
    std::vector<Engine::ObjectRef> EffectDescTexts;
    // An id no relic set row has counts as none.
    void SetSetID(const std::string& setID);
    const std::string& SetID() const { return _setID; }

private:
    std::string _setID;
};

class RegionChangedEvent : public Engine::UIEvent<GameEnums::Region> {};

// A button and a badge dot per region (in enumeration order) and the shown region's name.
class RegionButtonListBoard : public Engine::Behaviour, public IRegionButtonBoard {
public:
    RegionButtonListBoard() = default;
    RegionButtonListBoard(const RegionButtonListBoard& o)
        : Engine::Behaviour(o),
          RegionButtons(o.RegionButtons),
          BadgeDots(o.BadgeDots),
          RegionNameText(o.RegionNameText),
          SelectedMark(o.SelectedMark),
          RegionButtonListPanel(o.RegionButtonListPanel),
          swipeSFX_ID(o.swipeSFX_ID) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RegionButtonListBoard>(*this); }
    std::vector<Engine::ObjectRef> RegionButtons, BadgeDots;
    Engine::ObjectRef RegionNameText;
    // The mark that sits under the current region's button, and the carousel of the buttons.
    Engine::ObjectRef SelectedMark, RegionButtonListPanel;
    std::string swipeSFX_ID;
    RegionChangedEvent RegionChanged;

    void Awake() override;
    // The carousel starts centred on the current region.
    void Start() override;
    // Marks the region's button and names it; raises RegionChanged (also for the region shown),
    // then centres the carousel on the button.
    void SetRegion(GameEnums::Region region);
    // A swipe: the next region to the right or left, wrapping at both ends of the buttons, with
    // the swipe sound.
    void OnSwipeLeftEvent(bool right);
    GameEnums::Region Region() const { return _region; }
    // A region button's press: the button's index is the region's number (beyond the regions:
    // nothing).
    void OnClickRegionButton(std::int32_t index);
    GameEnums::Region CurrentRegion() const override { return _region; }
    void SelectRegion(GameEnums::Region region) override { SetRegion(region); }
    void AddRegionChangedListener(std::function<void(GameEnums::Region)> listener) override {
        RegionChanged.AddListener(std::move(listener));
    }
    // Adds a badge target id to a region's dot; regions beyond the dots and ids already present
    // are skipped.
    void AddBadgeTargetID(GameEnums::Region region, const std::string& targetID);

private:
    GameEnums::Region _region = GameEnums::Region::NULL_VAL;
    bool wired_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Shown when a set becomes active, the set's name in its grade's colour, until its clip ends.
class SetActivatedAnimation : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SetActivatedAnimation>(*this); }
    Engine::ObjectRef Panel, SetNameText;
    void SetSetID(const std::string& setID);
    void Play();
    // The clip's end: the banner hides.
    void OnAnimationFinished();
    std::int32_t Plays() const { return plays_; }
    const std::string& SetID() const { return _setID; }

private:
    std::string _setID;
    std::int32_t plays_ = 0;
};

}  // namespace ConcertHallComponnet

class ConcertHall : public UI::MenuUI {
public:
    static constexpr const char* kTemplate = "Concert/Concert";
    static constexpr const char* kInsertSfx = "INSERT_CONCERT";

    ConcertHall() = default;
    ConcertHall(const ConcertHall& o);
    ~ConcertHall() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ConcertHall>(*this); }

    std::vector<Engine::ObjectRef> RelicSlots;
    Engine::ObjectRef SetEffectBoard, RegionButtonListBoard, SwipeEventTrigger, SetActivatedAnimation, BackButton;

    void Awake() override;
    void Start() override;
    void OnAndroidBackButton() override { CloseMenu(); }

    void SetRegion(GameEnums::Region region);
    void SetActiveSetID(const std::string& setID);
    std::string GetActiveSetID(GameEnums::Region region) const;
    void OnClickRelicIconSlot(std::int32_t part);
    void OnRelicMountedEvent(GameEnums::Region region, GameEnums::RelicPart part, const std::string& relicGuid);

    GameEnums::Region Region() const { return _region; }
    const std::string& ActiveSetID() const { return _activeSetID; }
    ConcertHallComponnet::RelicSlot* Slot(GameEnums::RelicPart part) const;
    ConcertHallComponnet::SetActivatedAnimation* Activation() const;
    ConcertHallComponnet::SetEffectBoard* EffectBoard() const;
    ConcertHallComponnet::RegionButtonListBoard* RegionBoard() const;

private:
    void OnSetRegion(GameEnums::Region region);
    void OnSetActiveSetID();
    GameEnums::Region _region = GameEnums::Region::NULL_VAL;
    std::string _activeSetID;
    bool wired_ = false, started_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI::Gear
