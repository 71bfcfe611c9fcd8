/*
 * Drives badge dots, their pool and the badge animation from real World badge entities and checks
 * what ends up on screen. A test writes an alert flag or a count, runs a frame so the change
 * reaches its listeners, then reads the dot as a short string or the animator's history. The dots,
 * the pool and the tests share one World through the frame environment, so the fixture must
 * install that World before a dot starts. The cases cover summing, manual control, pooling, a
 * missing template and the removal of listeners.
 */
#include "game/ui/menu/BadgeDots.h"

#include <gtest/gtest.h>

#include <memory>

#include "contexts/WorldEntity.h"
#include "contexts/WorldEventSystems.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/world/AreaFixture.h"
#include "game/base/ZRException.h"
#include "platform/engine/AnimatorController.h"

namespace {

using UI::Badge::BadgeDot;
using UI::Badge::BadgeDotTargetStatus;
using UI::Badge::ViewType;

// The dots on a canvas over the hub the interface assembly builds (its pools and the frame
// widgets' environment), over a World of their own given to that environment; each frame runs
// the World's event systems after the hub's.
class BadgeDots : public UITest::HubFixture {
protected:
    WorldAreaTest::AreaFixture world;
    // Built on world's context, so it must go before world does; the declaration order and
    // TearDown both keep to that.
    std::unique_ptr<WorldEventSystems> worldEvents;
    // Not owned here: uiMainRoot holds the object once it is added.
    Engine::SceneObject* canvas = nullptr;

    void SetUp() override {
        HubFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // lines below would run on a half-built hub.
        if (HasFatalFailure()) return;
        world.context.isWorldListenerUI(true);
        worldEvents = std::make_unique<WorldEventSystems>(world.context);
        Override<UI::FrameEnv>([this](UI::FrameEnv& env) { env.world = world.facade.get(); });
        canvas = &uiMainRoot->AddChild(std::make_unique<Engine::SceneObject>("BadgeCanvas"));
        canvas->AddComponent<Engine::RectTransform>().Stretch();
        canvas->AddComponent<Engine::Canvas>().sortingOrder = 500;
    }
    void TearDown() override {
        // The hub comes down while the World and its event systems still exist; world itself lasts
        // until the fixture is destroyed.
        HubFixture::TearDown();
        worldEvents.reset();
    }
    void Frame(float dt = kFrame) {
        // The hub's frame comes first so that a new dot or animation has started by the time
        // Execute delivers pending badge changes. A change made before the call is therefore seen
        // within the same call.
        HubFixture::Frame(dt);
        worldEvents->Execute();
    }
    WorldAreaTest::AreaFixture& World() { return world; }
    // An instance of a "ui" template under the canvas.
    Engine::SceneObject& Make(const std::string& subPath) { return Template(subPath).CreateInst(*canvas, false); }
    Engine::SceneObject& Rect(Engine::SceneObject& parent, const std::string& name, Engine::Vector2 at, Engine::Vector2 size) {
        Engine::SceneObject& o = parent.AddChild(std::make_unique<Engine::SceneObject>(name));
        auto& rt = o.AddComponent<Engine::RectTransform>();
        rt.anchoredPosition = at;
        rt.sizeDelta = size;
        return o;
    }

