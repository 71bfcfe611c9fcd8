/*
 * Builds a grid layout, a button, a toggle, a polygon drawer and a gacha panel by hand on the
 * fixture's canvas and checks what each does to its children, its size or its drawing. The tests
 * fill in a widget's public fields, then wake the tree or run frames, and read the scene back; the
 * polygon answers its setters without a frame. Children are referred to by name, so object names
 * and the paths in the fields must match.
 */
#include "game/ui/controls/SmallWidgets.h"

#include <gtest/gtest.h>

#include "FrameFixture.h"

namespace {

class SmallWidgets : public FrameTest::FrameFixture {};

TEST_F(SmallWidgets, GridLayoutSizesItsGridByModeAndPlacesActiveCellsRowByRow) {
    struct Case {
        const char* name;
        UI::GridLayout::MODE mode;
        Engine::Vector2 gridSize;
        float width;
        int active, columns, rows;
    };
    // In flexible mode the width decides the columns: 350 / 100 gives 3, while 50 / 100 gives 0
    // and is raised to 1. Rows round up, so 7 cells in 3 columns need 3 rows. The fixed modes pay
    // no heed to the 999 width: 7 cells take 2 rows at 4 columns, and 4 columns at 2 rows.
    const std::vector<Case> cases = {
        {"flexible 350/100/7", UI::GridLayout::MODE::Flexible, {}, 350, 7, 3, 3},
        {"flexible exact fit", UI::GridLayout::MODE::Flexible, {}, 300, 6, 3, 2},
        {"flexible narrower than a cell", UI::GridLayout::MODE::Flexible, {}, 50, 2, 1, 2},
        {"flexible empty", UI::GridLayout::MODE::Flexible, {}, 350, 0, 3, 0},
        {"fixed columns", UI::GridLayout::MODE::FixedColumnIndex, {4, 0}, 999, 7, 4, 2},
        {"fixed rows", UI::GridLayout::MODE::FixedRowIndex, {0, 2}, 999, 7, 4, 2},
    };
    for (const Case& c : cases) {
        Engine::SceneObject& grid = Rect(*canvas, "Grid", {}, {c.width, 400}, false);
        // One cell more than the active count, since child 0 is switched off below; the empty case
        // still has a child, but none that counts.
        for (int i = 0; i < c.active + 1; ++i) Rect(grid, "Cell" + std::to_string(i), {}, {100, 100}, false);
        grid.child(0)->SetActive(false);  // inactive elements keep their places
        grid.child(0)->SetLocalPosition({7, 7, 0});
        auto& layout = grid.AddComponent<UI::GridLayout>();
        layout.Mode = c.mode;
        layout.GridSize = c.gridSize;
        layout.CellSize = {100, 100};
        layout.Pivot = {0, 1};
        Frame();
        EXPECT_EQ(layout.Columns(), c.columns) << c.name;
        EXPECT_EQ(layout.Rows(), c.rows) << c.name;
        EXPECT_EQ(grid.child(0)->localPosition(), (Engine::Vector3{7, 7, 0})) << c.name;
        // Only the first two cases get here. With 3 rows the grid is 300 high, so the first active
        // cell sits at y 300 - 50 = 250 and the fourth at 150; with 2 rows they sit at 150 and 50.
        if (c.active >= 4 && c.columns == 3) {
            // The fourth active cell opens the second row; pivot top left puts the grid below and right of it.
            EXPECT_EQ(grid.child(1)->localPosition(), (Engine::Vector3{50, static_cast<float>(c.rows) * 100 - 50, 0})) << c.name;
            EXPECT_EQ(grid.child(4)->localPosition(), (Engine::Vector3{50, static_cast<float>(c.rows) * 100 - 150, 0})) << c.name;
        }
        EXPECT_EQ(grid.GetComponent<Engine::RectTransform>()->sizeDelta,
                  (Engine::Vector2{static_cast<float>(c.columns) * 100, static_cast<float>(c.rows) * 100}))
            << c.name;
        canvas->DestroyChild(grid);
    }
}

TEST_F(SmallWidgets, GridLayoutRunsOnlyWhenItsRectChangesSize) {
    Engine::SceneObject& grid = Rect(*canvas, "Grid", {}, {350, 400}, false);
    for (int i = 0; i < 4; ++i) Rect(grid, "Cell" + std::to_string(i), {}, {100, 100}, false);
    auto& layout = grid.AddComponent<UI::GridLayout>();
    layout.Spacing = {60, 0};  // a grid that chases its own width would grow every frame
    Frame();
    const Engine::Vector3 second = grid.child(1)->localPosition();
    const Engine::Vector2 size = grid.GetComponent<Engine::RectTransform>()->sizeDelta;
    // The 350 width gives 3 columns from the cell size alone; with the gaps counted only 2 would
    // fit. The layout then writes 420 as its own width. Run again from 420 it would find 4 columns
    // and write 580, so an unchanged size after the next frame shows that its own write starts no
    // new layout.
    EXPECT_EQ(size, (Engine::Vector2{3 * 100 + 2 * 60, 200}));
    Frame();
    EXPECT_EQ(grid.GetComponent<Engine::RectTransform>()->sizeDelta, size);

    // Removal takes the element off the layout's list but leaves the object in the grid, so the
    // child indices below stay valid.
    EXPECT_TRUE(layout.RemoveLayoutElement(*grid.child(0)));
    EXPECT_FALSE(layout.RemoveLayoutElement(*grid.child(0)));
    Frame();
    EXPECT_EQ(grid.child(1)->localPosition(), second) << "the others stay until the next layout";
    grid.GetComponent<Engine::RectTransform>()->sizeDelta = {1000, 400};
    Frame();
    EXPECT_NE(grid.child(1)->localPosition(), second);
}

TEST_F(SmallWidgets, AButtonExSinksWhilePressedAndOverItAndNotWhenNotInteractable) {
    Engine::SceneObject& o = Rect(*canvas, "Btn", {}, {160, 60});
    auto& button = o.AddComponent<Engine::Button>();
    Engine::SceneObject& content = Rect(o, "Content", {}, {160, 60}, false);
    // The rest height is not zero, so a return to the start position can be told from a reset to
    // zero.
    content.SetLocalPosition({0, 5, 0});
    auto& ex = o.AddComponent<UI::ButtonEx>();
    ex.Content = {"Content", true};
    ex.Depth = 4;
    o.AwakeAll();
    Frame();

    std::vector<float> ys;
    Press(CentreOf(o));
    ys.push_back(content.localPosition().y);
    MoveTo({10, 10});
    ys.push_back(content.localPosition().y);
    MoveTo(CentreOf(o));
    ys.push_back(content.localPosition().y);
    Release();
    ys.push_back(content.localPosition().y);
    // Rest height 5 less Depth 4 is 1. Leaving with the mouse held brings 5 back, and returning
    // sinks the content again without a new press.
    EXPECT_EQ(ys, (std::vector<float>{1, 5, 1, 5}));

    button.interactable = false;
    Press(CentreOf(o));
    EXPECT_EQ(content.localPosition().y, 5);
    Release();
}

TEST_F(SmallWidgets, AToggleExShowsTheOffImageWhileOnAndReportsItsToken) {
    Engine::SceneObject& o = Rect(*canvas, "ToggleEx", {}, {160, 60});
    auto& toggle = o.AddComponent<Engine::Toggle>();
    Rect(o, "On", {}, {10, 10}, false);
    Rect(o, "Off", {}, {10, 10}, false);
    Engine::SceneObject& content = Rect(o, "Content", {}, {160, 60}, false);
    auto& ex = o.AddComponent<UI::ToggleEx>();
    ex.Toggle = {"", true};
    ex.OnImage = {"On", true};
    ex.OffImage = {"Off", true};
    ex.Content = {"Content", true};
    ex.ToggleDepth = 6;
    ex.UserToken = std::make_shared<int>(42);
    std::vector<std::pair<int, bool>> reported;
    // The token arrives untyped, so the cast must name the type that was stored in UserToken.
    ex.OnValueChanged.AddListener([&](const std::shared_ptr<void>& token, bool v) {
        reported.emplace_back(token ? *static_cast<int*>(token.get()) : 0, v);
    });
    // Waking alone applies the toggle's state: Off was created active and is hidden before any
    // frame runs.
    o.AwakeAll();
    EXPECT_TRUE(o.Find("On")->activeSelf());
    EXPECT_FALSE(o.Find("Off")->activeSelf());

    Frame();
    Click(o);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_FALSE(o.Find("On")->activeSelf());
    EXPECT_TRUE(o.Find("Off")->activeSelf());
    EXPECT_EQ(content.localPosition().y, -6);
    EXPECT_EQ(reported.back(), (std::pair<int, bool>{42, true}));
}

TEST_F(SmallWidgets, PolygonsRedrawOnEveryVertexChangeAndTheGachaPanelStartsOnTheCrew) {
    Engine::SceneObject& o = Rect(*canvas, "Hexagon", {}, {100, 100}, false);
    auto& polygon = o.AddComponent<UI::PolygonDrawer>();
    polygon._triangles = {0, 1, 2};
    polygon.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    polygon.SetVertex(1, {2, 0, 0});
    polygon.SetVertex(9, {9, 9, 9});  // outside the list: ignored
    // One draw for SetVertices and one for the valid SetVertex; the ignored index adds none, nor
    // does assigning _triangles directly.
    EXPECT_EQ(polygon.drawCount(), 2);
    EXPECT_EQ(polygon.drawn().vertices[1], (Engine::Vector3{2, 0, 0}));
    EXPECT_EQ(polygon.drawn().triangles, (std::vector<std::int32_t>{0, 1, 2}));

    Engine::SceneObject& gacha = Rect(*canvas, "Gacha", {}, {100, 100}, false);
    // The panels start in the reverse of the expected state, so the checks cannot pass unless the
    // widget sets all three.
    for (const char* panel : {"Crew", "Monster", "Limited"}) Rect(gacha, panel, {}, {10, 10}, false).SetActive(std::string(panel) != "Crew");
    auto& g = gacha.AddComponent<UI::Gacha>();
    g.GachaCrew = {"Crew", true};
    g.GachaMonster = {"Monster", true};
    g.GachaLimited = {"Limited", true};
    Frame();
    EXPECT_TRUE(gacha.Find("Crew")->activeSelf());
    EXPECT_FALSE(gacha.Find("Monster")->activeSelf());
    EXPECT_FALSE(gacha.Find("Limited")->activeSelf());
}

}  // namespace
