// The party panel over the main battle: the deck's heroes as cards in their slots, a bench hero
// dragged onto an empty field slot through the hub's event system joining the battle, and the
// speed button's cycle with its rates, sounds and server call.
#include <algorithm>
#include <set>

#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/party/SpeedMode.h"
#include "game/ui/party/PartyPanelRig.h"
#include "platform/engine/ParamAnimator.h"

namespace PartyTest {
namespace {

using UI::Party::SlotState;

class PartyPanel : public PartyPanelRig {
protected:
    // The default party with its third hero moved to the first bench place.
    std::vector<std::int32_t> BenchTheThirdHero() {
        WorldEntity* def = rig.worldInst->GetUserParty("Default");
        std::vector<std::int32_t> ids;
        for (std::int32_t id : def->worldPartyUnitEids().Value)
            if (id >= 0) ids.push_back(id);
        EXPECT_EQ(ids.size(), 3u);
        std::vector<std::int32_t> places(def->worldPartyUnitEids().Value.size(), -1);
        places[0] = ids[0];
        places[1] = ids[1];
        places[6] = ids[2];
        rig.worldInst->UpdatePartyUnitEids(*def, places);
        return ids;
    }
    std::vector<std::int32_t> BattleInField() {
        BattleEntity* e = battle.battleLogicService().instance->GetInFieldUnitsEntity(GameEnums::TeamType::User);
        return e->battleDeckInFieldUnits().WorldEids;
    }
    BattleEntity* Deck(std::int32_t eid) { return ContextsExtensions::GetEntityWithBattleDeckUnit(battle, eid); }
    // The panel on the main battle, stepped until combat runs and the bench hero may join.
    std::vector<std::int32_t> StartWithABenchHeroReady() {
        const auto ids = BenchTheThirdHero();
        party->Open("MainBattle", GameEnums::PartyType::MainBattle);
        StartPanel();
        StartBattle();
        for (int i = 0; i < 600 && !(party->isInCombat() && CardIn(6) && Deck(ids[2])->battleDeckTimerJoinCooltime().Value <= 0); ++i)
            Step();
        EXPECT_TRUE(party->isInCombat() && CardIn(6));
        return ids;
    }
};

TEST_F(PartyPanel, ABenchHeroDraggedOntoAnEmptyFieldSlotJoinsTheBattle) {
    const auto ids = BenchTheThirdHero();
    party->Open("MainBattle", GameEnums::PartyType::MainBattle);
    StartPanel();
    StartBattle();
    for (int i = 0; i < 40 && !(party->isInCombat() && CardIn(6)); ++i) Step();
    ASSERT_TRUE(party->isContextSet());
    ASSERT_TRUE(party->isInCombat());
    // The deck's heroes in their slots; the open empty field slot is Empty for the default
    // party, the closed ones Locked (three field slots are open in the fixture account).
    ASSERT_TRUE(CardIn(0) && CardIn(1) && CardIn(6));
    EXPECT_EQ(CardIn(6)->UnitEid(), ids[2]);
    EXPECT_EQ(SlotAt(2).State(), SlotState::Empty);
    EXPECT_EQ(SlotAt(3).State(), SlotState::Locked);
    EXPECT_EQ(SlotAt(0).State(), SlotState::Using);
    EXPECT_EQ(panels[6]->bound, ids[2]);
    EXPECT_EQ(panels[0]->init, "MainBattle/MainBattle");
    EXPECT_FALSE(CardIn(0)->powerPanel);
    EXPECT_EQ(CardIn(0)->holdTime, 0.0f);
    EXPECT_EQ(CardIn(0)->triggers, std::vector<std::string>{"Drop"});  // field cards drop in
    EXPECT_TRUE(CardIn(6)->triggers.empty());

    // The bench hero is ready to join once its cooldown has run out.
    for (int i = 0; i < 600 && Deck(ids[2])->battleDeckTimerJoinCooltime().Value > 0; ++i) Step();
    ASSERT_LE(Deck(ids[2])->battleDeckTimerJoinCooltime().Value, 0.0f);

    TestCard* bench = CardIn(6);
    Drag(bench->CardObject(), SlotAt(2).SlotObject());
    EXPECT_EQ(party->holdingUnitCard(), nullptr) << "the release clears the held card";
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "UI_CARD_DISLODGE"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "UI_CARD_REPLACE"), 1);
    EXPECT_TRUE(toasts.empty());
    for (int i = 0; i < 30 && std::find(BattleInField().begin(), BattleInField().end(), ids[2]) == BattleInField().end(); ++i)
        Step();
    const auto inField = BattleInField();
    ASSERT_GE(inField.size(), 3u);
    EXPECT_EQ(inField[2], ids[2]) << "the hero stands in the field slot it was dropped on";
    Steps(3);
    ASSERT_NE(CardIn(2), nullptr);
    EXPECT_EQ(CardIn(2)->UnitEid(), ids[2]) << "the panel follows the battle's new deck list";
    EXPECT_EQ(CardIn(6), nullptr);
}

