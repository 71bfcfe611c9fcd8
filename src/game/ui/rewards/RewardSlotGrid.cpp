/*
 * Turns a list of valuables into a row of slot objects, each filled with texts and, where
 * possible, a pooled icon. Init clears the previous content, clones or builds one slot per entry,
 * fills its texts and then places the icon. The grid keeps a raw pointer with a weak handle for
 * each slot and icon, because either can be destroyed elsewhere in the scene. Borrowed icons must
 * go back to the pool before their slots are destroyed, which fixes the order in CleanUp.
 */
#include "game/ui/rewards/RewardSlotGrid.h"

#include <algorithm>
#include <exception>

#include "game/base/EnumNames.h"
#include "game/base/Log.h"
#include "game/base/text/ZRInteger.h"
#include "game/base/types/Valu.h"
#include "game/ui/icons/Icon.h"
#include "platform/engine/UIControls.h"

namespace UI::Rewards {

namespace {

// One filler is shared by all grids of the process; while it is empty, Init uses DefaultFill, so
// setting an empty function restores the default.
std::function<void(Engine::SceneObject&, const ZR::Types::Valu::ValuObj&)>& Filler() {
    static std::function<void(Engine::SceneObject&, const ZR::Types::Valu::ValuObj&)> filler;
    return filler;
}

void DefaultFill(Engine::SceneObject& slot, const ZR::Types::Valu::ValuObj& valu) {
    // Slot templates may lack either child or its Text component; the missing part is skipped and
    // the other is still written.
    if (Engine::SceneObject* count = slot.Find("Count"))
        if (auto* text = count->GetComponent<Engine::Text>())
            text->text = valu.IsIconNumberHidden() ? std::string() : Utilities::ZRInteger::FormattedStr(valu.GetCount());
    if (Engine::SceneObject* name = slot.Find("Name"))
        if (auto* text = name->GetComponent<Engine::Text>()) {
            // Hero experience has no type of its own: its category names it.
            const std::string type = valu.GetTypeNameInCategory();
            text->text = type.empty() ? valu.category : type;
        }
}

// A valuable of a category this client does not know has no count or type to show: its slot
// shows the category alone (its icon is an empty one).
void FillUnknown(Engine::SceneObject& slot, const ZR::Types::Valu::ValuObj& valu) {
    if (Engine::SceneObject* count = slot.Find("Count"))
        if (auto* text = count->GetComponent<Engine::Text>()) text->text.clear();
    if (Engine::SceneObject* name = slot.Find("Name"))
        if (auto* text = name->GetComponent<Engine::Text>()) text->text = valu.category;
}

}  // namespace

void RewardSlotGrid::SetSlotFiller(std::function<void(Engine::SceneObject&, const ZR::Types::Valu::ValuObj&)> filler) {
    Filler() = std::move(filler);
}

RewardSlotGrid::~RewardSlotGrid() { ReturnIcons(); }

void RewardSlotGrid::PlaceIcon(Engine::SceneObject& slot, const ZR::Types::Valu::ValuObj& valu) {
    Engine::SceneObject* panel = slot.Find("Icon");
    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    if (panel == nullptr || pool == nullptr) return;
    Icons::Icon* icon = nullptr;
    try {
        icon = pool->Get(valu, nullptr);
    } catch (const std::exception& e) {
        // A valuable without an icon type keeps its name and count only.
        ZR::Log::Warning(std::string("reward slot: no icon (") + e.what() + ")");
        return;
    }
    if (icon == nullptr) return;
    icon->SetTouchPanelActive(false);
    Engine::SceneObject& object = *icon->gameObject();
    object.SetParent(*panel, false);
    // The icon keeps its own size, scaled down to the slot's icon panel.
    auto* own = object.GetComponent<Engine::RectTransform>();
    const auto* room = panel->GetComponent<Engine::RectTransform>();
    if (own != nullptr && room != nullptr && own->width() > 0 && own->height() > 0) {
        // The tighter side decides, and the cap of 1 prevents enlarging: a 200x100 icon in a
        // 100x80 panel gets min(0.5, 0.8) = 0.5, while a 50x50 icon there stays at 1.
        const float scale = std::min(1.0f, std::min(room->width() / own->width(), room->height() / own->height()));
        own->localScale = {scale, scale};
        own->anchoredPosition = {0, 0};
        object.SetLocalPosition({0, 0, 0});
    }
    object.SetActive(true);
    // Recorded only once the icon sits in the slot, so ReturnIcons hands back exactly the icons
    // this grid placed.
    icons_.push_back({icon, object.Weak()});
    // The icon shows the count itself.
    if (Engine::SceneObject* count = slot.Find("Count")) count->SetActive(false);
}

void RewardSlotGrid::ReturnIcons() {
    for (auto& [icon, alive] : icons_) Icons::IconPool::Return(icon, alive);
    icons_.clear();
}

void RewardSlotGrid::Init(const std::vector<std::shared_ptr<ZR::Types::Valu::ValuObj>>& valus) {
    CleanUp();
    Engine::SceneObject* self = gameObject();
    if (!self) return;
    Engine::SceneObject* content = Content.Resolve(*self);
    if (!content) content = self;
    Engine::SceneObject* slotTemplate = SlotTemplate.Resolve(*self);
    for (std::size_t i = 0; i < valus.size(); ++i) {
        std::unique_ptr<Engine::SceneObject> made;
        if (slotTemplate) {
            made = slotTemplate->Clone();
        } else {
            made = std::make_unique<Engine::SceneObject>();
            made->AddComponent<Engine::RectTransform>();
        }
        made->SetName("Slot" + std::to_string(i));
        made->SetActive(true);
        Engine::SceneObject& slot = content->AddChild(std::move(made), false);
        slot.AwakeAll();
        if (valus[i]) {
            // An unknown category is sorted out first, so neither a custom filler nor DefaultFill
            // has to handle one.
            if (!ZR::TryParseEnum<ZR::Types::Valu::Category>(valus[i]->category)) FillUnknown(slot, *valus[i]);
            else if (Filler()) Filler()(slot, *valus[i]);
            else DefaultFill(slot, *valus[i]);
            // Runs after the fill because it may hide the "Count" object; when no icon is found,
            // the count written above stays visible.
            PlaceIcon(slot, *valus[i]);
        }
        // A null valuable still gets its blank slot, so right after Init slot i belongs to
        // valus[i].
        slots_.push_back({&slot, slot.Weak()});
    }
}

std::vector<Engine::SceneObject*> RewardSlotGrid::Slots() const {
    std::vector<Engine::SceneObject*> out;
    // Destroyed slots are left out, so later positions in the result can shift against the
    // valuables given to Init.
    for (const auto& [slot, alive] : slots_)
        if (!alive.expired()) out.push_back(slot);
    return out;
}

void RewardSlotGrid::CleanUp() {
    // The icons are children of the slots; destroying the slots first would destroy the pooled
    // icons with them.
    ReturnIcons();
    for (auto& [slot, alive] : slots_) {
        if (alive.expired()) continue;
        if (Engine::SceneObject* parent = slot->parent()) parent->DestroyChild(*slot);
    }
    slots_.clear();
}

}  // namespace UI::Rewards
