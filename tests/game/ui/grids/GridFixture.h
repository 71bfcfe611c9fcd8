#pragma once
// A scroll view on a 1280 x 720 canvas with a grid as its content and a slot pool of 100 x 100
// slots, for the grid tests: free-standing for the layout rules, or over the interface hub's
// screens (a canvas of its own under the hub's root) where the rig's presses and drags reach it.
#include <memory>
#include <string>
#include <vector>

#include "game/ui/grids/IconGrid.h"
#include "game/ui/grids/IconGridSlots.h"
#include "platform/engine/Controls.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace GridTest {

constexpr Engine::Vector2 kScreen{1280, 720};

// Which entry an icon was made for.
struct IconTag : Engine::ComponentOf<IconTag> {
    int value = 0;
};

// A grid of integers: an icon shows its entry's value; a changed value is a stale icon.
class NumberGrid : public UI::IconGrids::IconGrid {
public:
    std::vector<int> values;
    std::vector<int> updates;
    std::int32_t created = 0;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NumberGrid>(*this); }
    Engine::SceneObject* CreateIcon(std::int32_t index, Engine::SceneObject& parent) override {
        ++created;
        auto& icon = parent.AddChild(std::make_unique<Engine::SceneObject>("Icon" + std::to_string(index)));
        auto& r = icon.AddComponent<Engine::RectTransform>();
        r.Stretch();
        icon.AddComponent<Engine::Image>();
        icon.AddComponent<IconTag>().value = values.at(static_cast<std::size_t>(index));
        icon.SetActive(false);
        return &icon;
    }
    void UpdateIcon(std::int32_t index) override { updates.push_back(index); }
    bool IsValidIcon(std::int32_t index) override {
        auto* icon = GetIconObject(index);
        return icon && icon->GetComponent<IconTag>()->value == values.at(static_cast<std::size_t>(index));
    }
    std::int32_t GetTotalIconCount() const override { return static_cast<std::int32_t>(values.size()); }
    int ValueAt(std::int32_t index) const {
        auto* icon = GetIconObject(index);
        return icon ? icon->GetComponent<IconTag>()->value : -1;
    }
    std::vector<std::int32_t> BuiltIndexes() const {
        std::vector<std::int32_t> out;
        for (const auto& [index, slot] : GetIconSlots()) out.push_back(index);
        return out;
    }
    // The entry indexes of the slots in sibling order.
    std::vector<int> SiblingOrder() const {
        std::vector<int> out;
        for (const auto& child : gameObject()->children())
            if (child->activeSelf())
                if (auto* tag = child->GetComponentInChildren<IconTag>(true)) out.push_back(tag->value);
        return out;
    }
};

// A canvas of a test's own: free-standing, or the last of the hub's canvases when it is put
// under the hub's root (so that it lies over the hub's screens). Gone with its owner.
struct TestCanvas {
    explicit TestCanvas(Engine::SceneObject* hubRoot) : hubRoot_(hubRoot) {
        auto made = std::make_unique<Engine::SceneObject>("Canvas");
        made->AddComponent<Engine::Canvas>().sortingOrder = 900;
        made->AddComponent<Engine::RectTransform>();
        Engine::FitCanvasToScreen(*made, kScreen);
        if (hubRoot_) object = &hubRoot_->AddChild(std::move(made));
        else {
            own_ = std::move(made);
            object = own_.get();
        }
    }
    ~TestCanvas() {
        if (hubRoot_ && object) hubRoot_->DestroyChild(*object);
    }
    TestCanvas(const TestCanvas&) = delete;
    TestCanvas& operator=(const TestCanvas&) = delete;
    Engine::SceneObject* object = nullptr;

private:
    Engine::SceneObject* hubRoot_ = nullptr;
    std::unique_ptr<Engine::SceneObject> own_;
};

// Canvas / ScrollView (viewport, with a ScrollRect) / Content (the grid); the pool beside it.
// Under the hub's root when one is given.
template <class Grid = NumberGrid>
struct GridScene {
    TestCanvas canvasHolder;
    Engine::SceneObject* canvas = canvasHolder.object;
    Engine::SceneObject* viewport = nullptr;
    Engine::SceneObject* content = nullptr;
    Engine::ScrollRect* scroll = nullptr;
    Grid* grid = nullptr;
    UI::IconGrids::GridIconSlotPool* pool = nullptr;

    explicit GridScene(Engine::Vector2 viewSize = {300, 250}, Engine::Vector2 slotSize = {100, 100}, Engine::SceneObject* hubRoot = nullptr)
        : canvasHolder(hubRoot) {
        viewport = &canvas->AddChild(std::make_unique<Engine::SceneObject>("ScrollView"));
        auto& vr = viewport->AddComponent<Engine::RectTransform>();
        vr.sizeDelta = viewSize;
        vr.pivot = {0.5f, 1.0f};
        vr.anchoredPosition = {0, viewSize.y / 2};
        viewport->AddComponent<Engine::Image>();
        viewport->AddComponent<Engine::RectMask2D>();
        content = &viewport->AddChild(std::make_unique<Engine::SceneObject>("Content"));
        content->AddComponent<Engine::RectTransform>();
        grid = &content->AddComponent<Grid>();
        grid->Viewport = {"..", true};
        grid->IconSlotSize = slotSize;
        scroll = &viewport->AddComponent<Engine::ScrollRect>();
        scroll->content = {"Content", true};
        scroll->horizontal = false;
        scroll->movementType = Engine::ScrollRect::MovementType::Unrestricted;
        auto& poolObj = canvas->AddChild(std::make_unique<Engine::SceneObject>("SlotPool"));
        pool = &poolObj.AddComponent<UI::IconGrids::GridIconSlotPool>();
        auto slot = std::make_unique<Engine::SceneObject>("IconSlot");
        slot->AddComponent<Engine::RectTransform>().sizeDelta = slotSize;
        pool->SetTemplate(std::move(slot));
        poolObj.SetActive(false);
        grid->IconSlotPool = pool;
    }
    ~GridScene() {
        if (grid) grid->CleanUp();
    }
    void Fill(std::vector<int> values) {
        grid->values = std::move(values);
        grid->UpdateContentSize();
        grid->UpdateContent();
    }
    // The frame's late step of the grid.
    void Frame() { grid->LateUpdate(); }
};

inline std::vector<int> Range(int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(i);
    return v;
}

}  // namespace GridTest
