// Damage-number popups on their tween clock, the unit HP bar's show rules and fit, and the
// shield effects kept in step with the unit's shield list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleEventSystems.h"
#include "game/views/HealthPointEventHandler.h"
#include "game/views/components/BattleUnitUI.h"
#include "game/views/components/BodyFixture.h"
#include "game/views/components/DamageNumPopup.h"
#include "game/views/components/ShieldComp.h"
#include "game/views/components/UIHp.h"

namespace {

using Views::Components::BattleUnitUI;
using Views::Components::DamageNumPopup;
using Views::Components::UIHp;

// One popup on a private clock, with the text inside a container of its own as the popup moves
// that container apart from the scaled object.
struct Number {
    // Declared before the object tree, so it outlives the popup that holds a pointer to it.
    Engine::TweenRunner clock;
    Engine::SceneObject go{"damage_num"};
    Engine::Text* text;
    Engine::SceneObject* uiCont;
    DamageNumPopup* popup;
    Number() {
        go.SetLocalPosition({0, 0.8f, 0});
        uiCont = &go.AddChild(std::make_unique<Engine::SceneObject>("uiCont"));
        // A non-zero offset, so that a test can see Popup put the container back to the origin.
        uiCont->SetLocalPosition({0.3f, 0.4f, 0});
        text = &uiCont->AddComponent<Engine::Text>();
        popup = &go.AddComponent<DamageNumPopup>();
        popup->tweens = &clock;
    }
    // Dereferences the LocalTransform unchecked. Setting a position does not bring one into being,
    // so this is called once Popup has run.
    float Scale() const { return go.GetComponent<Engine::LocalTransform>()->localScale.x; }
    void Run(float seconds) {
        // Steps in 0.05 s frames. The small tolerance keeps rounding in t from adding a frame:
        // Run(0.1) takes exactly two steps. A time that is no multiple of 0.05 is rounded up, so
        // Run(0.12) would advance 0.15.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) clock.Step(0.05f);
    }
};

TEST(DamageNumPopupTest, NormalAndCriticalTimelines) {
    struct Row {
        bool critical;
        // The four times are moments counted from the start of the popup, not durations; hold is
        // the moment the fade begins. The test therefore runs the difference between neighbouring
        // moments.
        float up, down, hold, end, upScale, downScale, rise;
    };
    for (const Row& r : {Row{false, 0.1f, 0.2f, 0.5f, 1.0f, 1.5f, 0.75f, 0.2f}, Row{true, 0.2f, 0.4f, 1.0f, 1.5f, 2.5f, 0.9f, 0.3f}}) {
        SCOPED_TRACE(r.critical ? "critical" : "normal");
        Number n;
        n.popup->SetNumber("1,234");
        n.popup->Popup(r.critical);
        EXPECT_EQ(n.text->text, "1,234");
        EXPECT_EQ(n.uiCont->localPosition(), (Engine::Vector3{0, 0, 0})) << "the rise starts from the number's origin";
        n.Run(r.up);
        EXPECT_NEAR(n.Scale(), r.upScale, 1e-4f);
        n.Run(r.down - r.up);
        EXPECT_NEAR(n.Scale(), r.downScale, 1e-4f);
        n.Run(r.hold - r.down);
        EXPECT_NEAR(n.Scale(), r.downScale, 1e-4f);
        EXPECT_NEAR(n.text->color.a, 1.0f, 1e-4f) << "held until the fade begins";
        EXPECT_TRUE(n.popup->Running());
        n.Run(r.end - r.hold);
        EXPECT_NEAR(n.text->color.a, 0.0f, 1e-4f);
        // The container starts at zero but its end height counts from the popup object's own y of
        // 0.8, not from the container's former 0.4. A normal number ends at 0.8 + 1.0 × 0.2 = 1.0,
        // a critical one at 0.8 + 1.5 × 0.2 = 1.1.
        EXPECT_NEAR(n.uiCont->localPosition().y, 0.8f + r.rise, 1e-4f) << "y0 + total × 0.2";
        EXPECT_EQ(n.uiCont->localPosition().x, 0.0f);
        n.clock.Step(0.01f);  // past the end, whatever the sum of the frame steps gave
        EXPECT_FALSE(n.popup->Running());
        EXPECT_EQ(n.clock.LiveCount(), 0u);
    }
}

TEST(DamageNumPopupTest, ZeroTimesSetAtOnceAndARestartBeginsFromTheMoment) {
    Number fadeless;
    // The fourth time is the fade. With zero length, its end value is written while Popup runs and
    // does not wait for the 0.1, 0.1 and 0.3 seconds ahead of it.
    fadeless.popup->Popup(0.1f, 0.1f, 0.3f, 0.0f, 1.5f, 0.75f, 0.2f);
    EXPECT_EQ(fadeless.text->color.a, 0.0f) << "invisible for the whole animation";

    Number growOnly;
    // The zero shrink time writes 0.5 during Popup, before the growth has started. The growth then
    // runs from 0.5 to 2.0 in 0.2 s, and no later step brings the scale down again. The 0.7 s run
    // below covers growth and fade together.
    growOnly.popup->Popup(0.2f, 0.0f, 0.0f, 0.5f, 2.0f, 0.5f, 0.2f);
    EXPECT_EQ(growOnly.Scale(), 0.5f) << "the down scale is set at once";
    growOnly.Run(0.7f);
    EXPECT_NEAR(growOnly.Scale(), 2.0f, 1e-5f) << "then it grows to the up scale and stays";

    Number again;
    again.popup->Popup(false);
    // At 0.6 s the normal timeline is past its hold, which ends at 0.5, so text and container have
    // both left their starting values when the popup restarts.
    again.Run(0.6f);
    const float scaleThen = again.Scale();
    again.popup->Popup(false);
    EXPECT_EQ(again.text->color.a, 1.0f);
    EXPECT_EQ(again.uiCont->localPosition(), (Engine::Vector3{0, 0, 0}));
    again.clock.Step(0.05f);
    // One step of 0.05 is half of the 0.1 s growth, and OutQuad gives 0.75 there. From a settled
    // scale of 0.75 that makes 0.75 + 0.75 × 0.75 = 1.3125; a restart from 1 would give 1.375.
    EXPECT_NEAR(again.Scale(), scaleThen + (1.5f - scaleThen) * Engine::Evaluate(Engine::Ease::OutQuad, 0.5f), 1e-5f)
        << "the scale restarts from its value of that moment";
    EXPECT_EQ(again.clock.LiveCount(), 2u) << "the earlier sequences are gone";

    Engine::SceneObject bare{"no text"};
    auto& popup = bare.AddComponent<DamageNumPopup>();
    Engine::TweenRunner clock;
    popup.tweens = &clock;
    // With neither a text nor a container below it, the popup must skip the fade and the rise and
    // still play the scale.
    popup.SetNumber("5");
    popup.Popup(false);
    clock.Step(1.0f);
    EXPECT_EQ(bare.GetComponent<Engine::LocalTransform>()->localScale.x, 0.75f) << "the scale runs without a text";
}

// A number shown again from its pool runs on the sequences its runner kept from the numbers
// before (labels and steps written anew into their kept room): frame by frame it shows what a
// fresh number shows.
TEST(DamageNumPopupTest, ANumberOnReusedSequencesShowsWhatAFreshOneShows) {
    struct Frame {
        float scale, alpha, rise;
    };
    // Plays one number to its end and records each frame. 40 steps of 0.05 make 2 s, longer than
    // the 1.5 s of the critical timeline, so the sequences are spent when this returns.
    const auto run = [](Number& n, bool critical) {
        n.popup->SetNumber("77");
        n.popup->Popup(critical);
        std::vector<Frame> frames;
        for (int k = 0; k < 40; ++k) {
            n.clock.Step(0.05f);
            frames.push_back({n.Scale(), n.text->color.a, n.uiCont->localPosition().y});
        }
        return frames;
    };
    Number reused;
    // The normal run comes first so that the kept sequences have held a different timeline before
    // the critical one is written into them.
    run(reused, false);
    run(reused, true);  // spent sequences go back to the runner, and are handed out again
    const std::uint64_t started = reused.clock.StartedCount();
    // Growth starts from the current scale, so the 0.9 left by the last critical run would make
    // the growing frames differ from the fresh number's.
    reused.go.GetComponent<Engine::LocalTransform>()->localScale = {1, 1, 1};  // as the pool's reset leaves it
    const std::vector<Frame> again = run(reused, true);
    // A popup starts two sequences, and reused ones count as started too.
    EXPECT_EQ(reused.clock.StartedCount(), started + 2);
    Number fresh;
    const std::vector<Frame> first = run(fresh, true);
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t k = 0; k < first.size(); ++k) {
        SCOPED_TRACE(k);
        // Compared exactly, without tolerance: both numbers go through the same steps, so a
        // difference means that something of an earlier number was left in a sequence.
        EXPECT_EQ(again[k].scale, first[k].scale);
        EXPECT_EQ(again[k].alpha, first[k].alpha);
        EXPECT_EQ(again[k].rise, first[k].rise);
    }
}