TEST_F(PartyPanel, APanelOpenedWhileItsBattleFightsTakesTheCardsAndTheCombatAtOnce) {
    const auto ids = BenchTheThirdHero();
    StartBattle();
    auto fighting = [this] {
        BattleManagerEntity* state = manager.btlMgrStateEntity();
        return state && state->isBtlMgrStateCombat();
    };
    for (int i = 0; i < 600 && !fighting(); ++i) Step();
    ASSERT_TRUE(fighting());
    party->Open("MainBattle", GameEnums::PartyType::MainBattle);
    StartPanel();
    for (int i = 0; i < 10 && !CardIn(6); ++i) Step();
    EXPECT_TRUE(party->isInCombat()) << "a press on a ready card is taken before the next wave";
    ASSERT_NE(CardIn(6), nullptr);
    EXPECT_EQ(CardIn(6)->UnitEid(), ids[2]);
}

TEST_F(PartyPanel, DropsThatCannotBeMadePutTheCardBack) {
    const auto ids = StartWithABenchHeroReady();
    ASSERT_TRUE(CardIn(6));
    struct Case {
        const char* what;
        int from;
        Engine::Vector2 offset;  // from the target slot's centre
        int to;
    } cases[] = {
        {"far from every slot", 6, {0, 150}, 4},
        {"onto a locked field slot", 6, {0, 0}, 4},
        {"onto the own row", 6, {0, -60}, 7},
        // The card is held at 0.2 of its height: its centre is 42 px above the pointer.
        {"one slot height from the centre", 6, {0, -182}, 2},
    };
    for (const Case& c : cases) {
        sounds.clear();
        TestCard* card = CardIn(c.from);
        ASSERT_NE(card, nullptr) << c.what;
        const auto at = CentreOf(SlotAt(c.to).SlotObject());
        Drag(card->CardObject(), {at.x + c.offset.x, at.y + c.offset.y});
        EXPECT_EQ(CardIn(c.from), card) << c.what;
        EXPECT_EQ(SlotAt(c.from).State(), SlotState::Using) << c.what;
        EXPECT_EQ(panels[static_cast<std::size_t>(c.from)]->bound, card->UnitEid()) << c.what;
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "UI_CARD_RESTORE"), 1) << c.what;
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "UI_CARD_REPLACE"), 0) << c.what;
    }
    // A field hero onto the empty open bench slot retreats (two heroes stand in the field).
    sounds.clear();
    TestCard* field0 = CardIn(0);
    const std::int32_t retreating = field0->UnitEid();
    ASSERT_TRUE(party->isInCombat());
    Drag(field0->CardObject(), SlotAt(7).SlotObject());
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "UI_CARD_REPLACE"), 1);
    BattleEntity* bench = battle.battleLogicService().instance->GetOutFieldUnitsEntity(GameEnums::TeamType::User);
    for (int i = 0; i < 30 && bench->battleDeckOutFieldUnits().WorldEids.at(1) != retreating; ++i) Step();
    EXPECT_EQ(bench->battleDeckOutFieldUnits().WorldEids.at(1), retreating) << "into the bench slot it was dropped on";
    EXPECT_EQ(BattleInField().at(0), -1);
}

TEST_F(PartyPanel, ABenchCardOnAFieldCardSwapsTheHeroesAndTheReceivingPanelGlowsLater) {
    const auto ids = StartWithABenchHeroReady();
    int trySwaps = 0;
    party->TrySwapEvent.AddListener([&] { ++trySwaps; });
    std::vector<std::int32_t> swapped;
    party->SwapUnitEvent.AddListener([&](std::int32_t eid) { swapped.push_back(eid); });
    Drag(CardIn(6)->CardObject(), SlotAt(1).SlotObject());
    EXPECT_EQ(trySwaps, 1);
    EXPECT_TRUE(panels[1]->animations.empty()) << "the glow waits its tenth of a second";
    Steps(6);
    EXPECT_EQ(panels[1]->animations, std::vector<std::string>{"glow"});
    // The battle's swap request names the field hero as the source.
    EXPECT_EQ(swapped, std::vector<std::int32_t>{ids[2]});
    for (int i = 0; i < 30 && BattleInField().at(1) != ids[2]; ++i) Step();
    EXPECT_EQ(BattleInField().at(1), ids[2]);
    EXPECT_EQ(battle.battleLogicService().instance->GetOutFieldUnitsEntity(GameEnums::TeamType::User)->battleDeckOutFieldUnits().WorldEids.at(0),
              ids[1]);
}

