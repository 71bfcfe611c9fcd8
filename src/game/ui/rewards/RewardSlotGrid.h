#pragma once
// The grid the reward popup lays its icons out in: one slot per valuable, made from the grid's
// slot template (an inactive child) under its content, in order. A slot shows the valuable's
// icon, its name and its count and carries the animator whose "Play" trigger starts the
// obtain animation. Icons come from the icon source when one is bound.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/framework/RewardPorts.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace UI::Icons {
class Icon;
}

namespace UI::Rewards {

class RewardSlotGrid final : public Engine::Behaviour, public IValuSlotGrid {
public:
    RewardSlotGrid() = default;
    RewardSlotGrid(const RewardSlotGrid& o) : Engine::Behaviour(o), SlotTemplate(o.SlotTemplate), Content(o.Content) {}
    ~RewardSlotGrid() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RewardSlotGrid>(*this); }

    // The slot made per valuable (an inactive child) and the parent of the slots (none: the
    // grid's own object).
    Engine::ObjectRef SlotTemplate;
    Engine::ObjectRef Content;

    void Init(const std::vector<std::shared_ptr<ZR::Types::Valu::ValuObj>>& valus) override;
    std::vector<Engine::SceneObject*> Slots() const override;
    void CleanUp() override;

    // Fills a slot's icon for a valuable; the default writes the count into the slot's
    // "Count" text.
    static void SetSlotFiller(std::function<void(Engine::SceneObject& slot, const ZR::Types::Valu::ValuObj& valu)> filler);

private:
    // The valuable's icon from the icon pool in the slot's "Icon" panel (none: the slot shows
    // its name and count only); the icons go back to the pool at the clean-up.
    void PlaceIcon(Engine::SceneObject& slot, const ZR::Types::Valu::ValuObj& valu);
    void ReturnIcons();

    std::vector<std::pair<Engine::SceneObject*, std::weak_ptr<Engine::SceneObject>>> slots_;
    std::vector<std::pair<Icons::Icon*, std::weak_ptr<Engine::SceneObject>>> icons_;
};

}  // namespace UI::Rewards