    WorldEntity* Alert(const std::string& id, bool on) {
        WorldEntity* e = World::GetBadgeAlertEntity(*World().facade, id);
        e->ReplaceWorldBadgeAlertOn(on);
        return e;
    }
    // Calling this again with the same id updates the same badge, which is how the tests change a
    // count that dots already show.
    WorldEntity* Count(const std::string& id, int n) {
        WorldEntity* e = World::GetBadgeContEntity(*World().facade, id);
        e->ReplaceWorldBadgeContNum(n);
        return e;
    }
    // Both fields are filled before the frame that starts the dot, so its first count already uses
    // them.
    BadgeDot& Dot(std::vector<std::string> targets, bool manual = false) {
        Engine::SceneObject& o = Make("Common/BadgeDot");
        auto* dot = o.GetComponent<BadgeDot>();
        dot->TargetIDs = std::move(targets);
        dot->Manual = manual;
        Frame();  // the dot starts
        return *dot;
    }
    // The number is read even while the content is hidden, so a dot with nothing to show gives
    // "off 0" rather than an empty text.
    static std::string Shown(const BadgeDot& dot) {
        const Engine::SceneObject* content = dot.gameObject()->Find("Content");
        return (content->activeSelf() ? "on " : "off ") + dot.gameObject()->Find("Content/Number/Text")->GetComponent<Engine::Text>()->text;
    }
};

TEST_F(BadgeDots, AlertsCountOneAndCountBadgesTheirCountOverEveryListedTarget) {
    WorldEntity* league = Alert("a#feat#league#new", true);
    Count("c#unit#list#new", 3);
    // The sum is 1 for the alert plus 3 for the count. The padded id matches once its spaces are
    // trimmed, the blank entries are skipped, and the last two ids add nothing, so they are also
    // absent from TargetIDsAutoOn.
    BadgeDot& dot = Dot({"a#feat#league#new", " c#unit#list#new ", "", "   ", "x#other", "a#off"});
    EXPECT_EQ(Shown(dot), "on 4");
    EXPECT_EQ(dot.TargetIDsAutoOn, (std::vector<BadgeDotTargetStatus>{{"a#feat#league#new", 1}, {"c#unit#list#new", 3}}));

    // An id listed twice counts twice.
    BadgeDot& twice = Dot({"c#unit#list#new", "c#unit#list#new"});
    EXPECT_EQ(Shown(twice), "on 6");

    // Any badge change makes every dot recount from its own targets.
    league->ReplaceWorldBadgeAlertOn(false);
    Frame();
    EXPECT_EQ(Shown(dot), "on 3");
    EXPECT_EQ(Shown(twice), "on 6");
    Count("c#unit#list#new", 0);
    Frame();
    // The alert is already off and the count is now 0, so nothing is left to add and the content
    // hides.
    EXPECT_EQ(Shown(dot), "off 0");

    // A new target shows at once; one listed already changes nothing.
    Count("c#mail#new", 2);
    Frame();
    dot.AddTargetID("c#mail#new");
    EXPECT_EQ(Shown(dot), "on 2");
    dot.AddTargetID("c#mail#new");
    // Six entries from the start, blanks included, plus the one new id; the repeated add is
    // dropped.
    EXPECT_EQ(dot.TargetIDs.size(), 7u);

    // Destroyed dots leave no listener behind.
    canvas->DestroyChild(*dot.gameObject());
    canvas->DestroyChild(*twice.gameObject());
    EXPECT_FALSE(league->hasWorldBadgeAnyAlertOnListener());
    EXPECT_FALSE(World::GetBadgeContEntity(*World().facade, "c#unit#list#new")->hasWorldBadgeAnyContNumListener());
}

TEST_F(BadgeDots, ManualDotsShowWhatTheOwnerSetsAndTemporaryDisablingHoldsTheCount) {
    Count("c#shop", 5);
    BadgeDot& manual = Dot({"c#shop"}, true);
    // The listed target already counts 5, so the 0 shows that a manual dot does not sum its
    // targets when it starts.
    EXPECT_EQ(Shown(manual), "off 0");
    manual.SetManualOn(true);
    EXPECT_EQ(Shown(manual), "on 1");
    manual.SetManualOn(false);
    EXPECT_EQ(Shown(manual), "off 0");
    manual.SetManualNum(9);
    Count("c#shop", 6);
    Frame();
    EXPECT_EQ(Shown(manual), "on 9") << "badge changes leave a manual dot as its owner set it";

    BadgeDot& automatic = Dot({"c#shop"});
    automatic.SetManualOn(true);
    automatic.SetManualNum(2);
    EXPECT_EQ(Shown(automatic), "on 6") << "not manual: the owner's numbers change nothing";
    // Overwrites the 6 from the targets even though the dot is automatic. The content is on only
    // for a number above zero, so -1 is written but hidden.
    automatic.SetContNum(-1);
    EXPECT_EQ(Shown(automatic), "off -1") << "SetContNum always shows its number";

    automatic.SetTempUpdateDisabled(true);
    Count("c#shop", 8);
    Frame();
    EXPECT_EQ(Shown(automatic), "off -1");
    // Clearing the flag recounts at once, with no frame in between, and picks up the 8 that
    // arrived while updates were held.
    automatic.SetTempUpdateDisabled(false);
    EXPECT_EQ(Shown(automatic), "on 8");
    automatic.SetContNum(0);
    // The target still counts 8, so a recount here would show "on 8" instead of the 0 just set.
    automatic.SetTempUpdateDisabled(false);  // unchanged: no recount
    EXPECT_EQ(Shown(automatic), "off 0");
}

TEST_F(BadgeDots, ThePoolHandsOutDotsByViewTypeAndFailsWithoutItsTemplate) {
    // The interface's pool, which the assembly makes.
    ASSERT_NE(UI::Badge::BadgeDotPool::Instance(), nullptr);
    UI::Badge::BadgeDotPool& pool = *UI::Badge::BadgeDotPool::Instance();
    Engine::SceneObject& holder = Rect(*canvas, "Icon", {}, {80, 80});
    BadgeDot* number = pool.Get(ViewType::Number, &holder);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->gameObject()->parent(), &holder);
    // The pool hands a dot out inactive, with the child for its view type already chosen; showing
    // it is left to the caller.
    EXPECT_FALSE(number->gameObject()->activeSelf());
    EXPECT_TRUE(number->gameObject()->Find("Content/Number")->activeSelf());
    EXPECT_FALSE(number->gameObject()->Find("Content/Alert")->activeSelf());
    UI::Badge::BadgeDotPool::Return(number);
    EXPECT_EQ(pool.Get(ViewType::Number, &holder), number) << "a returned dot comes back for its view type";
    EXPECT_NE(pool.Get(ViewType::New, &holder), number);