// The end of combat lets go of a pressed card whether or not its drag has begun: the card is in
// its slot at once, and the rest of the gesture moves nothing, sounds nothing and sends nothing.
class PartyPanelCombatEnd : public PartyPanel, public ::testing::WithParamInterface<bool> {};

TEST_P(PartyPanelCombatEnd, LetsGoOfThePressedCardAndTheDropDoesNothing) {
    const bool dragBegun = GetParam();
    StartWithABenchHeroReady();
    TestCard* bench = CardIn(6);
    stepWorld = false;  // the World and the battle hold still through the gesture
    const auto from = CentreOf(bench->CardObject()), to = CentreOf(SlotAt(2).SlotObject());
    PointerDown(from);
    ASSERT_NE(party->holdingUnitCard(), nullptr);
    if (dragBegun) {
        PointerMove({from.x, from.y + 40});
        PointerMove({to.x, to.y - 20});
        EXPECT_EQ(CardIn(6), nullptr) << "the card left its slot";
    }
    party->OnBtlMgrAnyStateDefeat(nullptr);
    EXPECT_EQ(CardIn(6), bench) << "back at once";
    EXPECT_EQ(party->holdingUnitCard(), nullptr);
    sounds.clear();
    if (!dragBegun) {
        PointerMove({from.x, from.y + 40});
        PointerMove({to.x, to.y - 20});
        EXPECT_EQ(CardIn(6), bench) << "a card let go of is not picked up by the moves after";
    }
    PointerUp(to);
    EXPECT_EQ(CardIn(6), bench);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(rig.contexts.input().GetEntities().size(), 0u) << "no command";
}
INSTANTIATE_TEST_SUITE_P(PartyPanel, PartyPanelCombatEnd, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "DuringTheDrag" : "AfterThePressBeforeTheDrag"; });

TEST_F(PartyPanel, APressOutsideCombatHoldsNothing) {
    BenchTheThirdHero();
    party->Open("MainBattle", GameEnums::PartyType::MainBattle);
    StartPanel();
    StartBattle();
    for (int i = 0; i < 40 && !(party->isInCombat() && CardIn(6)); ++i) Step();
    ASSERT_TRUE(CardIn(0));
    party->OnCombatFinished();
    stepWorld = false;  // the next wave's combat would take the press
    const Engine::Vector2 at = CentreOf(CardIn(0)->CardObject());
    ASSERT_TRUE(HitsAt(at, CardIn(0)->CardObject()));
    PointerDown(at);
    EXPECT_EQ(party->holdingUnitCard(), nullptr);
    PointerUp(at);
}

TEST_F(PartyPanel, AnEnemyDeckUpdateChangesNothingAndClosedSlotsLock) {
    party->Open("ArenaBattle", GameEnums::PartyType::Arena);
    StartPanel();
    // Without a battle the slots start Void when open and Locked when closed.
    EXPECT_EQ(SlotAt(0).State(), SlotState::Void);
    EXPECT_EQ(SlotAt(3).State(), SlotState::Locked);
    EXPECT_EQ(SlotAt(6).State(), SlotState::Void);
    EXPECT_EQ(SlotAt(8).State(), SlotState::Locked);  // two bench slots are open
    party->OnBattleDeckAnyInFieldUnits(nullptr, {});
    EXPECT_FALSE(party->uiInFieldUnitEids().has_value());
    // An empty list shorter than the slots leaves them as they were; an open empty slot of an
    // arena party is Void, of the main battle Empty.
    party->UpdateUnitCardSlotsAsync({-1, -1, -1, -1});
    EXPECT_EQ(SlotAt(2).State(), SlotState::Void);
    EXPECT_EQ(SlotAt(3).State(), SlotState::Locked);
    EXPECT_EQ(SlotAt(6).State(), SlotState::Void);
}

