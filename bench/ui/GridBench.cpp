// One frame of a scrolling icon grid (5 columns of 100 x 100 slots in a 500 x 600 viewport):
// the content moves by 37 pixels and the grid refills in its late step. The cost must not grow
// with the number of entries: only the visible rows are built.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/base/Log.h"
#include "game/ui/grids/IconGrid.h"
#include "game/ui/grids/IconGridSlots.h"
#include "platform/engine/UIControls.h"

namespace {

// Supplies the grid with plain icons and recycles them, so a scrolling frame rarely has to build
// objects. An icon is either under the parent it was asked for, or inactive under stock and listed
// in spare. The object tree owns it in both places; spare holds bare pointers.
class BenchGrid : public UI::IconGrids::IconGrid {
public:
    std::int32_t count = 0;
    // Returned icons wait under this object, as in the icon pool.
    Engine::SceneObject* stock = nullptr;
    std::vector<Engine::SceneObject*> spare;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BenchGrid>(*this); }
    // A spare icon comes back inactive, as ReturnIcon left it, which is also how a new one starts,
    // so the caller sees the same state on both paths.
    Engine::SceneObject* CreateIcon(std::int32_t, Engine::SceneObject& parent) override {
        if (!spare.empty()) {
            Engine::SceneObject* icon = spare.back();
            spare.pop_back();
            icon->SetParent(parent, false);
            return icon;
        }
        auto& icon = parent.AddChild(std::make_unique<Engine::SceneObject>("Icon"));
        icon.AddComponent<Engine::RectTransform>().Stretch();
        icon.AddComponent<Engine::Image>();
        icon.SetActive(false);
        return &icon;
    }
    // stock has to be set before the first icon comes back, since it is dereferenced here.
    void ReturnIcon(Engine::SceneObject& icon) override {
        icon.SetActive(false);
        icon.SetParent(*stock, false);
        spare.push_back(&icon);
    }
    void UpdateIcon(std::int32_t) override {}
    bool IsValidIcon(std::int32_t index) override { return GetIconObject(index) != nullptr; }
    std::int32_t GetTotalIconCount() const override { return count; }
};

void BM_ScrollingGridFrame(benchmark::State& state) {
    ZR::Log::BindDebug([](std::string_view) {});
    auto canvas = std::make_unique<Engine::SceneObject>("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::RectTransform>();
    Engine::FitCanvasToScreen(*canvas, {1280, 720});
    auto& viewport = canvas->AddChild(std::make_unique<Engine::SceneObject>("Viewport"));
    viewport.AddComponent<Engine::RectTransform>().sizeDelta = {500, 600};
    auto& content = viewport.AddChild(std::make_unique<Engine::SceneObject>("Content"));
    content.AddComponent<Engine::RectTransform>();
    auto& grid = content.AddComponent<BenchGrid>();
    grid.Viewport = {"..", true};
    grid.IconSlotSize = {100, 100};
    auto& poolObj = canvas->AddChild(std::make_unique<Engine::SceneObject>("SlotPool"));
    auto& pool = poolObj.AddComponent<UI::IconGrids::GridIconSlotPool>();
    auto slot = std::make_unique<Engine::SceneObject>("IconSlot");
    slot->AddComponent<Engine::RectTransform>().sizeDelta = {100, 100};
    pool.SetTemplate(std::move(slot));
    grid.IconSlotPool = &pool;
    auto& stock = canvas->AddChild(std::make_unique<Engine::SceneObject>("IconStock"));
    stock.SetActive(false);
    grid.stock = &stock;
    grid.count = static_cast<std::int32_t>(state.range(0));
    grid.UpdateContentSize();
    grid.UpdateContent();

    auto* rt = grid.RectTransform();
    // Read after UpdateContentSize, which sets the height. 100 entries in 5 columns make 20 rows,
    // so without gaps the height is 2000 and travel 1400: y reaches 1369 after 37 frames, and the
    // next step, 1406, goes back to 0.
    const float travel = rt->size().y - 600;
    float y = 0;
    std::size_t builtMax = 0;
    for (auto _ : state) {
        y += 37;
        if (y > travel) y = 0;
        rt->anchoredPosition.y = y;
        grid.LateUpdate();
        builtMax = std::max(builtMax, grid.GetIconSlots().size());
    }
    // A 600 pixel viewport can show parts of at most 7 rows of 100, which is 35 slots, for 100
    // entries and for 10000 alike. A maximum that follows the entry count means rows far outside
    // the view are being built.
    state.counters["built_slots_max"] = static_cast<double>(builtMax);
    state.counters["slots_made"] = static_cast<double>(pool.CreatedCount());
    grid.CleanUp();
}
BENCHMARK(BM_ScrollingGridFrame)->Arg(100)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