// The smallest tree a unit bar works on: two gauges, an icon with an animator and a rect of known
// height.
struct Bar {
    Engine::SceneObject go{"UnitUIMob"};
    UIHp* hp;
    UIHp* shield;
    BattleUnitUI* ui;
    Bar() {
        hp = &go.AddChild(std::make_unique<Engine::SceneObject>("hp")).AddComponent<UIHp>();
        auto& s = go.AddChild(std::make_unique<Engine::SceneObject>("shield")).AddComponent<UIHp>();
        // Both gauges are the same class; the type marks this one as the shield, while the other
        // keeps its default.
        s.type = UIHp::Type::Shield;
        shield = &s;
        go.AddChild(std::make_unique<Engine::SceneObject>("icon")).AddComponent<Engine::ParamAnimator>();
        go.AddComponent<Engine::RectTransform>().sizeDelta.y = 40;
        // Added last, when children, shield type and animator are in place, because it looks up
        // its parts itself: nothing here assigns UIHealthHP or UIShieldHP, yet the first test
        // finds them set.
        ui = &go.AddComponent<BattleUnitUI>();
    }
};

TEST(BattleUnitUITest, ABarHidesAtFullHPUnlessAShieldOrTheArenaShowsIt) {
    Bar b;
    ASSERT_EQ(b.ui->UIHealthHP, b.hp);
    ASSERT_EQ(b.ui->UIShieldHP, b.shield);
    b.ui->Initialize(nullptr);
    EXPECT_FALSE(b.shield->shown()) << "no shield yet";
    // The flag selects hiding at full HP. The arena bar below passes false and shows at 1000 of
    // 1000.
    b.ui->SetMaxHp(1000, true);
    EXPECT_FALSE(b.hp->shown());
    // HP is still full here, so the shield alone brings up the HP bar, and taking it away hides
    // both again.
    b.ui->ChangeCurShieldHP(50);
    EXPECT_TRUE(b.hp->shown()) << "a shield forces the HP bar";
    EXPECT_TRUE(b.shield->shown());
    b.ui->ChangeCurShieldHP(0);
    EXPECT_FALSE(b.hp->shown());
    EXPECT_FALSE(b.shield->shown());
    b.ui->ChangeCurHP(900);
    EXPECT_TRUE(b.hp->shown());
    EXPECT_FLOAT_EQ(b.hp->gauge(), 0.9f);
    EXPECT_FLOAT_EQ(b.hp->backGauge(), 0.9f);
    // The front gauge is worked out anew as 900 / 1800 = 0.5, while the back gauge keeps the 0.9
    // from the HP change.
    b.ui->ChangeMaxHP(1800);
    EXPECT_FLOAT_EQ(b.hp->gauge(), 0.5f);
    EXPECT_FLOAT_EQ(b.hp->backGauge(), 0.9f) << "a maximum change leaves the back gauge";

    Bar arena;
    arena.ui->Initialize(nullptr);
    arena.ui->SetMaxHp(1000, false);
    EXPECT_TRUE(arena.hp->shown());

    arena.ui->SetSkillBeginIcon("disappear");
    EXPECT_EQ(arena.ui->SkillBeginIcon->calls().back().name, "disappear");
    // HideHP switches off the two gauge objects and leaves the bar's own object active; SetShow
    // acts on the whole bar.
    arena.ui->HideHP();
    EXPECT_FALSE(arena.hp->gameObject()->activeSelf());
    EXPECT_FALSE(arena.shield->gameObject()->activeSelf());
    EXPECT_TRUE(arena.go.activeSelf());
    arena.ui->SetShow(false);
    EXPECT_FALSE(arena.go.activeSelf());
}

