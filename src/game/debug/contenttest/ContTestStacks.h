/*
 * Declares two kinds of component: rows, bound to one id or record by a Setup or Set call after
 * they are made, and windows, which hold a reference to the container for such rows. For stacks, a
 * changed count goes straight to the row's UpdateCount, while an id event goes to the window's
 * UpdateRows, so a new number needs no rebuild of the list. The armory and depot windows also keep
 * a listener entity, a group and a handler token between calls. Their copy constructors pass on
 * the base and the container reference but none of that state.
 */
#pragma once
// The console's stack and slot-limit windows: the armory ("ContTest/Inven/Armory", a row per
// cold-gear stack, "ContTest/Inven/ArmoryColdGear"), the depot ("ContTest/Inven/Depot", a row
// per cold-relic stack, "ContTest/Inven/DepotColdRelic", which puts its relic on display or sells
// the whole stack) and the slot limits ("ContTest/Inven/SlotLimit", a row per game-data limit,
// "ContTest/Inven/SlotLimitExpand", which buys the next expansion or jumps to the last).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/base/types/Ids.h"
#include "game/debug/contenttest/ContTestFrame.h"
#include "platform/ecs/Event.h"

namespace Ecs {
// A forward declaration is enough for these types because the classes below name them through
// pointers and references only; a member held by value would need the full header here.
class GroupBase;
}
namespace GameData::JsonObject {
class SlotLimit;
}
namespace UI::Icons {
class ColdGearIcon;
class ColdRelicIcon;
}  // namespace UI::Icons
class WorldEntity;

namespace Debug::ContTest {

namespace StackText {
// The placeholders are numbered by position, so a reworded or translated text has to keep the same
// numbers with the same meaning for the code that fills them in.
inline constexpr const char* kRelicNew = "New: {0} ({1})";
inline constexpr const char* kRelicReplaced = "Replaced: {0} ({1})";
inline constexpr const char* kRelicSold = "판매 완료: {0} / {1}";
inline constexpr const char* kSlotMax = "Reached max {0}/{1}";
inline constexpr const char* kSlotCost = "not enough cost {0}";
inline constexpr const char* kSlotNoStep = "[TEST] SlotLimitCount {0}_{1} 없음";
inline constexpr const char* kSlotExpanded = "확장 완료: 확장 수 = {0}";
inline constexpr const char* kSlotCheated = "치트 완료: 확장 수 = {0}";
}  // namespace StackText

// A selection count moved by one: raised while below the count, lowered while above 0.
std::int32_t StepSelection(std::int32_t selection, std::int32_t count, bool raise);

// What a cold-gear or cold-relic row shares: its stack id, the icon it holds and the shown
// selection count.
class ContTestInvenArmoryColdGear final : public Engine::Behaviour, public IWorldArmoryColdGearCountListener {
public:
    static constexpr const char* kTemplate = "ContTest/Inven/ArmoryColdGear";
    ContTestInvenArmoryColdGear() = default;
    ContTestInvenArmoryColdGear(const ContTestInvenArmoryColdGear& o);
    ~ContTestInvenArmoryColdGear() override;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestInvenArmoryColdGear>(*this);
    }

    // An ObjectRef is resolved against a scene object passed in at the time of use, so copying one
    // into a clone does not tie the clone to the children of its source.
    Engine::ObjectRef IconBase, GearName, Upgrade, EnchantEffID, CountText;

    void SetupColdGear(const std::string& coldGearID);
    const std::string& ColdGearID() const { return _coldGearID; }
    std::int32_t Selection() const { return _curSelCount; }
    // The entity and the new value go unused: the event serves as a signal, and the row works out
    // its own count again through UpdateCount.
    void OnWorldArmoryColdGearCount(WorldEntity*, std::int32_t) override { UpdateCount(); }
    void OnColdGearIncClicked();
    void OnColdGearDecClicked();

private:
    std::int32_t Count() const;
    void PlaceIcon();
    void UpdateCount();
    std::string _coldGearID;
    ZR::Types::ColdGearID _cgID;
    std::int32_t _curSelCount = 0;
    // A plain pointer that does not keep the icon alive. The weak pointer on the next line does
    // not own its scene object either, so it can expire while the row still exists.
    UI::Icons::ColdGearIcon* _cgIcon = nullptr;
    std::weak_ptr<Engine::SceneObject> iconAlive_;
    std::uint64_t incToken_ = 0, decToken_ = 0;
};

class ContTestInvenDepotColdRelic final : public Engine::Behaviour, public IWorldDepotColdRelicCountListener {
public:
    static constexpr const char* kTemplate = "ContTest/Inven/DepotColdRelic";
    ContTestInvenDepotColdRelic() = default;
    ContTestInvenDepotColdRelic(const ContTestInvenDepotColdRelic& o);
    ~ContTestInvenDepotColdRelic() override;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestInvenDepotColdRelic>(*this);
    }

    Engine::ObjectRef IconBase, CountText, RelicName, CRIDText, DisplayButton, SellButton;

    void Start() override;
    void SetupColdRelic(const std::string& coldRelicID);
    const std::string& ColdRelicID() const { return _coldRelicID; }
    std::int32_t Selection() const { return _curSelCount; }
    void OnWorldDepotColdRelicCount(WorldEntity*, std::int32_t) override { UpdateCount(); }
    void OnColdRelicIncClicked();
    void OnColdRelicDecClicked();
    void OnRelicDisplayButtonPressed();
    void OnRelicSellButtonPressed();