// The boss notice of a room-type battle as its combat starts: waves count from 1, so the one
// wave of a single-wave room and the last of three show it; a wave without a boss, and a wave
// number outside the plan, show nothing.
TEST_F(PartyPanel, ARoomTypeBattleShowsTheBossNoticeOnItsWavesFromTheFirstToTheLast) {
    struct Case {
        const char* battle;
        int waves, wave;
        bool boss, shown;
    };
    const Case cases[] = {
        {"RoomBattle", 1, 1, true, true},    {"ClashBattle", 3, 3, true, true}, {"EclipseBattle", 3, 1, true, true},
        {"AbyssBattle", 3, 2, false, false}, {"RoomBattle", 3, 0, true, false}, {"ClashBattle", 3, 4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.battle) + " wave " + std::to_string(c.wave) + " of " + std::to_string(c.waves));
        BuildPanel();
        Engine::SceneObject& noti = Box(*party->gameObject(), "BossNoti", 0, 200, 300, 80);
        auto& animator = noti.AddComponent<Engine::ParamAnimator>();
        party->bossNotiAnimator = Engine::ObjectRef{"BossNoti", true};
        BattleContext& b = *rig.contexts.battle(c.battle);
        BattleManagerContext& m = *rig.contexts.battleManager(c.battle);
        if (!b.isBattleListenerUI()) b.CreateEntity()->isBattleListenerUI(true);
        if (!m.isBtlMgrListenerUI()) m.CreateEntity()->isBtlMgrListenerUI(true);
        auto plan = std::make_shared<ZR::Res::BattleSpawn>();
        for (int n = 1; n <= c.waves; ++n) {
            std::vector<ZR::Res::GroupSpawnBase> groups;
            groups.emplace_back(0, std::vector<std::string>{"GOBLIN_A"}, 3, -1, 1.0, 1.0, 0, 0, 0.5f);
            plan->waveSpawns.emplace_back(n, std::move(groups), 1.0f, c.boss ? "GOBLIN_A" : "", 4, -1, 1.0, 1.0);
        }
        m.ReplaceBtlMgrRoomInfo("", 0, 0, plan);
        m.ReplaceBtlMgrWave(1, c.wave, nullptr);
        party->Open(c.battle, GameEnums::PartyType::MainBattle);
        StartPanel();
        ASSERT_TRUE(party->isContextSet());
        sounds.clear();
        party->OnBtlMgrAnyStateCombat(nullptr);
        EXPECT_EQ(animator.IsTriggerSet("show"), c.shown);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "UI_CHECK_BOSS_POPUP"), c.shown ? 1 : 0);
    }
}

TEST(PartySpeed, TheCycleFollowsTheUnlocksWithItsRatesSoundsAndLooks) {
    using UI::Party::NextSpeedMode;
    struct Case {
        bool x2, x3;
        std::vector<std::int32_t> cycle;
    } cases[] = {
        {true, false, {0, 1, 0, 1}},
        {true, true, {0, 1, 2, 0, 1}},
        {false, true, {0, 1, 2, 0}},
        {false, false, {0, 0}},  // the button is locked in its template; a click stays normal
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i + 1 < c.cycle.size(); ++i)
            EXPECT_EQ(NextSpeedMode(c.cycle[i], c.x2, c.x3), c.cycle[i + 1]) << c.x2 << c.x3 << " from " << c.cycle[i];
    }
    EXPECT_EQ(NextSpeedMode(2, true, false), 0) << "triple speed from the server without the unlock falls back";
    EXPECT_EQ(UI::Party::SpeedModeRate(0), 1.0f);
    EXPECT_EQ(UI::Party::SpeedModeRate(1), 1.5f);
    EXPECT_EQ(UI::Party::SpeedModeRate(2), 2.5f);
    EXPECT_FALSE(UI::Party::SpeedModeRate(3).has_value());
    EXPECT_EQ(UI::Party::SpeedModeSound(0), "UI_1X_SPEED");
    EXPECT_EQ(UI::Party::SpeedModeSound(2), "UI_2X_SPEED");
    EXPECT_EQ(UI::Party::SpeedModeLook(2)->trigger, "3x");
    EXPECT_EQ(UI::Party::SpeedModeLook(1)->state, "SpeedDouble");
    EXPECT_FALSE(UI::Party::SpeedModeLook(-1).has_value());
}

// Records what the currency board is asked to show.
struct BoardProbe : Engine::Behaviour, UI::IValuBoardEventHandler {
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BoardProbe>(); }
    void DisableTouch() override {}
    void EnableTouch() override {}
    void SetMailboxBadgeUpdateDisabled(bool) override {}
    void ShowValu(const std::vector<UI::EValuBoardCurrencyType>& types) override {
        shown.clear();
        for (auto t : types) shown.push_back(static_cast<int>(t));
    }
    void EnableTouchInModal() override {}
    void DisableTouchInModal() override {}
    std::vector<int> shown;
};

