/*
 * Exercises the cost, gauge, level-up and currency board widgets against a real world context.
 * Each test builds scene objects under a fixture, writes amounts, levels or items into the world,
 * and then reads back texts, colours, fill amounts and active flags. World changes reach the
 * listening widgets when Frame() runs, while calls made directly on a widget are checked straight
 * afterwards, so where a Frame() stands is part of what is tested. Boards carries the shared
 * helpers, and ValuBoardStrip extends it with a filled account and the whole currency strip.
 * Animations are driven by Advance(), which makes the timing checks depend on game time.
 */
#include <gtest/gtest.h>

#include "contexts/WorldEntity.h"
#include "contexts/WorldListeners.h"
#include "game/base/text/ZRInteger.h"
#include "game/meta/TextService.h"
#include "game/protocol/FieldArenaReplies.h"
#include "game/ui/boards/CostBoard.h"
#include "game/ui/boards/UnitWidgets.h"
#include "game/ui/boards/ValuBoard.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/icons/IconTestSupport.h"
#include "game/ui/icons/UnitIcons.h"

namespace {

using namespace UI;
using Kind = UI::EValuBoardCurrencyType;
using ZR::Types::Valu::ValuObj;

// The setters below write to the world and do not run a frame themselves. A test that expects a
// listener to react has to call Frame() after them.
class Boards : public IconTest::IconFixture {
protected:
    void SetUp() override {
        IconFixture::SetUp();
        // The account board's level text is built from this format, and "Free" is the text
        // expected for a zero cost whose flag is off.
        texts.Add("LEVEL", "Lv.{0}");
        texts.Add("FREE", "Free");
    }
    // A missing object or a missing Text yields a marker string instead of a null dereference, so
    // a wrong path fails as a readable comparison.
    static std::string TextOf(const Engine::SceneObject* o) {
        const auto* t = o ? o->GetComponent<Engine::Text>() : nullptr;
        return t ? t->text : "<no text>";
    }
    void SetGold(std::int64_t amount) { world.f().SetCrnBase(CrnType::gold, amount, 0, 0); }
    void SetCurrency(CrnType type, std::int64_t amount) { world.f().SetCrnBase(type, amount, 0, 0); }
    void SetItem(const std::string& id, std::int32_t count) { world.f().GetItemEntity(id)->ReplaceWorldInvenItemCount(count); }

