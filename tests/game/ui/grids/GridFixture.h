#pragma once
// A scroll view on a 1280 x 720 canvas with a grid as its content, a slot pool of 100 x 100
// slots and a pointer driving the event system, for the grid tests.
#include <memory>
#include <string>
#include <vector>

#include "game/ui/grids/IconGrid.h"
#include "game/ui/grids/IconGridSlots.h"
#include "platform/engine/Controls.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace GridTest {

constexpr Engine::Vector2 kScreen{1280, 720};

struct Pointer {
    Engine::EventSystem events;
    Engine::InputState input;
    explicit Pointer(Engine::SceneObject& root) { events.roots = {&root}; }
    void Frame(float x, float y, bool down, bool up) {
        input.mousePosition = {x, y, 0};
        input.mouseButtonDown = down;
        input.mouseButtonUp = up;
        input.mouseButtonHeld = !up && (down || input.mouseButtonHeld);
        events.Process(input);
        input.EndFrame();
    }
    void Click(float x, float y) {
        Frame(x, y, true, false);
        Frame(x, y, false, true);
    }
    void Drag(float x0, float y0, float x1, float y1, int steps = 4) {
        Frame(x0, y0, true, false);
        for (int i = 1; i <= steps; ++i) Frame(x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(steps),
                                              y0 + (y1 - y0) * static_cast<float>(i) / static_cast<float>(steps), false, false);
        Frame(x1, y1, false, true);
    }
};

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

// Canvas / ScrollView (viewport, with a ScrollRect) / Content (the grid); the pool beside it.
template <class Grid = NumberGrid>
struct GridScene {
    std::unique_ptr<Engine::SceneObject> canvas;
    Engine::SceneObject* viewport = nullptr;
    Engine::SceneObject* content = nullptr;
    Engine::ScrollRect* scroll = nullptr;
    Grid* grid = nullptr;
    UI::IconGrids::GridIconSlotPool* pool = nullptr;

    explicit GridScene(Engine::Vector2 viewSize = {300, 250}, Engine::Vector2 slotSize = {100, 100}) {
        canvas = std::make_unique<Engine::SceneObject>("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::RectTransform>();
        Engine::FitCanvasToScreen(*canvas, kScreen);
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
