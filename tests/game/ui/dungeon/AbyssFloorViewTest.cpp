// The abyss floor view on the hub: figures loaded one a frame into their slots, each with its
// smoke; a return to the pool while the figures still load waits for the figure being loaded,
// clears every slot one a frame and puts the view back exactly once, a second tear-down meanwhile
// doing nothing; a figure that does not load ends the load; a reused view keeps its backdrop.
#include <gtest/gtest.h>

#include "game/base/gamedata/UnitRecords.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/dungeon/AbyssScreens.h"
#include "game/ui/dungeon/DungeonEnv.h"
#include "game/viewdata/UnitArtInfo.h"
#include "game/views/helpers/FieldHelpers.h"
#include "platform/engine/Effects.h"
#include "platform/engine/Skeleton.h"

namespace {

using UI::Abyss::AbyssFloorView;
using UI::Abyss::AbyssFloorViewPool;

class AbyssFloorViews : public UITest::HubFixture {
protected:
    std::vector<std::string> loads;
    std::vector<std::unique_ptr<GameData::JsonObject::Unit>> units;
    std::shared_ptr<Engine::SkeletonData> skeletonData = [] {
        auto d = std::make_shared<Engine::SkeletonData>();
        d->boxes.push_back({"box", 0, 0.5f, 1.2f, 0.5f});
        d->skins = {{"default", {"plain"}}, {"body:KNIGHT_def", {"armour"}}, {"HAT", {"hat"}}, {"body:KNIGHT_battle", {"other"}}};
        return d;
    }();

    void BindPorts() override {
        Override<UI::Dungeon::DungeonEnv>([this](UI::Dungeon::DungeonEnv& env) {
            // A figure is a plain object; a prefab path of "missing" does not load.
            env.loadFigure = [this](const std::string& path, Engine::SceneObject& parent) -> Engine::SceneObject* {
                loads.push_back(path);
                if (path == "missing") return nullptr;
                auto o = std::make_unique<Engine::SceneObject>();
                o->SetName("Figure");
                Engine::SceneObject& figure = parent.AddChild(std::move(o));
                // A "skinned" figure has a skeleton showing its template's skin, a box 2.4 wide
                // and unit art lifting it by 0.3.
                if (path == "skinned") {
                    auto& skeleton = figure.AddComponent<Engine::SkeletonAnimation>();
                    skeleton.skeletonData = skeletonData;
                    skeleton.skin.name = "default";
                    skeleton.alpha = 0.4f;
                    figure.AddComponent<Views::UnitArtInfo>().Altitude = 0.3f;
                }
                return &figure;
            };
        });
    }
    std::vector<const GameData::JsonObject::Unit*> Units(std::initializer_list<const char*> paths) {
        std::vector<const GameData::JsonObject::Unit*> out;
        for (const char* p : paths) {
            auto u = std::make_unique<GameData::JsonObject::Unit>();
            u->prefabPath = p;
            u->bodySkinID = "KNIGHT";
            u->costumeSkins = {"HAT", "NO_SUCH_COSTUME"};
            out.push_back(u.get());
            units.push_back(std::move(u));
        }
        return out;
    }
};

TEST_F(AbyssFloorViews, AReturnWaitsForTheRunningLoadAndPoolsTheViewOnce) {
    AbyssFloorView* view = AbyssFloorViewPool::Take(&ui->Services());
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
    AbyssFloorView* view = AbyssFloorViewPool::Take(&ui->Services());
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
    AbyssFloorView* again = AbyssFloorViewPool::Take(&ui->Services());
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
    AbyssFloorView* second = AbyssFloorViewPool::Take(&ui->Services());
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
    AbyssFloorView* view = AbyssFloorViewPool::Take(&ui->Services());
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

namespace {

TEST_F(AbyssFloorViews, AFigureShowsOpaqueInTheUnitsSkinOverItsShadowWhichTheTearDownHides) {
    AbyssFloorView* view = AbyssFloorViewPool::Take(&ui->Services());
    ASSERT_NE(view, nullptr);
    view->Init(Units({"skinned", "a"}));
    Frame();
    Frame();
    Engine::SceneObject* body = view->Body(0);
    ASSERT_NE(body, nullptr);
    auto* skeleton = body->GetComponent<Engine::SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->alpha, 1.0f);
    EXPECT_EQ(skeleton->skin.name, "UnitSkinGenerated");
    EXPECT_EQ(skeleton->skin.entries, (std::vector<std::string>{"armour", "hat"})) << "the body skin's \"def\" entries, then each costume there is";

    Engine::SceneObject* slot = view->gameObject()->Find("Units/UnitView0");
    ASSERT_NE(slot, nullptr);
    auto* shadow = slot->Find("Shadow")->GetComponent<Views::Helpers::ShadowComp>();
    ASSERT_NE(shadow, nullptr);
    ASSERT_NE(shadow->container(), nullptr);
    EXPECT_TRUE(shadow->container()->activeSelf()) << "the shadow shows under a figure";
    Frame();  // the shadow follows the figure's ground point (its skeleton, which has no bone "box") from the next
              // frame
    const Engine::Vector3 ground = body->position();
    EXPECT_NEAR(shadow->container()->position().x, ground.x, 1e-4);
    EXPECT_NEAR(shadow->container()->position().y, ground.y - 0.3f, 1e-4) << "lifted by the figure's altitude";
    // The smoke is as wide as the figure's box against the shadow's: 2.4 / 0.6 / particleDownScale 2.
    const auto* smokeScale = view->Smoke(0) != nullptr ? view->Smoke(0)->GetComponent<Engine::LocalTransform>() : nullptr;
    ASSERT_NE(smokeScale, nullptr);
    EXPECT_NEAR(smokeScale->localScale.x, 2.0f, 1e-4);

    Engine::SceneObject* plainShadow = view->gameObject()->Find("Units/UnitView1/Shadow/shadowCont");
    ASSERT_NE(plainShadow, nullptr);
    EXPECT_TRUE(plainShadow->activeSelf()) << "a figure without a skeleton still stands over its shadow";

    AbyssFloorViewPool::Return(view);
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_EQ(AbyssFloorViewPool::IdleCount(), 1u);
    EXPECT_FALSE(shadow->container()->activeSelf()) << "the tear-down hides the shadow with its figure";
    EXPECT_FALSE(plainShadow->activeSelf());
}

}  // namespace