    // The board belongs to its holder object, so the returned reference is good only as long as
    // that object stays in the scene.
    CostBoard& MakeCostBoard() {
        Engine::SceneObject& o = Holder("CostBoard", {0, 0}, {300, 200});
        return o.AddComponent<CostBoard>();
    }
};

TEST_F(Boards, CostPanelsShowFreeDashesAndWhetherEnoughIsHeld) {
    SetGold(500);
    SetCurrency(CrnType::diamond, 1200);
    Frame();
    CostBoard& board = MakeCostBoard();
    // The flag matters at cost 0: off gives "Free" with the slash and held amount hidden, on gives
    // "-" with both shown. With a cost above 0 both are shown although the flag is off.
    struct Case {
        CrnType type;
        std::int64_t cost;
        bool flag;
        const char* costText;
        bool slash;
        const char* owned;  // nullptr: hidden
        bool enough;
    };
    // The rows for 500 and 501 sit on either side of the boundary: with 500 gold held, 500 is
    // covered and 501 is not. The diamond row also checks digit grouping on both the cost and the
    // held amount.
    const Case cases[] = {
        {CrnType::gold, 0, false, "Free", false, nullptr, true},
        {CrnType::gold, 0, true, "-", true, "500", true},
        {CrnType::gold, 500, false, "500", true, "500", true},  // equal amounts are enough
        {CrnType::gold, 501, false, "501", true, "500", false},
        {CrnType::diamond, 1500, false, "1,500", true, "1,200", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cost << " flag " << c.flag);
        board.SetCost(c.type, c.cost, c.flag);
        // The amount 0 is just a filler for the lookup: the panel is found by its currency,
        // whatever cost it shows. No frame runs between SetCost and the checks, so the panel has
        // to be up to date when SetCost returns.
        CostPanel* panel = board.GetCostPanel(*ValuObj::CreateValuCRN(c.type, 0));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(TextOf(panel->gameObject()->Find("Cost")), c.costText);
        EXPECT_EQ(panel->gameObject()->Find("Slash")->activeSelf(), c.slash);
        Engine::SceneObject* owned = panel->gameObject()->Find("Owned");
        EXPECT_EQ(owned->activeSelf(), c.owned != nullptr);
        // With the held amount hidden, its text and colour are not checked, so the "enough" value
        // of the first row has no effect.
        if (c.owned) {
            EXPECT_EQ(TextOf(owned), c.owned);
            EXPECT_EQ(owned->GetComponent<Engine::Text>()->color, c.enough ? panel->NormalCostTextColor : panel->NotEnoughCostTextColor);
        }
    }
    // One panel per currency type; an item is a panel of its own; unsetting a type without a
    // panel changes nothing.
    EXPECT_EQ(board.Panels().size(), 2u);
    board.UnsetCost(CrnType::crystal);
    EXPECT_EQ(board.Panels().size(), 2u);
    board.UnsetCost(CrnType::diamond);
    EXPECT_EQ(board.Panels().size(), 1u);
    // The panel list and the scene are checked separately: the removed diamond panel must also be
    // gone from the board's children.
    EXPECT_EQ(board.gameObject()->childCount(), 1u);
}

TEST_F(Boards, ItemCostsFollowVaultChangesOnly) {
    SetItem("HOLY_BRANCH", 5);
    SetItem("herocoin", 1);
    CostBoard& board = MakeCostBoard();
    // Held 5 against a cost of 3 starts out as enough; the later drop to 2 crosses that boundary.
    board.SetCostValu(*ValuObj::CreateValuITM("HOLY_BRANCH", 3), false);
    Frame();  // the panel starts and registers
    CostPanel* panel = board.Panels().at(0);
    Engine::SceneObject* owned = panel->gameObject()->Find("Owned");
    EXPECT_EQ(TextOf(panel->gameObject()->Find("Cost")), "3");
    EXPECT_EQ(TextOf(owned), "5");
    EXPECT_EQ(owned->GetComponent<Engine::Text>()->color, panel->NormalCostTextColor);

    SetItem("HOLY_BRANCH", 2);
    Frame();
    EXPECT_EQ(TextOf(owned), "5");  // item counts are not followed
    // The gold amount has no bearing on this cost. Its change is what makes the panel read the
    // held count again, so the 2 set earlier appears now, and 2 against 3 switches the colour.
    SetGold(10);
    Frame();
    EXPECT_EQ(TextOf(owned), "2");
    EXPECT_EQ(owned->GetComponent<Engine::Text>()->color, panel->NotEnoughCostTextColor);

    // Another item on the same panel kind makes a second panel; each slot holds one icon.
    board.SetCostValu(*ValuObj::CreateValuITM("herocoin", 1), false);
    ASSERT_EQ(board.Panels().size(), 2u);
    CostPanel* coin = board.Panels().at(1);
    // Setting the same item with a new cost must reuse the panel and leave one icon in its slot,
    // not stack a second one over the first.
    board.SetCostValu(*ValuObj::CreateValuITM("herocoin", 2), false);
    EXPECT_EQ(board.Panels().size(), 2u);
    EXPECT_EQ(coin->gameObject()->Find("IconSlot")->childCount(), 1u);
    ASSERT_NE(coin->Icon(), nullptr);
    EXPECT_EQ(coin->Icon()->AssetImagePath, "Item/material/herocoin");
}

TEST_F(Boards, TheFallingGaugeFallsAtAFixedRateOnGameTime) {
    Engine::SceneObject& o = Holder("Gauge");
    auto& image = o.AddComponent<Engine::Image>();
    image.type = Engine::ImageType::Filled;
    auto& gauge = o.AddComponent<AnimatingGaugeBar>();
    gauge.Initialize();
    gauge.SetRate(0.75f);
    EXPECT_FLOAT_EQ(gauge.Fill(), 0.75f);
    gauge.SetRate(0.2f);
    EXPECT_NEAR(gauge.FallDuration(), 2.5f, 1e-5f);
    Advance(1.25f);
    EXPECT_NEAR(gauge.Fill(), 0.475f, 0.01f);
    clock.SetTimeScale(0);  // paused game: the fall waits
    Advance(1.0f);
    EXPECT_NEAR(gauge.Fill(), 0.475f, 0.01f);
    // The time scale has to be restored here, or the later falls would stand still and their final
    // values would not be reached.
    clock.SetTimeScale(1);
    gauge.SetRate(0.9f);  // a rise ends the fall at once
    EXPECT_FALSE(gauge.IsFalling());
    EXPECT_FLOAT_EQ(gauge.Fill(), 0.9f);
    // Letting time pass after the rise shows that the interrupted fall towards 0.2 is really gone
    // and does not pull the bar down later.
    Advance(2.0f);
    EXPECT_FLOAT_EQ(gauge.Fill(), 0.9f);
    gauge.SetRate(0.5f);
    Advance(3.0f);
    EXPECT_FLOAT_EQ(gauge.Fill(), 0.5f);
    gauge.SetRate(std::nanf(""));  // no rate is an empty bar, never a NaN fill
    Advance(3.0f);
    EXPECT_FLOAT_EQ(gauge.Fill(), 0.0f);
}

// A count of 23 on a base of 10 shows 3 and fills 3 / 10 = 0.3 of the bar; 27 then shows 7.
TEST_F(Boards, CountGaugesShowTheCountModuloTheBase) {
    SetItem("HOLY_BRANCH", 23);
    Engine::SceneObject& o = Holder("Count");
    for (const char* name : {"BaseToken", "CurToken"}) o.AddChild(std::make_unique<Engine::SceneObject>(name)).AddComponent<Engine::Text>();
    Engine::SceneObject& bar = o.AddChild(std::make_unique<Engine::SceneObject>("GaugeBar"));
    // Starting from an empty bar means the 0.3 checked below must come from the gauge.
    bar.AddComponent<Engine::Image>().fillAmount = 0;
    bar.AddComponent<GaugeBar>();
    auto& gauge = o.AddComponent<ItemGauge>();
    // The item has to be named before Init, which shows that item's count at once, without waiting
    // for a frame.
    gauge.itemID = "HOLY_BRANCH";
    gauge.Init(10);
    EXPECT_EQ(TextOf(o.Find("BaseToken")), "10");
    EXPECT_EQ(TextOf(o.Find("CurToken")), "3");
    EXPECT_FLOAT_EQ(bar.GetComponent<Engine::Image>()->fillAmount, 0.3f);
    Frame();
    SetItem("HOLY_BRANCH", 27);
    // The second item is a decoy: if the gauge took any item's change as its own, 99 would show as
    // 9 instead of 7.
    SetItem("herocoin", 99);
    Frame();
    EXPECT_EQ(TextOf(o.Find("CurToken")), "7");
    gauge.Init(0);  // base 0: nothing new is shown
    // Taking a count modulo 0 is undefined for integers in C++, so this base needs its own path.
    // The change to 28 must leave the earlier 7 standing.
    SetItem("HOLY_BRANCH", 28);
    Frame();
    EXPECT_EQ(TextOf(o.Find("CurToken")), "7");

    // Hidden it follows nothing; shown again it reads the count.
    gauge.Init(10);
    o.SetActive(false);
    // The count was 28 when the base went back to 10, so the text reads 8. The change to 24 while
    // hidden must not alter it, even after a frame.
    SetItem("HOLY_BRANCH", 24);
    Frame();
    EXPECT_EQ(TextOf(o.Find("CurToken")), "8");
    // No frame follows: activation itself reads the count, and 24 gives 4.
    o.SetActive(true);
    EXPECT_EQ(TextOf(o.Find("CurToken")), "4");
}

// A concrete button for the abstract parts of the level-up button. It counts Initialize calls and
// records followed levels, so the test can see which callbacks arrived and how often.
class TestLevelUpButton : public UI::GoldLevelUpButton {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TestLevelUpButton>(*this); }
    void Initialize() override { ++initialized; }
    // Setting the unchanged cost again makes the button compare it with the new gold, which
    // refreshes its pressable state and colours.
    void OnWorldAnyVaultValue(WorldEntity*, const ZR::Res::VaultCrn&) override { SetCost(static_cast<std::int32_t>(CurrentCost())); }
    void OnWorldUnitFollowLevel(WorldEntity*, std::int32_t level) override { levels.push_back(level); }
    void OnLevelUpButtonPressed() override {}
    int initialized = 0;
    std::vector<int> levels;
};