    // No Alert dot has been returned to the pool, so Get has to build one from the template, which
    // cannot be found without assets.
    Override<UI::FrameEnv>([](UI::FrameEnv& env) { env.assets = nullptr; });
    try {
        pool.Get(ViewType::Alert, &holder);
        FAIL() << "no template, no dot";
    } catch (const ZRException& e) {
        EXPECT_STREQ(e.what(), "prefab UI/Common/BadgeDot not found.");
    }
}

TEST_F(BadgeDots, AnAnimPlaysItsOnOrOffClipAndNothingWhenAClipIsMissing) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    // "Idle" is the state the history opens with. There is no state called "Missing", which the
    // second case relies on.
    for (const char* name : {"Idle", "On", "Off"}) {
        Engine::AnimatorState state;
        state.name = name;
        state.clipLength = 1.0f;
        controller->states.push_back(state);
    }
    ASSERT_EQ(controller->Finish(), "");
    WorldEntity* alert = Alert("a#event#new", false);
    struct Case {
        std::string on, off;
        std::vector<std::string> history;
    };
    // Every refresh restarts its clip: the start and the first notice (of the set-up) both play "Off".
    for (const Case& c : {Case{"On", "Off", {"Idle", "Off", "Off", "On"}}, Case{"On", "Missing", {"Idle"}}}) {
        // Leaves a change pending, so the case's first frame brings a notice right after the
        // start, in the second round as in the first.
        alert->ReplaceWorldBadgeAlertOn(false);
        Engine::SceneObject& o = Rect(*canvas, "Anim", {}, {10, 10});
        auto& animator = o.AddComponent<Engine::ControllerAnimator>();
        animator.SetController(controller);
        auto& anim = o.AddComponent<UI::Badge::BadgeAnim>();
        anim.anim = {"", true};
        anim.onClipName = c.on;
        anim.offClipName = c.off;
        anim.TargetIDs = {"a#event#new"};
        Frame();
        alert->ReplaceWorldBadgeAlertOn(true);
        Frame();
        EXPECT_EQ(animator.History(), c.history) << c.off;

        // Hidden it stops following, and shown again it still follows nothing (it registers at
        // its start only).
        o.SetActive(false);
        EXPECT_FALSE(alert->hasWorldBadgeAnyAlertOnListener());
        // With no listener registered this change goes unheard, so the history must stay as it
        // was.
        alert->ReplaceWorldBadgeAlertOn(false);
        Frame();
        EXPECT_EQ(animator.History(), c.history);
        o.SetActive(true);
        EXPECT_FALSE(alert->hasWorldBadgeAnyAlertOnListener());
        canvas->DestroyChild(o);
    }
    EXPECT_FALSE(alert->hasWorldBadgeAnyAlertOnListener());
}

}  // namespace