TEST(BattleUnitUITest, TheBarFitsItsHeightToTheBodyOnceABodyIsGiven) {
    Bar b;
    // This box hangs on no scene object, so only its extents are of use here; its centre and
    // follower position are read from one.
    ViewsTest::Components::FakeBounds bounds;
    bounds.half = {0.3f, 0.5f, 0};
    b.ui->Initialize(nullptr);
    // An Update without a body does not use up the fit: binding a box afterwards still gets its
    // own.
    b.ui->Update();
    EXPECT_EQ(b.go.GetComponent<Engine::RectTransform>()->height(), 40.0f) << "no body: the template height";
    b.ui->Initialize(&bounds);
    b.ui->Update();
    EXPECT_NEAR(b.go.GetComponent<Engine::RectTransform>()->height(), 1.3f, 1e-6f);
    bounds.half = {0.3f, 2.0f, 0};
    b.ui->Update();
    EXPECT_NEAR(b.go.GetComponent<Engine::RectTransform>()->height(), 1.3f, 1e-6f) << "fitted once per binding";
    EXPECT_EQ(b.go.GetComponent<Engine::RectTransform>()->width(), 100.0f);

    Engine::RectTransform gauge;
    gauge.sizeDelta.y = 12;
    // The size is the full box for FakeBounds' default half extents, 2 × 0.28 by 2 × 0.51. Only
    // the gauge's width is written, so its height stays at 12.
    Views::Components::SetWidthForHPBar({0.56f, 1.02f}, gauge);
    EXPECT_NEAR(gauge.width(), 78.4f, 1e-4f);
    EXPECT_EQ(gauge.height(), 12.0f);
}