TEST_F(Boards, GoldLevelUpButtonIsPressableWhileTheGoldCoversTheCost) {
    Engine::SceneObject& o = Holder("LevelUp");
    for (const char* name : {"Cost", "Label"}) o.AddChild(std::make_unique<Engine::SceneObject>(name)).AddComponent<Engine::Text>();
    auto& uiButton = o.AddComponent<Engine::Button>();
    auto& button = o.AddComponent<TestLevelUpButton>();
    // The path "." stands for the button's own object, where the Engine::Button was added; the
    // other two name its children. The references are filled in before SetEntity, which triggers
    // Initialize.
    button.Button = {".", true};
    button.Cost = {"Cost", true};
    button.LevelUp = {"Label", true};
    WorldEntity* unit = world.Make();
    unit->AddId(7);
    button.SetEntity(unit);
    EXPECT_EQ(button.initialized, 1);

    struct Case {
        std::int64_t gold;
        std::int32_t cost;
        bool pressable;
    };
    // Equal gold and cost is pressable, down to 0 against 0. When not pressable, the cost and the
    // label take two different disabled colours, so each is compared with its own.
    for (const Case& c : {Case{100, 100, true}, Case{99, 100, false}, Case{0, 0, true}, Case{5, 1234567, false}}) {
        SetGold(c.gold);
        button.SetCost(c.cost);
        EXPECT_EQ(uiButton.interactable, c.pressable) << c.gold << " / " << c.cost;
        EXPECT_EQ(o.Find("Cost")->GetComponent<Engine::Text>()->color, c.pressable ? button.EnableTextColor : button.DisableTextColorA);
        EXPECT_EQ(o.Find("Label")->GetComponent<Engine::Text>()->color, c.pressable ? button.EnableTextColor : button.DisableTextColorB);
    }
    // The loop's last row leaves the cost at 1234567 with 5 gold held, which is also the starting
    // point for the change below.
    EXPECT_EQ(TextOf(o.Find("Cost")), Utilities::ZRInteger::FormattedStr(1234567));
    SetGold(2000000);  // the concrete button re-prices on a vault change
    // The frame delivers the vault change to OnWorldAnyVaultValue, which prices the button again:
    // 2000000 covers 1234567, so it becomes pressable without a SetCost from the test.
    Frame();
    EXPECT_TRUE(uiButton.interactable);
    unit->AddWorldUnitFollowLevel(12);
    Frame();
    // Comparing the whole list also checks that the level was reported exactly once.
    EXPECT_EQ(button.levels, std::vector<int>{12});

    // Destroyed, the button leaves no listener behind (the vault list stays, empty).
    canvas->DestroyChild(o);
    // From here on o, button and uiButton refer to destroyed objects and must not be used; the
    // world's entities outlive them.
    WorldEntity* vault = world.context.worldListenerVaultCurrencyEntity();
    ASSERT_TRUE(vault->hasWorldAnyVaultValueListener());
    EXPECT_TRUE(vault->worldAnyVaultValueListener().value.empty());
    // Either outcome is accepted for the unit: the listener component is gone, or it remains with
    // an empty list.
    EXPECT_FALSE(unit->hasWorldUnitFollowLevelListener() && !unit->worldUnitFollowLevelListener().value.empty());
    // No expectation follows on purpose of the checks above: both changes are sent once more so
    // that a listener still registered would be called on the destroyed button.
    SetGold(1);
    unit->ReplaceWorldUnitFollowLevel(13);
    Frame();
}