private:
    std::int32_t Count() const;
    void PlaceIcon();
    void UpdateCount();
    std::string _coldRelicID;
    ZR::Types::ColdRelicID _crID;
    std::int32_t _curSelCount = 0;
    UI::Icons::ColdRelicIcon* _crIcon = nullptr;
    std::weak_ptr<Engine::SceneObject> iconAlive_;
    std::uint64_t incToken_ = 0, decToken_ = 0;
    // Pairs a button with the id that its click listener was given on registration; both halves
    // are needed to remove that listener again.
    std::vector<std::pair<UI::AnimationButton*, std::uint64_t>> wired_;
};

// The armory and the depot: a row per stack of a count above 0, in the group's order, kept
// across rebuilds (a stack whose count drops to 0 keeps its row until the next rebuild).
class ContTestInvenArmory final : public ContTestWindowBase, public IWorldArmoryAnyColdGearIDListener {
public:
    static constexpr const char* kPath = "Inven/Armory";
    ContTestInvenArmory() = default;
    // Copies the base and the container reference and leaves the listener entity, group, token and
    // pending flag at their defaults. A memberwise copy would let the clone release registrations
    // that belong to its source.
    ContTestInvenArmory(const ContTestInvenArmory& o) : ContTestWindowBase(o), ColdGearRows(o.ColdGearRows) {}
    ~ContTestInvenArmory() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestInvenArmory>(*this); }

    Engine::ObjectRef ColdGearRows;
    void Start() override;
    void Update() override;
    void UpdateRows();
    // An id event leads to a rebuild of the list as a whole, not to the insertion of one row,
    // which is why neither argument is used.
    void OnWorldArmoryAnyColdGearID(WorldEntity*, const std::string&) override { UpdateRows(); }

private:
    void StopListening();
    WorldEntity* _addListenerE = nullptr;
    Ecs::GroupBase* _cgGroupE = nullptr;
    Ecs::HandlerToken removedToken_ = 0;
    bool removedPending_ = false;
};

class ContTestInvenDepot final : public ContTestWindowBase, public IWorldDepotAnyColdRelicIDListener {
public:
    static constexpr const char* kPath = "Inven/Depot";
    ContTestInvenDepot() = default;
    // Follows the same rule as the armory's copy: a new member that holds a registration must stay
    // out of this list, and a new child reference must be added to it, or clones lose the
    // reference.
    ContTestInvenDepot(const ContTestInvenDepot& o) : ContTestWindowBase(o), ColdRelicRows(o.ColdRelicRows) {}
    ~ContTestInvenDepot() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestInvenDepot>(*this); }

    Engine::ObjectRef ColdRelicRows;
    void Start() override;
    void Update() override;
    void UpdateRows();
    void OnWorldDepotAnyColdRelicID(WorldEntity*, const std::string&) override { UpdateRows(); }

private:
    void StopListening();
    WorldEntity* _addListenerE = nullptr;
    Ecs::GroupBase* _crGroupE = nullptr;
    Ecs::HandlerToken removedToken_ = 0;
    bool removedPending_ = false;
};

class ContTestInvenSlotLimitExpand final : public Engine::Behaviour, public IWorldHeroAnySlotExpandCountListener {
public:
    static constexpr const char* kTemplate = "ContTest/Inven/SlotLimitExpand";
    ContTestInvenSlotLimitExpand() = default;
    ContTestInvenSlotLimitExpand(const ContTestInvenSlotLimitExpand& o);
    ~ContTestInvenSlotLimitExpand() override;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestInvenSlotLimitExpand>(*this);
    }

    Engine::ObjectRef SlotLimitID, ExpandState, SlotCount, ExpandButton, MaxCheatButton;

    void Start() override;
    // The row has a pointer member for the record, not a copy of it, so pass a record that
    // outlives the row, such as one owned by the loaded game data.
    void SetSlotLimit(const GameData::JsonObject::SlotLimit& dSlotLimit);
    const GameData::JsonObject::SlotLimit* SlotLimit() const { return _dSlotLimit; }
    void UpdateExpandState();
    void OnExpandButtonPressed() { ExpandLimit(); }
    void OnMaxCheatButtonPressed() { CallMaxCheat(); }
    void ExpandLimit();
    void CallMaxCheat();
    void OnWorldHeroAnySlotExpandCount(WorldEntity* entity, std::int32_t) override;

private:
    // Null until SetSlotLimit has run, so users of SlotLimit() have to allow for a row that has no
    // limit yet.
    const GameData::JsonObject::SlotLimit* _dSlotLimit = nullptr;
    WorldEntity* _expandListenerE = nullptr;
    std::vector<std::pair<UI::AnimationButton*, std::uint64_t>> wired_;
};

class ContTestInvenSlotLimit final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Inven/SlotLimit";
    ContTestInvenSlotLimit() = default;
    ContTestInvenSlotLimit(const ContTestInvenSlotLimit& o) : ContTestWindowBase(o), ExpandRows(o.ExpandRows) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestInvenSlotLimit>(*this);
    }

    Engine::ObjectRef ExpandRows;
    void Start() override;

private:
    // Left out of the copy constructor, so a clone of a window that has built its rows starts
    // again as not built.
    bool built_ = false;
};

}  // namespace Debug::ContTest