TEST(BattleUnitUITest, TheHealthPointHandlerFeedsTheBarFromTheUnitsEvents) {
    BattleContext battle("MainBattle");
    BattleEventSystems events(battle);
    events.Initialize();
    BattleEntity* unit = battle.CreateEntity();
    Bar b;
    b.ui->Initialize(nullptr);
    // Starting values that the events must overwrite: 1000 has to become 2000.
    b.ui->SetMaxHp(1000, true);
    Engine::SceneObject view{"unit"};
    auto& handler = view.AddComponent<Views::HealthPointEventHandler>();
    handler.SetHpDisplay(b.ui);
    handler.SetEntity(*unit);
    unit->AddBattleFinalStatHP(2000);
    unit->AddBattleCurHP(1500);
    unit->AddBattleUnitShieldTotalMaxHP(400);
    unit->AddBattleUnitShieldTotalCurHP(100);
    // Component changes are delivered when the event systems execute, so all four values reach the
    // bar in this call.
    events.Execute();
    EXPECT_EQ(b.hp->_maxHp, 2000);
    EXPECT_EQ(b.hp->_curHp, 1500);
    EXPECT_EQ(b.shield->_maxHp, 400);
    EXPECT_EQ(b.shield->_curHp, 100);
    EXPECT_TRUE(b.shield->shown());

    // The handler stays bound to the entity and still hears the change to 10, so it must cope with
    // having no bar; the old bar keeps 1500.
    handler.SetHpDisplay(nullptr);  // the view's reset
    unit->ReplaceBattleCurHP(10);
    events.Execute();
    EXPECT_EQ(b.hp->_curHp, 1500);
}

// A unit with a view whose shield component follows its shield list through the battle's
// event systems.
struct ShieldedUnit {
    ViewsTest::Components::UnitBody body;
    BattleContext battle{"MainBattle"};
    BattleEventSystems events{battle};
    Views::Components::ShieldComp* shield;
    BattleEntity* unit;
    ShieldedUnit() {
        // Indices and the id hook have to be in place before the first entity is created, since
        // the hook runs at creation and shields are looked up by id afterwards.
        RegisterBattleEntityIndices(battle);
        battle.OnEntityCreated.Add([](Ecs::ContextBase&, Ecs::Entity* e) { static_cast<BattleEntity*>(e)->AddId(e->creationIndex()); });
        events.Initialize();
        // The loop variable is captured by value, as the template is called long after the loop
        // has ended.
        for (const char* prefab : {"shield_a", "shield_b"}) body.templates[prefab] = [prefab] { return std::make_unique<Engine::SceneObject>(prefab); };
        shield = &body.view->AddComponent<Views::Components::ShieldComp>();
        unit = battle.CreateEntity();
        shield->SetEntity(*unit);
    }
    // Makes a shield entity that names the unit as its owner. No effect appears until SetList puts
    // the returned id in the unit's list.
    int32_t Shield(const char* prefab) {
        BattleEntity* e = battle.CreateEntity();
        e->AddBattleShieldInst(unit->id().Value, 100, 5, prefab);
        return e->id().Value;
    }
    void SetList(std::vector<int32_t> list) {
        // The list component is added the first time and replaced from then on. Executing right
        // away means the effects are up to date when SetList returns.
        if (unit->hasBattleUnitShieldEIDs())
            unit->ReplaceBattleUnitShieldEIDs(std::move(list));
        else
            unit->AddBattleUnitShieldEIDs(std::move(list));
        events.Execute();
    }
    std::vector<std::string> Effects() const {
        std::vector<std::string> ids;
        for (const auto& e : body.effects->effects()) ids.push_back(e.id + "=" + e.prefabPath);
        return ids;
    }
};