// Three independent widgets in sequence; none of them relies on the state left by the one before.
TEST_F(Boards, RarityStarsHoldersAndLocks) {
    Engine::SceneObject& starObject = Holder("Star");
    starObject.AddComponent<Engine::Image>();
    auto& star = starObject.AddComponent<UI::UIRarityStar>();
    star.Initialize();
    star.SetState(UI::ERarityStarState::FILLED);
    EXPECT_EQ(starObject.GetComponent<Engine::Image>()->color, (Engine::Color{1, 1, 1, 1}));
    star.SetState(UI::ERarityStarState::INACTIVE);
    EXPECT_FALSE(starObject.activeSelf());
    // Coming right after INACTIVE, this also checks that EMPTY switches the object back on rather
    // than just recolouring it. The colour is black at about half opacity, 128 / 255.
    star.SetState(UI::ERarityStarState::EMPTY);
    EXPECT_TRUE(starObject.activeSelf());
    EXPECT_EQ(starObject.GetComponent<Engine::Image>()->color, (Engine::Color{0, 0, 0, 128.0f / 255.0f}));

    auto& holder = Holder("Holder").AddComponent<WorldEntityHolder>();
    WorldEntity* a = world.Make();
    WorldEntity* b = world.Make();
    // Storing the held entity at call time pins the order: the holder already has the new entity
    // when listeners hear about the previous one.
    std::vector<std::pair<WorldEntity*, WorldEntity*>> seen;  // (previous, held when called)
    holder.OnEntityReplace.AddListener([&](WorldEntity* previous) { seen.emplace_back(previous, holder.Entity); });
    holder.ReplaceEntity(a);
    // Replacing an entity with itself must not notify, so three replacements give two recorded
    // calls.
    holder.ReplaceEntity(a);
    holder.ReplaceEntity(b);
    EXPECT_EQ(seen, (std::vector<std::pair<WorldEntity*, WorldEntity*>>{{nullptr, a}, {a, b}}));
    holder.ClearOnEntitySetEventHandler();
    EXPECT_EQ(holder.OnEntityReplace.ListenerCount(), 0u);
    // Clearing the handlers stops the notification and not the replacement: the entity changes
    // while the record stays at two.
    holder.ReplaceEntity(a);
    EXPECT_EQ(holder.Entity, a);
    EXPECT_EQ(seen.size(), 2u);

    Engine::SceneObject& lockObject = Holder("Lock");
    Engine::SceneObject& locked = lockObject.AddChild(std::make_unique<Engine::SceneObject>("Locked"));
    Engine::SceneObject& unlocked = lockObject.AddChild(std::make_unique<Engine::SceneObject>("Unlocked"));
    auto& lock = lockObject.AddComponent<LockingDevice>();
    lock.LockImage = {"Locked", true};
    lock.UnlockImage = {"Unlocked", true};
    lock.Lock();
    EXPECT_TRUE(lock.IsLock && locked.activeSelf() && !unlocked.activeSelf());
    lock.Unlock();
    EXPECT_TRUE(!lock.IsLock && !locked.activeSelf() && unlocked.activeSelf());
    lock.IsLock = true;  // the flag alone changes no image
    EXPECT_TRUE(unlocked.activeSelf());
}