TEST_F(PartyPanel, OpeningShowsGoldAndDiamondOnTheCurrencyBoardAndThePartyBoard) {
    Engine::SceneObject board("ValuBoard");
    auto& probe = board.AddComponent<BoardProbe>();
    events.StartListening<UI::IValuBoardEventHandler>(board);
    // The hero inventory's open and back buttons, bound to the panel as the template binds them.
    auto button = [this](const char* name, float x, void (UI::Party::Party::*handler)()) -> Engine::SceneObject& {
        Engine::SceneObject& o = Box(*canvas, name, x, 250, 120, 60, true);
        o.AddComponent<Engine::Button>().onClick.AddListener([panel = party, handler] { (panel->*handler)(); });
        return o;
    };
    Engine::SceneObject& openInventory = button("OpenInventoryButton", -300, &UI::Party::Party::OnClickOpenBoutiqueInventoryButton);
    Engine::SceneObject& back = button("InventoryBackButton", 300, &UI::Party::Party::OnClickBoutiqueBackButton);
    auto click = [this](Engine::SceneObject& target) { EXPECT_TRUE(Click(target)) << target.name(); };
    click(openInventory);
    EXPECT_FALSE(party->gameObject()->Find("PartyBoard")->activeSelf());
    click(back);
    EXPECT_TRUE(party->gameObject()->Find("PartyBoard")->activeSelf()) << "the inventory's back button shows it again";
    click(openInventory);
    party->Open("MainBattle", GameEnums::PartyType::MainBattle);
    EXPECT_EQ(probe.shown, (std::vector<int>{1, 2}));  // gold, diamond
    EXPECT_TRUE(party->gameObject()->Find("PartyBoard")->activeSelf());
    events.StopListening<UI::IValuBoardEventHandler>(board);
}

TEST_F(PartyPanel, TheSpeedButtonStoresSendsAndAppliesTheMode) {
    rig.w().ReplaceWorldHeroBuffSpeedMode(0);
    unlocked = {"x2_speed_up", "x3_speed_up"};
    party->Open("MainBattle", GameEnums::PartyType::MainBattle);
    StartPanel();
    // First start with triple speed unlocked: the notice once, and the flag saved.
    EXPECT_EQ(toasts, std::vector<std::string>{"TOAST_MSG_BATTLE_SPEED_X3_OPEN"});
    EXPECT_TRUE(rig.f().GetHeroStateBoolValue("hst#b#3x_speed_unlocked"));
    auto sent = [this](const std::string& cmd) {
        return std::count_if(rig.server.calls.begin(), rig.server.calls.end(), [&](const auto& c) { return c.cmd == cmd; });
    };
    const std::vector<float> rates = {1.5f, 2.5f, 1.0f};
    const std::vector<std::string> clickSounds = {"UI_2X_SPEED", "UI_2X_SPEED", "UI_1X_SPEED"};
    // Clicked through the event system at the speed button's centre.
    Engine::SceneObject& speedButton = *party->SpeedButtonAnimator.Resolve(*party->gameObject());
    for (std::size_t i = 0; i < rates.size(); ++i) {
        sounds.clear();
        ASSERT_TRUE(Click(speedButton));
        EXPECT_EQ(time.rate, rates[i]);
        EXPECT_EQ(sounds, std::vector<std::string>{clickSounds[i]});
    }
    EXPECT_EQ(rig.w().worldHeroBuffSpeedMode().Value, 0);
    ASSERT_EQ(sent("hero/setBuffSpeedMode"), 3);
    EXPECT_TRUE(rig.f().IsTutoDone("TUT_039"));
    // The mode the World already holds sends nothing.
    party->SetSpeedMode(0);
    EXPECT_EQ(sent("hero/setBuffSpeedMode"), 3);
    // A failed call leaves the chosen mode in place.
    party->SetSpeedMode(1);
    for (auto& c : rig.server.calls)
        if (c.cmd == "hero/setBuffSpeedMode" && c.fail) c.fail();
    EXPECT_EQ(rig.w().worldHeroBuffSpeedMode().Value, 1);

    // A second panel does not show the notice again.
    toasts.clear();
    BuildPanel();
    StartPanel();
    EXPECT_TRUE(toasts.empty());
}

}  // namespace
}  // namespace PartyTest
