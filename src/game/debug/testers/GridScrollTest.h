#pragma once
// The grid-scroll test scene ("TestScene_UIGridScroll", test tools only): a scrolling grid of
// 1,000 placeholder icons whose placeholders on screen each hold a gold icon from the icon pool,
// handed back when they scroll out of view; a clicked icon takes its cell out of the grid for
// good. It logs how long making, adding and switching the icons takes. Its template and icons
// come from the icons' services of the set it is made under (the interface's).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace UI::Icons {
class EmptyIcon;
class Icon;
class IconPool;
}  // namespace UI::Icons

namespace Debug::Testers {

class TestScene_UIGridScroll : public Engine::Behaviour {
public:
    static constexpr std::int32_t kIconCount = 1000;
    static constexpr std::int32_t kPreparedGoldIcons = 100;
    static constexpr std::int64_t kGoldAmount = 123456;

    // The grid's content: the placeholders' parent.
    Engine::SceneObject* TestGridContent = nullptr;
    std::int32_t SlotCount = 0;  // not used

    TestScene_UIGridScroll() = default;
    TestScene_UIGridScroll(const TestScene_UIGridScroll& o)
        : Engine::Behaviour(o), TestGridContent(o.TestGridContent), SlotCount(o.SlotCount) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<TestScene_UIGridScroll>(*this);
    }

    void Start() override;
    void Update() override;

    const std::vector<UI::Icons::EmptyIcon*>& iconsOff() const { return _iconsOff; }
    const std::vector<UI::Icons::EmptyIcon*>& iconsOn() const { return _iconsOn; }

private:
    UI::Icons::IconPool* Pool() const;
    void OnIconClicked(UI::Icons::EmptyIcon* placeholder, UI::Icons::Icon* icon);

    std::vector<UI::Icons::EmptyIcon*> _iconsOff, _iconsOn;
};

// The scene's objects under its canvas root: a full-screen scroll view (a masked viewport over a
// ten-column grid that grows with its cells) and the test on the root.
TestScene_UIGridScroll& BuildGridScrollScene(Engine::SceneObject& canvasRoot);

}  // namespace Debug::Testers