// A shortfall colours the required number alone: with 99 of 100 held, the "/99" stays outside the
// colour tag. Holding exactly the required amount counts as enough and leaves plain text.
TEST_F(Boards, RequireResourcePanelMarksShortfallsInOrange) {
    Engine::SceneObject& o = Instantiate("Common/RequireResourcePanel");
    auto* panel = o.GetComponent<UI::RequireResourcePanel>();
    ASSERT_NE(panel, nullptr);
    struct Case {
        int required, held;
        const char* gold;
        const char* royal;
    };
    for (const Case& c : {Case{100, 99, "<color=#ffa500ff>100</color>", "<color=#ffa500ff>100</color>/99"}, Case{100, 100, "100", "100/100"},
                          Case{0, 5, "0", "0/5"}}) {
        panel->SetRequireGoldText(c.required, c.held);
        panel->SetRequireRegionPieceText(GameEnums::Region::ROYAL, c.required, c.held);
        EXPECT_EQ(TextOf(o.Find("Gold/Text")), c.gold);
        EXPECT_EQ(TextOf(o.Find("ROYAL/Text")), c.royal);
    }
    panel->SetRequireRegionPieceText(GameEnums::Region::DEL, 1, 0);  // no line: nothing changes
    panel->SetActiveRequireRegionPiecePanel(GameEnums::Region::DEL, false);
    panel->SetActiveRequireRegionPiecePanel(GameEnums::Region::PORT, false);
    EXPECT_FALSE(o.Find("PORT")->activeSelf());
    panel->SetActiveGoldPanel(false);
    EXPECT_FALSE(o.Find("Gold")->activeSelf());
}

