/*
 * Fills a scroll grid with placeholders and lends pooled gold icons to those in view.
 * BuildGridScrollScene makes the objects and attaches the test; Start then creates the
 * placeholders and warms the pool, and Update moves placeholders between _iconsOff and _iconsOn as
 * their visibility changes. A placeholder sits in one of the two lists at a time, and its
 * IsIconSet flag is true while it is in _iconsOn. The lists hold plain pointers to objects the
 * scene owns, so a placeholder has to leave its list before it is destroyed.
 */
#include "game/debug/testers/GridScrollTest.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "game/base/Log.h"
#include "game/base/types/Valu.h"
#include "game/meta/AssetService.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/IconEnv.h"
#include "game/ui/icons/IconParts.h"
#include "platform/engine/Controls.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/UIControls.h"

namespace Debug::Testers {

namespace {

using Stopwatch = std::chrono::steady_clock;

// Whole milliseconds, cut off and not rounded: 1.9 ms is logged as 1.
long long Milliseconds(Stopwatch::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Stopwatch::now() - since).count();
}

ZR::Types::Valu::ValuPtr Gold() {
    return ZR::Types::Valu::ValuObj::CreateValuCRN(CrnType::gold, TestScene_UIGridScroll::kGoldAmount);
}

void Erase(std::vector<UI::Icons::EmptyIcon*>& list, UI::Icons::EmptyIcon* placeholder) {
    list.erase(std::remove(list.begin(), list.end(), placeholder), list.end());
}

}  // namespace

UI::Icons::IconPool* TestScene_UIGridScroll::Pool() const { return UI::Icons::IconPool::Of(*this); }

void TestScene_UIGridScroll::Start() {
    const UI::Icons::IconEnv& env = UI::Icons::IconEnv::Of(*this);
    const auto prefab = env.assets != nullptr
                            ? env.assets->LoadAssetPrefab(std::string("ui"), std::string("Icons/EmptyIcon"))
                            : std::nullopt;
    // Leaving here keeps both lists empty, so Update finds nothing to switch.
    if (!prefab || TestGridContent == nullptr) {
        ZR::Log::Warning("UIGridScroll: no Icons/EmptyIcon template or no grid content");
        return;
    }
    // 1. The placeholders, made without a parent.
    auto watch = Stopwatch::now();
    // Owns the placeholders until WakeDormant takes each one over; afterwards the grid content is
    // their parent and these slots are empty.
    std::vector<std::unique_ptr<Engine::SceneObject>> made;
    made.reserve(kIconCount);
    for (std::int32_t i = 0; i < kIconCount; ++i) made.push_back(prefab->CreateDormant());
    ZR::Log::Debug("UIGridScroll (create " + std::to_string(kIconCount) +
                   " empty icons) = " + std::to_string(Milliseconds(watch)) + "ms");
    // 2. Into the grid, laid out at once.
    watch = Stopwatch::now();
    for (auto& object : made) {
        Engine::SceneObject& placed = Meta::PrefabAsset::WakeDormant(std::move(object), *TestGridContent, false);
        if (auto* placeholder = placed.GetComponent<UI::Icons::EmptyIcon>()) _iconsOff.push_back(placeholder);
    }
    Engine::RebuildLayout(*TestGridContent);
    ZR::Log::Debug("UIGridScroll (adding " + std::to_string(kIconCount) +
                   " empty icons) = " + std::to_string(Milliseconds(watch)) + "ms");
    // 3. Gold icons made ahead in the pool: taken and given back.
    watch = Stopwatch::now();
    if (UI::Icons::IconPool* pool = Pool()) {
        const auto gold = Gold();
        std::vector<UI::Icons::Icon*> icons;
        // All icons are taken before the first is returned. Giving each back at once would let the
        // pool hand the same one out again, and far fewer than 100 would be prepared.
        for (std::int32_t i = 0; i < kPreparedGoldIcons; ++i)
            if (UI::Icons::Icon* icon = pool->Get(*gold, nullptr)) icons.push_back(icon);
        for (UI::Icons::Icon* icon : icons) UI::Icons::IconPool::Return(icon);
    }
    ZR::Log::Debug("UIGridScroll (pre create " + std::to_string(kPreparedGoldIcons) +
                   " gold icons) = " + std::to_string(Milliseconds(watch)) + "ms");
}