TEST(ShieldCompTest, TheEffectsFollowTheShieldListById) {
    ShieldedUnit s;
    // The names are labels only: real ids follow the creation order, so the expected strings are
    // built from the returned values.
    const int32_t seven = s.Shield("shield_a");
    const int32_t nine = s.Shield("shield_b");
    const std::string a = "SHIELD_" + std::to_string(seven) + "=shield_a";
    const std::string b = "SHIELD_" + std::to_string(nine) + "=shield_b";
    s.SetList({seven});
    EXPECT_EQ(s.Effects(), std::vector<std::string>({a}));
    // Emptied so that the log holds only what the next list causes. A second "get shield_a" would
    // mean that an effect already shown was rebuilt.
    s.body.pool.calls.clear();
    s.SetList({seven, nine, nine});
    EXPECT_EQ(s.body.pool.calls, std::vector<std::string>({"get shield_b new"})) << "only the new id, once";
    // Leaving the first id out is enough to remove its effect; the remaining one stays.
    s.SetList({nine});
    EXPECT_EQ(s.Effects(), std::vector<std::string>({b}));
    s.SetList({nine, 4711});
    EXPECT_EQ(s.Effects(), std::vector<std::string>({b})) << "an id without a shield entity adds nothing";
    s.SetList({});
    EXPECT_TRUE(s.Effects().empty());
}

TEST(ShieldCompTest, APooledViewBoundAgainStartsFromNoShields) {
    ShieldedUnit first;
    const int32_t id = first.Shield("shield_a");
    first.SetList({id});
    ASSERT_EQ(first.Effects().size(), 1u);
    // This clears the effects but leaves the shield component's own ids to SetEntity. If the old
    // id survived the new binding, it would count as already shown and "shield_b" would never
    // appear.
    first.body.effects->ClearEffects();  // the view's reset

    // The same view object in the next battle: ids restart, so the new shield has the same id.
    BattleContext next("EntryBattle");
    RegisterBattleEntityIndices(next);
    next.OnEntityCreated.Add([](Ecs::ContextBase&, Ecs::Entity* e) { static_cast<BattleEntity*>(e)->AddId(e->creationIndex()); });
    BattleEventSystems events(next);
    events.Initialize();
    // Ids follow the creation count, so these entities and the unit after them reach up to the
    // earlier shield's id. The assertion on shieldE below confirms that it exists.
    for (int i = 0; i < id; ++i) next.CreateEntity();
    BattleEntity* unit = next.CreateEntity();
    first.shield->SetEntity(*unit);
    EXPECT_TRUE(first.shield->shieldEIDs().empty());
    BattleEntity* shieldE = ContextsExtensions::GetEntityWithId(next, id);
    ASSERT_NE(shieldE, nullptr);
    shieldE->AddBattleShieldInst(unit->id().Value, 100, 5, "shield_b");
    unit->AddBattleUnitShieldEIDs({id});
    // The shield data was written before this call, so the prefab path is known when the list
    // change arrives.
    events.Execute();
    ASSERT_EQ(first.body.effects->effects().size(), 1u) << "the shield of the same id shows in the new binding";
    EXPECT_EQ(first.body.effects->effects()[0].prefabPath, "shield_b");
    EXPECT_EQ(first.body.effects->effects()[0].bodyEffectClearType, Views::Components::BodyEffectClearType::Manual);
}

}  // namespace