// Fills the account and its amounts before creating the strip, so the boards start from known
// values. The closing frame lets them start and receive those values before a test body runs.
class ValuBoardStrip : public Boards {
protected:
    void SetUp() override {
        Boards::SetUp();
        SetGold(1234567);
        SetCurrency(CrnType::diamond, 1234567);
        SetItem("herocoin", 12);
        WorldEntity* self = world.f().GetUserSelf();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use strip
        // and manager without checking them again.
        ASSERT_NE(self, nullptr);
        self->AddWorldUserNickName("Tester");
        self->AddWorldUserPortrait("UP_KNIGHT");
        world.context.ReplaceWorldHeroGrowthLevel(3);
        world.context.ReplaceWorldHeroGrowthExp(150);
        world.context.ReplaceWorldHeroGrowthUILevel(3);
        world.context.ReplaceWorldAccountPower(4321);
        strip = &Instantiate("Common/ValuBoard");
        // The animators record the triggers they receive, which is how CallsOf can see effects
        // that leave no other trace in the scene.
        for (const char* effect : {"GoldEarning", "CrystalEarning", "XpEarning"})
            strip->Find(effect)->AddComponent<Engine::ControllerAnimator>();
        manager = strip->GetComponent<ValuBoardManager>();
        ASSERT_NE(manager, nullptr);
        Frame();
    }
    // Names come in row order, so comparing the list checks both which boards are shown and how
    // they are arranged.
    std::vector<std::string> ShownNames() const {
        std::vector<std::string> out;
        for (BoardCommonValu* b : manager->CurrencyRow()->ShownBoards()) out.push_back(ValuBoardTypeName(b->Type()));
        return out;
    }
    std::vector<std::string> CallsOf(const char* effect) const {
        return strip->Find(effect)->GetComponent<Engine::ControllerAnimator>()->CallLog();
    }
    // The request goes through the event system instead of calling the manager, so the manager's
    // registration as a handler is tested too.
    void ShowValu(std::vector<UI::EValuBoardCurrencyType> kinds) {
        events.TriggerEvent<IValuBoardEventHandler>([&](IValuBoardEventHandler& h) { h.ShowValu(kinds); });
    }
    Engine::SceneObject* strip = nullptr;
    ValuBoardManager* manager = nullptr;
};