void TestScene_UIGridScroll::Update() {
    const auto watch = Stopwatch::now();
    UI::Icons::IconPool* pool = Pool();
    std::int32_t onCount = 0, offCount = 0;
    // Placeholders that came into view get a gold icon.
    if (pool != nullptr) {
        const auto gold = Gold();
        // Walked from the back because the loop erases: removing entry n shifts only the entries
        // after it, which have been visited already.
        for (std::size_t n = _iconsOff.size(); n-- > 0;) {
            UI::Icons::EmptyIcon* placeholder = _iconsOff[n];
            if (!placeholder->IsVisible() || placeholder->IsIconSet) continue;
            UI::Icons::Icon* icon = pool->Get(*gold, placeholder->gameObject());
            // With no icon to be had, the placeholder stays in _iconsOff and is tried again on the
            // next Update.
            if (icon == nullptr) continue;
            icon->gameObject()->SetActive(true);
            // The listener keeps this placeholder and icon by pointer. It must come off before the
            // icon returns to the pool, or a click on the reused icon would still act on the old
            // cell.
            icon->PointerClickEvent.AddListener(
                [this, placeholder, icon](Engine::PointerEventData&) { OnIconClicked(placeholder, icon); });
            placeholder->IsIconSet = true;
            _iconsOff.erase(_iconsOff.begin() + static_cast<std::ptrdiff_t>(n));
            _iconsOn.push_back(placeholder);
            ++onCount;
        }
    }
    // Placeholders that went out of view give theirs back.
    for (std::size_t n = _iconsOn.size(); n-- > 0;) {
        // Entries moved over by the loop above are at the end of this list and so are looked at
        // first; they stay as long as they are still visible.
        UI::Icons::EmptyIcon* placeholder = _iconsOn[n];
        Engine::SceneObject* holder = placeholder->gameObject();
        if (placeholder->IsVisible() || !placeholder->IsIconSet) continue;
        if (holder->childCount() > 0) {
            // The icon is looked up as the placeholder's first child, so nothing else may be put
            // in front of it there.
            if (auto* icon = holder->child(0)->GetComponent<UI::Icons::Icon>()) {
                icon->PointerClickEvent.RemoveAllListeners();
                UI::Icons::IconPool::Return(icon);
            }
        }
        // Cleared even when no icon was found, since the first loop skips a placeholder whose flag
        // is set and the cell would never be filled again.
        placeholder->IsIconSet = false;
        _iconsOn.erase(_iconsOn.begin() + static_cast<std::ptrdiff_t>(n));
        _iconsOff.push_back(placeholder);
        ++offCount;
    }
    if (onCount > 0) ZR::Log::Debug("UIGridScroll: onCount = " + std::to_string(onCount));
    if (offCount > 0) ZR::Log::Debug("UIGridScroll: offCount = " + std::to_string(offCount));
    if (onCount > 0 || offCount > 0)
        ZR::Log::Debug("UIGridScroll on/off = " + std::to_string(Milliseconds(watch)) + "ms");
}

void TestScene_UIGridScroll::OnIconClicked(UI::Icons::EmptyIcon* placeholder, UI::Icons::Icon* icon) {
    // The clicked cell leaves the grid for good (the icon goes back to the pool first).
    icon->PointerClickEvent.RemoveAllListeners();
    // Has to precede DestroyChild: the icon hangs under the placeholder and would otherwise be
    // destroyed along with it.
    UI::Icons::IconPool::Return(icon);
    // A clicked cell holds an icon, so _iconsOn is the list to clear. Were the pointer left in,
    // the next Update would read a destroyed placeholder.
    Erase(_iconsOn, placeholder);
    Engine::SceneObject* object = placeholder->gameObject();
    if (object->parent() != nullptr) object->parent()->DestroyChild(*object);
}

TestScene_UIGridScroll& BuildGridScrollScene(Engine::SceneObject& canvasRoot) {
    auto child = [](Engine::SceneObject& parent, const char* name) -> Engine::SceneObject& {
        return parent.AddChild(std::make_unique<Engine::SceneObject>(name));
    };
    Engine::SceneObject& view = child(canvasRoot, "ScrollView");
    view.AddComponent<Engine::RectTransform>().Stretch();
    view.AddComponent<Engine::Image>().color = {0.1f, 0.11f, 0.14f, 1};
    auto& scroll = view.AddComponent<Engine::ScrollRect>();
    Engine::SceneObject& viewport = child(view, "Viewport");
    viewport.AddComponent<Engine::RectTransform>().Stretch();
    viewport.AddComponent<Engine::RectMask2D>();
    Engine::SceneObject& content = child(viewport, "Content");
    auto& rt = content.AddComponent<Engine::RectTransform>();
    // The grid hangs from the top of the viewport, centred, as high as its rows.
    rt.anchorMin = {0.5f, 1};
    rt.anchorMax = {0.5f, 1};
    rt.pivot = {0.5f, 1};
    // Ten columns of 100 with nine gaps of 10 take 1090, which fits the width of 1100. The height
    // of 0 is only a start: the size fitter below sets it from the rows, and 1,000 cells make 100
    // rows, 100 * 100 + 99 * 10 = 10990 high.
    rt.sizeDelta = {1100, 0};
    auto& grid = content.AddComponent<Engine::GridLayoutGroup>();
    grid.cellSize = {100, 100};
    grid.spacing = {10, 10};
    grid.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 10;
    grid.childAlignment = Engine::TextAnchor::UpperCenter;
    content.AddComponent<Engine::ContentSizeFitter>().verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = {"Viewport/Content", true};
    scroll.viewport = {"Viewport", true};
    scroll.horizontal = false;
    auto& test = canvasRoot.AddComponent<TestScene_UIGridScroll>();
    // Must be set before Start runs, which otherwise logs a warning and builds no grid.
    test.TestGridContent = &content;
    return test;
}

}  // namespace Debug::Testers
