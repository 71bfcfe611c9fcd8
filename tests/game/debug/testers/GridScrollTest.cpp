// The grid-scroll test scene over the interface's icons: its 1,000 placeholders laid out in the
// grid, a gold icon from the pool in each one on screen, given back when it scrolls out of view
// and taken again when it scrolls back; a clicked icon takes its cell out of the grid.
#include "game/ui/UITestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/base/Log.h"
#include "game/debug/testers/GridScrollTest.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/IconParts.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Services.h"
#include "platform/engine/UIControls.h"

namespace DebugGridScrollTest {
namespace {

using Debug::Testers::TestScene_UIGridScroll;

class GridScroll : public UITest::HubFixture {
protected:
    Engine::SceneObject* root = nullptr;
    TestScene_UIGridScroll* test = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        HubFixture::SetUp();
        ZR::Log::BindDebug([this](std::string_view m) { log.emplace_back(m); });
        root = &scene.Add(std::make_unique<Engine::SceneObject>("TestScene_UIGridScroll"));
        root->AddComponent<Engine::RectTransform>().Stretch();
        root->AddComponent<Engine::Canvas>().sortingOrder = 100;  // over the hub, as the scene's own
        root->AddComponent<Engine::CanvasScaler>();
        root->SetServices(&ui->Services());
        ui->SetSceneRoots({root});  // the scene takes input as the client's scenes do
        test = &Debug::Testers::BuildGridScrollScene(*root);
        // The placeholders tell whether they are on screen from their first frame on; the
        // test, above them, acts on that in the next.
        Steps(3);
    }
    void TearDown() override {
        ZR::Log::BindDebug({});
        HubFixture::TearDown();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            Engine::FitCanvasToScreen(*root, screenSize);
            Frame();
        }
    }
    Engine::SceneObject& Content() { return *test->TestGridContent; }
    void ScrollTo(float y) {
        root->Find("ScrollView")->GetComponent<Engine::ScrollRect>()->SetContentAnchoredPosition({0, y});
        Steps(2);
    }
    static UI::Icons::Icon* IconOf(const UI::Icons::EmptyIcon* placeholder) {
        const Engine::SceneObject* o = placeholder->gameObject();
        return o->childCount() > 0 ? o->child(0)->GetComponent<UI::Icons::Icon>() : nullptr;
    }
    bool Logged(const std::string& start) {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }
};

TEST_F(GridScroll, IconsFollowThePlaceholdersOnScreenAndAClickedCellLeavesTheGrid) {
    ASSERT_EQ(Content().childCount(), 1000u);
    EXPECT_TRUE(Logged("UIGridScroll (create 1000 empty icons) = "));
    EXPECT_TRUE(Logged("UIGridScroll (adding 1000 empty icons) = "));
    EXPECT_TRUE(Logged("UIGridScroll (pre create 100 gold icons) = "));
    // The rows on the 720-pixel screen (110 a row, ten a row) hold a gold icon each, the rest none.
    const std::size_t shown = test->iconsOn().size();
    EXPECT_GE(shown, 60u);
    EXPECT_LE(shown, 80u);
    EXPECT_EQ(shown + test->iconsOff().size(), 1000u);
    UI::Icons::EmptyIcon* first = Content().child(0)->GetComponent<UI::Icons::EmptyIcon>();
    ASSERT_TRUE(first->IsIconSet);
    ASSERT_NE(IconOf(first), nullptr);
    EXPECT_EQ(IconOf(first)->GetIconType(), "CurrencyIcon");
    for (const UI::Icons::EmptyIcon* p : test->iconsOff()) EXPECT_EQ(IconOf(p), nullptr);
    EXPECT_TRUE(Logged("UIGridScroll: onCount = " + std::to_string(shown)));

    // Scrolled far down the first cells give their icons back; scrolled back they get one again.
    ScrollTo(5000);
    EXPECT_FALSE(first->IsIconSet);
    EXPECT_EQ(IconOf(first), nullptr) << "back in the pool";
    EXPECT_TRUE(Logged("UIGridScroll: offCount = "));
    EXPECT_GE(test->iconsOn().size(), 60u);
    ScrollTo(0);
    EXPECT_TRUE(first->IsIconSet);
    ASSERT_NE(IconOf(first), nullptr);

    // A click on an icon takes its cell out for good.
    ASSERT_TRUE(Click(*IconOf(first)->gameObject()));
    Steps(1);
    EXPECT_EQ(Content().childCount(), 999u);
    EXPECT_EQ(test->iconsOn().size() + test->iconsOff().size(), 999u);
}

}  // namespace
}  // namespace DebugGridScrollTest