TEST_F(ValuBoardStrip, TheRowShowsTheRequestedKindsWithDiamondsLast) {
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"GOLD", "DIAMOND"}));
    // The same amount is set for both currencies: gold is shortened to whole thousands, dropping
    // the 567, while diamonds are written out in full.
    EXPECT_EQ(TextOf(strip->Find("Row/Gold/Amount")), "1234<i>K</i>");
    EXPECT_EQ(TextOf(strip->Find("Row/Diamond/Amount")), "1,234,567");
    ASSERT_NE(strip->Find("Row/Gold")->GetComponent<BoardCommonValu>()->IconImage(), nullptr);

    struct Case {
        std::vector<Kind> request;
        std::vector<std::string> shown;
        bool goldHidden, crystalHidden;
    };
    // Diamonds move to the end wherever they were requested, and the others keep their order.
    // Without diamonds, as in the second row, the request order stands. An earning effect is
    // hidden when its currency is not in the request.
    const Case cases[] = {
        {{Kind::DIAMOND, Kind::herocoin}, {"herocoin", "DIAMOND"}, true, true},
        {{Kind::CRYSTAL, Kind::GOLD}, {"CRYSTAL", "GOLD"}, false, false},
        {{Kind::GACHA_PASS_FREE, Kind::DIAMOND, Kind::UNIT_RESET_TICKET}, {"GACHA_PASS_FREE", "UNIT_RESET_TICKET", "DIAMOND"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.front());
        // The logs are emptied each round because the checks compare them with a list holding a
        // single call.
        for (const char* effect : {"GoldEarning", "CrystalEarning"}) strip->Find(effect)->GetComponent<Engine::ControllerAnimator>()->ClearCalls();
        ShowValu(c.request);
        EXPECT_EQ(ShownNames(), c.shown);
        // The recorded kinds keep the order of the request, with diamonds unmoved, unlike the row
        // on screen.
        EXPECT_EQ(manager->GetShowingValuTypes(), c.request);
        EXPECT_EQ(CallsOf("GoldEarning") == std::vector<std::string>{"trigger hide"}, c.goldHidden);
        EXPECT_EQ(CallsOf("CrystalEarning") == std::vector<std::string>{"trigger hide"}, c.crystalHidden);
    }
    // An empty request hides every board and keeps the recorded kinds.
    ShowValu({});
    EXPECT_TRUE(ShownNames().empty());
    // These are the three kinds from the last row of the table.
    EXPECT_EQ(manager->GetShowingValuTypes().size(), 3u);

    // An item board re-reads its amount on any item count change.
    ShowValu({Kind::herocoin});
    EXPECT_EQ(TextOf(strip->Find("Row/Common1/Amount")), "12");
    world.f().GetItemEntity("herocoin")->ReplaceWorldInvenItemCount(40);
    Frame();
    EXPECT_EQ(TextOf(strip->Find("Row/Common1/Amount")), "40");
}

TEST_F(ValuBoardStrip, TheAccountBoardFillsLevelByLevel) {
    BoardAccountInfo* account = manager->AccountBoard();
    ASSERT_NE(account, nullptr);
    // The level is padded to two digits before it goes into the "Lv.{0}" format.
    EXPECT_EQ(TextOf(strip->Find("Board/Account/Level")), "Lv.03");
    EXPECT_EQ(TextOf(strip->Find("Board/Account/NickName")), "Tester");
    EXPECT_EQ(TextOf(strip->Find("Board/Account/Power")), "4321");
    auto* bar = strip->Find("Board/Account/XpBack/XpBar")->GetComponent<Engine::Image>();
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.5f);  // 150 of 300
    ASSERT_NE(account->AccountIcon(), nullptr);
    EXPECT_EQ(account->AccountIcon()->Thumbnail()->AssetImagePath, "Unit/knight_a");
    EXPECT_FALSE(account->AccountIcon()->TouchPanelObject()->activeSelf());

    // The experience set before the board started came as a change too: a one-second segment.
    Advance(1.05f);
    EXPECT_FALSE(account->IsFilling());
    // Two levels at once: the rest of 3, all of 4, then 5 up to the new experience, 0.5 s each.
    world.context.ReplaceWorldHeroGrowthLevel(5);
    // Level and experience are both set before one frame, so the board meets them together and can
    // plan the whole fill.
    world.context.ReplaceWorldHeroGrowthExp(100);
    Frame();
    EXPECT_TRUE(account->IsFilling());
    // The segments end at 0.5, 1.0 and 1.5 s. The checks fall at 0.45 s (still level 3), 0.55 s
    // (level 4), 1.05 s (level 5) and 1.55 s (finished), each 0.05 s away from a boundary so that
    // rounding of frame times does not decide the result.
    Advance(0.45f);
    EXPECT_EQ(TextOf(strip->Find("Board/Account/Level")), "Lv.03");
    Advance(0.1f);
    EXPECT_EQ(TextOf(strip->Find("Board/Account/Level")), "Lv.04");
    EXPECT_FLOAT_EQ(account->ShownMaxXp(), 400.0f);
    Advance(0.5f);
    EXPECT_EQ(TextOf(strip->Find("Board/Account/Level")), "Lv.05");
    Advance(0.5f);
    EXPECT_FALSE(account->IsFilling());
    EXPECT_FLOAT_EQ(account->ShownXp(), 100.0f);
    // 100 experience filling 0.2 of the bar puts level 5's maximum at 500, after 300 for level 3
    // and 400 for level 4.
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.2f);

    // A higher interface level plays the level-up effect once.
    strip->Find("Board/Account/LevelUpEffect")->AddComponent<Engine::ControllerAnimator>();
    world.context.ReplaceWorldHeroGrowthUILevel(5);
    Frame();
    // Writing the same level again still sends a change, so the board must compare it with the
    // last one; the log below must hold a single trigger.
    world.context.ReplaceWorldHeroGrowthUILevel(5);
    Frame();
    EXPECT_EQ(strip->Find("Board/Account/LevelUpEffect")->GetComponent<Engine::ControllerAnimator>()->CallLog(),
              std::vector<std::string>{"trigger level_up"});
}

