// The abyss floor view on the hub: figures loaded one a frame into their slots, each with its
// smoke; a return to the pool while the figures still load waits for the figure being loaded,
// clears every slot one a frame and puts the view back exactly once, a second tear-down meanwhile
// doing nothing; a figure that does not load ends the load; a reused view keeps its backdrop.
#include <gtest/gtest.h>

#include "game/base/gamedata/UnitRecords.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/dungeon/AbyssScreens.h"
#include "game/ui/dungeon/DungeonEnv.h"

namespace {

using UI::Abyss::AbyssFloorView;
using UI::Abyss::AbyssFloorViewPool;

class AbyssFloorViews : public UITest::HubFixture {
protected:
    std::vector<std::string> loads;
    std::vector<std::unique_ptr<GameData::JsonObject::Unit>> units;

    void BindPorts() override {
        UI::Dungeon::DungeonEnv env = UI::Dungeon::DungeonEnv::Current();
        // A figure is a plain object; a prefab path of "missing" does not load.
        env.loadFigure = [this](const std::string& path, Engine::SceneObject& parent) -> Engine::SceneObject* {
            loads.push_back(path);
            if (path == "missing") return nullptr;
            auto o = std::make_unique<Engine::SceneObject>();
            o->SetName("Figure");
            return &parent.AddChild(std::move(o));
        };
        UI::Dungeon::DungeonEnv::Bind(std::move(env));
    }
    std::vector<const GameData::JsonObject::Unit*> Units(std::initializer_list<const char*> paths) {
        std::vector<const GameData::JsonObject::Unit*> out;
        for (const char* p : paths) {
            auto u = std::make_unique<GameData::JsonObject::Unit>();
            u->prefabPath = p;
            out.push_back(u.get());
            units.push_back(std::move(u));
        }
        return out;
    }
};

TEST_F(AbyssFloorViews, AReturnWaitsForTheRunningLoadAndPoolsTheViewOnce) {
    AbyssFloorView* view = AbyssFloorViewPool::Take();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(AbyssFloorViewPool::Created(), 1);
    view->Init(Units({"a", "b", "c"}));
    EXPECT_TRUE(view->IsInitialized());
    EXPECT_TRUE(view->CameraOn());
    ASSERT_NE(view->RenderTexture(), nullptr);
    Frame();  // the load starts
    Frame();  // figure a
    ASSERT_NE(view->Body(0), nullptr);
    EXPECT_NE(view->Smoke(0), nullptr) << "each figure comes in under its smoke";
    EXPECT_EQ(view->Body(1), nullptr) << "one figure a frame";

    int returned = 0;
    view->CleanUp([&returned] { ++returned; });
    view->CleanUp([&returned] { returned += 100; });  // a second tear-down meanwhile is ignored
    AbyssFloorViewPool::Return(view);                 // and so is a return while one runs
    Frame();  // figure b, the one being loaded when the tear-down came, ends the load
    EXPECT_NE(view->Body(1), nullptr);
    EXPECT_FALSE(view->IsLoading());
    EXPECT_EQ(loads, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(AbyssFloorViewPool::IdleCount(), 0u);
    Frame();  // slot 0
    EXPECT_EQ(view->Body(0), nullptr);
    EXPECT_NE(view->Body(1), nullptr) << "one slot a frame";
    Frame();
    Frame();
    EXPECT_EQ(returned, 0);
    Frame();  // the camera and texture go, the callback runs
    EXPECT_EQ(returned, 1);
    EXPECT_FALSE(view->IsInitialized());
    EXPECT_FALSE(view->CameraOn());
    EXPECT_EQ(view->RenderTexture(), nullptr);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(returned, 1);
}

TEST_F(AbyssFloorViews, APooledViewIsReusedWithItsBackdropAndAMissingFigureEndsTheLoad) {
    AbyssFloorView* view = AbyssFloorViewPool::Take();
    ASSERT_NE(view, nullptr);
    view->UpdateAbyssBackgroundImage(2);
    Engine::SceneObject* top2 = view->gameObject()->Find("Backgrounds/Abyss_BG2/Top");
    ASSERT_NE(top2, nullptr);
    EXPECT_TRUE(top2->activeSelf());
    EXPECT_FALSE(view->gameObject()->Find("Backgrounds/Abyss_BG1/Top")->activeSelf());
    top2->SetActive(false);
    view->UpdateAbyssBackgroundImage(2);
    EXPECT_FALSE(top2->activeSelf()) << "the same number again changes nothing";

    AbyssFloorViewPool::Return(view);
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_EQ(AbyssFloorViewPool::IdleCount(), 1u);
    AbyssFloorView* again = AbyssFloorViewPool::Take();
    EXPECT_EQ(again, view) << "an idle view is taken before a new one is made";
    EXPECT_EQ(AbyssFloorViewPool::Created(), 1);
    EXPECT_EQ(again->AbyssNumber(), 2);

    again->Init(Units({"a", "missing", "c"}));
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_FALSE(again->IsLoading());
    EXPECT_NE(again->Body(0), nullptr);
    EXPECT_EQ(again->Body(2), nullptr) << "the load ends at the figure that did not load";
    EXPECT_EQ(loads, (std::vector<std::string>{"a", "missing"}));

    // More units than slots: the extra units are not shown.
    AbyssFloorView* second = AbyssFloorViewPool::Take();
    ASSERT_NE(second, again);
    EXPECT_EQ(AbyssFloorViewPool::Created(), 2);
    loads.clear();
    second->Init(Units({"a", "b", "c", "d", "e"}));
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_EQ(loads.size(), 3u);
    EXPECT_FALSE(second->IsLoading());
}

}  // namespace

namespace {

TEST_F(AbyssFloorViews, TheSmokeIntroLeavesItsLoopingSmokeAndGoesWhichTheTearDownTakes) {
    AbyssFloorView* view = AbyssFloorViewPool::Take();
    ASSERT_NE(view, nullptr);
    view->Init(Units({"a"}));
    Frame();
    Frame();
    Engine::SceneObject* intro = view->Smoke(0);
    ASSERT_NE(intro, nullptr);
    const std::string introName = intro->name();
    const Engine::Vector3 at = intro->position();
    AdvanceUnscaled(0.7f);  // past the intro's loop event
    Engine::SceneObject* loop = view->Smoke(0);
    ASSERT_NE(loop, nullptr);
    EXPECT_NE(loop->name(), introName) << "the looping smoke is the slot's now";
    EXPECT_EQ(loop->parent(), view->gameObject()) << "beside the intro, under the view";
    EXPECT_FLOAT_EQ(loop->position().x, at.x);
    EXPECT_FLOAT_EQ(loop->position().y, at.y);
    EXPECT_TRUE(loop->activeSelf());
    EXPECT_NE(view->gameObject()->Find(introName), nullptr) << "the intro plays on to its end";
    AdvanceUnscaled(0.6f);  // past its finish event
    EXPECT_EQ(view->gameObject()->Find(introName), nullptr) << "the intro has gone";
    ASSERT_EQ(view->Smoke(0), loop);

    int returned = 0;
    view->CleanUp([&returned] { ++returned; });
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(view->gameObject()->Find(introName + "_Loop"), nullptr) << "the tear-down takes the looping smoke";
}

}  // namespace