TEST_F(ValuBoardStrip, TouchPanelsRepliesAndTheJewelShop) {
    // Each kind of disabling is undone before the next begins, so every check sees the effect of
    // one call.
    manager->DisableTouchInModal();
    EXPECT_FALSE(strip->Find("Row/Gold/TouchPanel")->activeSelf());
    manager->EnableTouchInModal();
    EXPECT_TRUE(strip->Find("Row/Gold/TouchPanel")->activeSelf());
    manager->DisableTouch();
    EXPECT_TRUE(manager->AccountBoard()->DisabledTouch());
    EXPECT_FALSE(strip->Find("JewelShop/TouchPanel")->activeSelf());
    manager->EnableTouch();
    EXPECT_TRUE(strip->Find("JewelShop/TouchPanel")->activeSelf());

    // Gold answers with "show" and the hero icon with "Play". The diamond target must add nothing
    // to the experience effect, whose log is compared whole; for gold the last call is compared,
    // as its log may hold earlier ones.
    manager->TriggerIdleRewardEarnEffect(UI::TargetLoc::ValuGold);
    manager->TriggerIdleRewardEarnEffect(UI::TargetLoc::HeroIcon);
    manager->TriggerIdleRewardEarnEffect(UI::TargetLoc::ValuDiamond);
    EXPECT_EQ(CallsOf("GoldEarning").back(), "trigger show");
    EXPECT_EQ(CallsOf("XpEarning"), std::vector<std::string>{"trigger Play"});

    // The idle stack's reply adds its hero experience to the stack.
    auto reply = std::make_shared<ZR::Res::FieldTakeIdleStack>();
    reply->heroExpAdded = 70;
    // The reply enters as a component on a new entity, tagged with its request path, and the frame
    // hands it to whoever listens for such replies.
    world.Make()->AddWorldProxyServerResp("field/takeIdleStack", reply);
    Frame();
    EXPECT_EQ(world.context.worldHeroGrowthExpStacked().Value, 70);

    // The jewel shop while "cashshop_open" is locked (it opens with the first zone): the toast,
    // nothing opened.
    world.context.ReplaceWorldMainDungeonZone(0);
    std::vector<std::string> toasts;
    int shops = 0;
    std::vector<ValuInfoRequest> infos;
    // The ports replace leaving the strip with plain recorders. They capture the locals above by
    // reference, so those must stay alive while clicks can still reach them.
    Override<ValuBoardPorts>([&](ValuBoardPorts& ports) {
        ports.showUnlockRequiredToast = [&](const std::string& id) { toasts.push_back(id); };
        ports.openJewelShop = [&] { ++shops; };
        ports.openValuInfo = [&](const ValuInfoRequest& r) { infos.push_back(r); };
    });
    Click(*strip->Find("JewelShop"));
    EXPECT_EQ(toasts, std::vector<std::string>{"cashshop_open"});
    EXPECT_EQ(shops, 0);

    // Tapping a board asks for the valuable's information.
    Click(*strip->Find("Row/Diamond"));
    ASSERT_EQ(infos.size(), 1u);
    // The two valuables are separate objects, so their text forms are compared instead of their
    // pointers. The request is expected to carry the held amount.
    EXPECT_EQ(infos[0].valu->ToString(), ValuObj::CreateValuCRN(CrnType::diamond, 1234567)->ToString());
}

}  // namespace
