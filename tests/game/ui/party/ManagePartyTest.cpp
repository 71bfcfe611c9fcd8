// Party management through the event system: opening copies the party into its editing copy,
// taps and drags edit the copy, Save, Revert, Enter, Back and Close follow their rules, and the
// nightmare party refuses its banned family.
#include <algorithm>

#include "contexts/BattleManagerContext.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/contexts/ContextRecords.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/cards/ValuCardGrid.h"
#include "game/ui/controls/Buttons.h"
#include "platform/engine/Effects.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/party/ManagePartyRig.h"
#include "game/ui/party/NightmareBan.h"
#include "game/ui/party/PartyInput.h"
#include "game/base/text/ZRInteger.h"
#include "game/world/UnitHelperService.h"
#include "contexts/WorldEntityIndices.h"

namespace PartyTest {
namespace {

using UI::Party::ManageParty;

class ManagePartyTest : public ManagePartyRig {
protected:
    std::vector<std::int32_t> CopyIds() { return rig.worldInst->GetUserParty("Default_M")->worldPartyUnitEids().Value; }
    std::vector<std::int32_t> PartyIds() { return rig.worldInst->GetUserParty("Default")->worldPartyUnitEids().Value; }
};

TEST_F(ManagePartyTest, OpeningShowsThePartyInItsSlotsWithTheLocksAndTheTitle) {
    texts.Add("DEFAULT_PARTY", "Party");
    screen->Open("Default");
    EXPECT_EQ(sounds.front(), "UI_OPEN_MANAGE_PARTY");
    EXPECT_EQ(Find("Header/TitleText").GetComponent<Engine::Text>()->text, "Party") << "the title is a text id, shown in the player's language";
    EXPECT_EQ(screen->managePartyID(), "Default_M");
    EXPECT_EQ(CopyIds(), PartyIds());
    ASSERT_EQ(screen->partyUnitGuids().size(), 10u);
    EXPECT_EQ(screen->partyUnitGuids()[0], "u-0001");
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_NE(CardIn(i), nullptr) << i;
        EXPECT_EQ(CardIn(i)->UnitGuid(), screen->partyUnitGuids()[i]);
    }
    EXPECT_EQ(CardIn(3), nullptr);
    // Three field and two bench positions are open in the fixture account.
    const bool locked[10] = {false, false, false, true, true, true, false, false, true, true};
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(screen->MemberSlot(i)->IsLocked(), locked[i]) << i;
    EXPECT_FALSE(screen->IsPartyChanged());
    EXPECT_EQ(rig.w().worldUIStatUpdatePartyInfo().PartyID, "Default_M");
    // The power shows at once.
    EXPECT_EQ(Find("Header/PartyPowerText").GetComponent<Engine::Text>()->text,
              Utilities::ZRInteger::FormattedStr(rig.helper->GetPartyPower(*rig.worldInst->GetUserParty("Default_M"))));
    screen->ShowButton(ManageParty::ButtonFlag::REVERT | ManageParty::ButtonFlag::ENTER);
    EXPECT_TRUE(Find("Buttons/RevertButtonHolder").activeSelf());
    EXPECT_FALSE(Find("Buttons/SaveButtonHolder").activeSelf());
    EXPECT_TRUE(Find("Buttons/EnterButtonPanel").activeSelf());
}

TEST_F(ManagePartyTest, TheCandidateGridHoldsThePlayersUnitsAndFollowsTheRegionFilterAndTheSortMenu) {
    screen->Open("Default");
    UI::CardSlots::UnitCardSlotGrid* grid = screen->GetUnitCardGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->_partyType, GameEnums::PartyType::Default_M);
    auto sorted = [](std::vector<std::int32_t> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    auto ofRegion = [&](const std::string& region) {
        std::vector<std::int32_t> out;
        for (WorldEntity* u : rig.helper->GetPlayerUnits())
            if (region.empty() || u->worldGDUnit().GDUnit->GetUnitStat()->region == region) out.push_back(u->id().Value);
        return sorted(out);
    };
    // Every unit of the account; the party's members sort behind the others.
    const std::vector<std::int32_t> all = grid->GetUnitEids();
    ASSERT_EQ(sorted(all), ofRegion(""));
    const std::vector<std::int32_t> members = screen->GetPartyUnitEids();
    auto isMember = [&](std::int32_t id) { return std::find(members.begin(), members.end(), id) != members.end(); };
    const auto firstMember = std::find_if(all.begin(), all.end(), isMember);
    ASSERT_NE(firstMember, all.end());
    EXPECT_TRUE(std::all_of(firstMember, all.end(), isMember));
    // The region toggles (the first one: every region) through the event system.
    auto* filter = Find("ListControls/RegionFilter").GetComponent<UI::RegionFilterPanel>();
    filter->Start();
    sounds.clear();
    EXPECT_TRUE(Click(Find("ListControls/RegionFilter/Toggle1")));
    EXPECT_EQ(sorted(grid->GetUnitEids()), ofRegion("ROYAL"));
    EXPECT_FALSE(grid->GetUnitEids().empty());
    EXPECT_EQ(sounds, std::vector<std::string>{"UI_TOUCH"});
    EXPECT_TRUE(Click(Find("ListControls/RegionFilter/Toggle3")));
    EXPECT_EQ(sorted(grid->GetUnitEids()), ofRegion("BAZ"));
    EXPECT_TRUE(Click(Find("ListControls/RegionFilter/Toggle0")));
    EXPECT_EQ(grid->GetUnitEids(), all);
    // The sort menu's order button.
    auto* menu = Find("ListControls/SortMenu").GetComponent<UI::CardSlots::SortMenu>();
    menu->Start();
    EXPECT_TRUE(Click(Find("ListControls/SortMenu/SortOrderButton")));
    EXPECT_EQ(menu->sortOrderType, UI::CardSlots::SortOrderType::Descend);
    EXPECT_TRUE(Find("ListControls/SortMenu/SortOrderButton/Descend").activeSelf());
    EXPECT_EQ(sorted(grid->GetUnitEids()), sorted(all));
}

TEST_F(ManagePartyTest, TheSmoothRestartOpensTheLightLoadingWindow) {
    const auto& source = UI::Party::ManagePartyEnvSource::Of(&ui->Services()).make;
    ASSERT_TRUE(source);
    const UI::Party::ManagePartyEnv bound = source();
    ASSERT_TRUE(bound.openLoadingWindow);
    bound.openLoadingWindow("SmoothRestart");
    EXPECT_TRUE(hub->IsLoadingWindowOpened("SmoothRestart"));
    const auto& heavy = hub->LoadingWinHeavyCallers();
    EXPECT_EQ(std::find(heavy.begin(), heavy.end(), "SmoothRestart"), heavy.end()) << "the light window, not the full cover";
    bound.closeLoadingWindow("SmoothRestart");
    EXPECT_FALSE(hub->IsLoadingWindowOpened("SmoothRestart"));
}

TEST_F(ManagePartyTest, TheSortMenuListsItsTypesAndAPickedTypeSortsTheGrid) {
    screen->Open("Default");
    UI::CardSlots::UnitCardSlotGrid* grid = screen->GetUnitCardGrid();
    auto* menu = Find("ListControls/SortMenu").GetComponent<UI::CardSlots::SortMenu>();
    menu->Start();
    Engine::SceneObject& list = Find("ListControls/SortMenu/SortTypeButton/Template");
    EXPECT_FALSE(list.activeSelf());
    // The type button opens the list, one row per offered type, the current one checked.
    EXPECT_TRUE(Click(Find("ListControls/SortMenu/SortTypeButton")));
    ASSERT_TRUE(list.activeSelf());
    std::vector<Engine::SceneObject*> rows;
    for (const auto& child : list.children())
        if (child->activeSelf()) rows.push_back(child.get());
    ASSERT_EQ(rows.size(), menu->AllSortType.size());
    EXPECT_TRUE(rows[0]->Find("Checkmark")->activeSelf());
    EXPECT_FALSE(rows[1]->Find("Checkmark")->activeSelf());
    const std::string level = menu->Labels().at(1);
    EXPECT_EQ(rows[1]->Find("Label")->GetComponent<Engine::Text>()->text, level);
    // A second press closes it again without a change.
    EXPECT_TRUE(Click(Find("ListControls/SortMenu/SortTypeButton")));
    EXPECT_FALSE(list.activeSelf());
    EXPECT_EQ(menu->GetSortType(), UI::CardSlots::SortType::Power);
    // Picking the level row closes the list, shows its label and sorts the grid by level.
    EXPECT_TRUE(Click(Find("ListControls/SortMenu/SortTypeButton")));
    Engine::SceneObject* levelRow = nullptr;
    for (const auto& child : list.children())
        if (child->activeSelf() && child->Find("Label")->GetComponent<Engine::Text>()->text == level) levelRow = child.get();
    ASSERT_NE(levelRow, nullptr);
    EXPECT_TRUE(Click(*levelRow));
    EXPECT_FALSE(list.activeSelf());
    EXPECT_EQ(menu->GetSortType(), UI::CardSlots::SortType::Level);
    EXPECT_EQ(Find("ListControls/SortMenu/SortTypeButton/Text").GetComponent<Engine::Text>()->text, level);
    const std::vector<std::int32_t> ids = grid->GetUnitEids();
    const std::vector<std::int32_t> members = screen->GetPartyUnitEids();
    auto levelOf = [&](std::int32_t id) { return ContextsExtensions::GetEntityWithId(rig.w(), id)->worldUnitFollowLevel().Value; };
    auto member = [&](std::int32_t id) { return std::find(members.begin(), members.end(), id) != members.end(); };
    for (std::size_t i = 1; i < ids.size(); ++i)
        if (member(ids[i - 1]) == member(ids[i])) {
            EXPECT_GE(levelOf(ids[i - 1]), levelOf(ids[i])) << i;
        }
}

TEST_F(ManagePartyTest, SaveAndRevertFollowTheChangesAndSaveSendsTheListOnce) {
    screen->Open("Default");
    EXPECT_TRUE(Click(Find("Buttons/SaveButtonHolder/SaveButton")));
    const auto played = PlayedSfx();
    EXPECT_NE(std::find(played.begin(), played.end(), "UI_DECK_COMPLETE"), played.end())
        << "the save button's own click sound";
    EXPECT_TRUE(Click(Find("Buttons/RevertButtonHolder/RevertButton")));
    EXPECT_EQ(toasts, (std::vector<std::string>{"POPUP_PARTY_SETTING_SAVE_NONE", "POPUP_PARTY_SETTING_REVERT_NONE"}));
    EXPECT_TRUE(Calls("party/setUnits").empty());

    // A tap on the archer's member card takes it out; the copy follows at once.
    const std::int32_t archer = Unit("u-0003")->id().Value;
    EXPECT_TRUE(Click(CardIn(2)->CardObject()));
    EXPECT_EQ(sounds.back(), "UI_DECK_REMOVE");
    EXPECT_EQ(CardIn(2), nullptr);
    EXPECT_EQ(CopyIds()[2], -1);
    EXPECT_EQ(PartyIds()[2], archer) << "the real party waits for the save";
    EXPECT_TRUE(screen->IsPartyChanged());
    EXPECT_TRUE(Click(Find("Buttons/RevertButtonHolder/RevertButton")));
    EXPECT_FALSE(screen->IsPartyChanged());
    EXPECT_EQ(CopyIds()[2], archer);
    ASSERT_NE(CardIn(2), nullptr) << "the card comes back from the cache";

    toasts.clear();
    EXPECT_TRUE(Click(CardIn(2)->CardObject()));
    EXPECT_TRUE(Click(Find("Buttons/SaveButtonHolder/SaveButton")));
    EXPECT_EQ(toasts, std::vector<std::string>{"POPUP_PARTY_SETTING_SAVE_DESC"});
    EXPECT_FALSE(screen->IsPartyChanged()) << "the saved list is the new old one";
    EXPECT_EQ(loading, std::vector<std::string>{"open SmoothRestart"});
    EXPECT_EQ(idleRestarts, 1);
    Frame();
    const auto calls = Calls("party/setUnits");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].find("\"u-0001\""), std::string::npos);
    EXPECT_EQ(calls[0].find("\"u-0003\""), std::string::npos);
    EXPECT_EQ(PartyIds()[2], -1) << "the command updates the real party";
}

TEST_F(ManagePartyTest, AnEmptyFieldRefusesSaveAndEnterAndEnterRaisesItsEventAFrameLater) {
    screen->Open("Default");
    int entered = 0;
    screen->EnterBattleEvent.AddListener([&] { ++entered; });
    // Unchanged: no command, the event one frame later, then the screen closes.
    Tap(Find("Buttons/EnterButtonPanel/EnterButtonHolder/EnterButton"));
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(InputEntities(), 0u);
    Frame();
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(menuClosed, 1);
    // The opener says no: the screen stays and the light loading window goes.
    screen->IsBattleEnterable = [] { return false; };
    EXPECT_TRUE(Click(CardIn(0)->CardObject()));  // a change
    UI::ButtonComponents::BaseButton::ResetBlock();  // the enter button's click block, as 0.25 s later
    Tap(Find("Buttons/EnterButtonPanel/EnterButtonHolder/EnterButton"));
    EXPECT_EQ(loading, std::vector<std::string>{"open SmoothRestart"});
    Frame();
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(menuClosed, 1);
    EXPECT_EQ(loading.back(), "close SmoothRestart");
    EXPECT_EQ(Calls("party/setUnits").size(), 1u) << "Enter sends the changed list";
    EXPECT_TRUE(screen->IsPartyChanged()) << "Enter does not move the saved list";

    // Every member on the bench: the field counts as empty.
    screen->SetPartyUnitGuids({"", "", "", "", "", "", "u-0001", "u-0002", "", ""});
    toasts.clear();
    Tap(Find("Buttons/SaveButtonHolder/SaveButton"));
    UI::ButtonComponents::BaseButton::ResetBlock();
    Tap(Find("Buttons/EnterButtonPanel/EnterButtonHolder/EnterButton"));
    Frame();
    EXPECT_EQ(toasts, (std::vector<std::string>{"WARN_BEFORE_LAST_MEMBER_LEAVE_PARTY", "WARN_BEFORE_LAST_MEMBER_LEAVE_PARTY"}));
    EXPECT_EQ(entered, 2);
}

TEST_F(ManagePartyTest, BackAsksAboutChangesWhileCloseDropsThem) {
    screen->Open("Default");
    EXPECT_TRUE(Click(Find("Header/BackButtonHolder/BackButton")));
    EXPECT_EQ(menuClosed, 1) << "nothing changed: back closes";
    EXPECT_EQ(ModalCount(), 0u);

    EXPECT_TRUE(Click(CardIn(1)->CardObject()));
    EXPECT_TRUE(Click(Find("Header/BackButtonHolder/BackButton")));
    Settle();
    ASSERT_EQ(ModalCount(), 1u);
    ASSERT_NE(TopModalObject()->GetComponent<UI::Party::ManagePartySavePopup>(), nullptr);
    EXPECT_EQ(menuClosed, 1);
    EXPECT_TRUE(Click(*TopModalObject()->Find("Window/ExitButtonHolder/ExitButton")));
    Settle();
    EXPECT_EQ(ModalCount(), 0u);
    EXPECT_EQ(menuClosed, 2);
    EXPECT_EQ(InputEntities(), 0u) << "exit saves nothing";

    // Save and exit with an empty field keeps the popup open.
    screen->SetPartyUnitGuids({"", "", "", "", "", "", "u-0001", "", "", ""});
    EXPECT_TRUE(Click(Find("Header/BackButtonHolder/BackButton")));
    Settle();
    ASSERT_EQ(ModalCount(), 1u);
    EXPECT_TRUE(Click(*TopModalObject()->Find("Window/SaveNExitButtonHolder/SaveNExitButton")));
    Settle();
    EXPECT_EQ(toasts.back(), "WARN_BEFORE_LAST_MEMBER_LEAVE_PARTY");
    EXPECT_EQ(ModalCount(), 1u);
    screen->SetPartyUnitGuids({"u-0002", "", "", "", "", "", "u-0001", "", "", ""});
    EXPECT_TRUE(Click(*TopModalObject()->Find("Window/SaveNExitButtonHolder/SaveNExitButton")));
    Settle();
    EXPECT_EQ(ModalCount(), 0u);
    EXPECT_EQ(menuClosed, 3);
    EXPECT_EQ(idleRestarts, 1);
    Frame();
    EXPECT_EQ(Calls("party/setUnits").size(), 1u);

    // Close drops the changes without asking and leaves the stat-update party.
    EXPECT_TRUE(Click(CardIn(0)->CardObject()));
    EXPECT_TRUE(Click(Find("Header/CloseButtonHolder/CloseButton")));
    EXPECT_EQ(menuClosed, 4);
    EXPECT_EQ(ModalCount(), 0u);
    EXPECT_FALSE(rig.w().hasWorldUIStatUpdatePartyInfo());
}

TEST_F(ManagePartyTest, ThePickUpEffectsStartAtTheCardAFrameAfterThePickUpAtTheirScales) {
    screen->Open("Default");
    Engine::SceneObject& back = Find("UnitCardSelectBackwardParticleEffect");
    Engine::SceneObject& front = Find("UnitCardSelectFrontParticleEffect");
    back.SetActive(false);
    front.SetActive(false);
    const Engine::Vector2 from = CentreOf(CardIn(0)->CardObject());
    sounds.clear();
    auto picked = [this] { return std::find(sounds.begin(), sounds.end(), "UI_CARD_DISLODGE") != sounds.end(); };
    PointerDown(from);
    // Moves until the card is picked up; the effects wait one frame after it.
    for (int i = 1; i <= 8 && !picked(); ++i) PointerMove({from.x + 10.0f * static_cast<float>(i), from.y});
    ASSERT_TRUE(picked()) << "the card is picked up";
    EXPECT_FALSE(front.activeSelf()) << "not in the frame of the pick-up";
    PointerMove({from.x + 100, from.y});
    ASSERT_TRUE(front.activeSelf());
    ASSERT_TRUE(back.activeSelf());
    EXPECT_EQ(front.GetComponent<Engine::LocalTransform>()->localScale, (Engine::Vector3{65, 65, 65}));
    EXPECT_EQ(back.GetComponent<Engine::LocalTransform>()->localScale, (Engine::Vector3{65, 130, 1}));
    PointerUp({from.x + 100, from.y});
}

// The press-hold-drag detector on an object of the screen, through the event system: a move past
// the threshold on either axis, or a hold that runs out while the pointer moves, begins one drag;
// the release ends a drag and nothing else.
TEST_F(ManagePartyTest, ThePressHoldDragDetectorBeginsOnDistanceOrHeldTimeAndEndsOnRelease) {
    screen->Open("Default");
    Engine::SceneObject& pad = screen->gameObject()->AddChild(std::make_unique<Engine::SceneObject>("DragPad"));
    auto& rt = pad.AddComponent<Engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
    rt.sizeDelta = {400, 300};
    pad.AddComponent<Engine::Image>();
    auto& handler = pad.AddComponent<UI::ManageParty::DragHandler>();
    handler.Awake();
    EXPECT_EQ(handler.image(), pad.GetComponent<Engine::Image>());
    int begins = 0, ends = 0, drags = 0;
    handler.BeginDragEvent = [&](UI::ManageParty::DragHandler&, Engine::PointerEventData&) { ++begins; };
    handler.EndDragEvent = [&](UI::ManageParty::DragHandler&, Engine::PointerEventData&) { ++ends; };
    handler.DragEvent = [&](UI::ManageParty::DragHandler&, Engine::Vector2) { ++drags; };
    const Engine::Vector2 c = CentreOf(pad);
    struct Case {
        const char* what;
        std::vector<Engine::Vector2> moves;  // from the press point, a frame each
        int begins, drags;
    };
    std::vector<Engine::Vector2> shaking;  // within the threshold, moving every frame
    for (int i = 0; i < 40; ++i) shaking.push_back({i % 2 == 0 ? 12.0f : 16.0f, 0});
    // The threshold is 20 pixels, the hold 0.38 s; the event system passes moves on from 10
    // pixels, one a frame.
    const Case cases[] = {
        {"past the threshold across", {{12, 0}, {25, 0}}, 1, 0},
        {"past the threshold upwards", {{0, 12}, {0, 25}}, 1, 0},
        {"then every move is a drag", {{12, 0}, {25, 0}, {40, 0}, {60, 0}}, 1, 2},
        {"within the threshold, not held long enough", {{12, 0}, {16, 0}, {12, 12}}, 0, 0},
        {"within the threshold, held past the hold time", shaking, 1, -1},
    };
    for (const Case& k : cases) {
        begins = ends = drags = 0;
        PointerDown(c);
        EXPECT_TRUE(handler.IsHolding()) << k.what;
        for (const Engine::Vector2 m : k.moves) PointerMove({c.x + m.x, c.y + m.y});
        EXPECT_EQ(begins, k.begins) << k.what;
        if (k.drags >= 0) EXPECT_EQ(drags, k.drags) << k.what;
        else EXPECT_GT(drags, 0) << k.what << ": the moves after the hold are drags";
        PointerUp(c);
        EXPECT_EQ(ends, k.begins) << k.what << ": the release ends a drag, and only a drag";
        EXPECT_FALSE(handler.IsHolding()) << k.what;
        EXPECT_FALSE(handler.IsDragging()) << k.what;
        EXPECT_EQ(handler.RemainHoldTime(), 0.0f) << k.what;
    }
    // Reset events leave do-nothing handlers.
    handler.ResetBeginDragEvent();
    handler.ResetEndDragEvent();
    begins = ends = 0;
    Drag(c, {c.x + 60, c.y}, 3);
    EXPECT_EQ(begins + ends, 0);
}

// The candidate grid's scroll view from the screen's template scrolls by drag only while its drag
// handling is on; a drag ended by hand lets an elastic content come back.
TEST_F(ManagePartyTest, TheCandidateScrollViewDragsOnlyWhileItsDragHandlingIsOn) {
    screen->Open("Default");
    auto* scroll = Find("ScrollRect").GetComponent<UI::ManageParty::ScrollRect>();
    ASSERT_NE(scroll, nullptr) << "the screen's scroll view is the switchable one";
    EXPECT_TRUE(scroll->IsDragHandlerActive);
    Engine::SceneObject* content = scroll->content.Resolve(*scroll->gameObject());
    ASSERT_NE(content, nullptr);
    auto* crt = content->GetComponent<Engine::RectTransform>();
    const Engine::Vector2 rest = crt->anchoredPosition;
    auto drag = [&](float dy) {
        Engine::PointerEventData e;
        e.position = {640, 300};
        e.pressPosition = e.position;
        scroll->OnBeginDrag(e);
        e.position = {640, 300 + dy};
        e.delta = {0, dy};
        scroll->OnDrag(e);
    };
    scroll->IsDragHandlerActive = false;
    drag(-200);
    EXPECT_EQ(crt->anchoredPosition, rest) << "no drag while it is off";
    scroll->IsDragHandlerActive = true;
    scroll->movementType = Engine::ScrollRect::MovementType::Elastic;
    drag(-200);
    EXPECT_NE(crt->anchoredPosition, rest) << "a drag moves the content";
    scroll->ManualEndDrag();
    EXPECT_EQ(crt->anchoredPosition, rest) << "the ended drag brings the content back inside";
}

TEST_F(ManagePartyTest, DraggingAMemberCardMovesOrSwapsItAndAnInvalidDropPutsItBack) {
    screen->Open("Default");
    const std::string g0 = screen->partyUnitGuids()[0], g1 = screen->partyUnitGuids()[1];
    // Onto the other member's slot: the two swap.
    Drag(CardIn(0)->CardObject(), *screen->MemberSlot(1)->gameObject(), 4);
    EXPECT_EQ(screen->partyUnitGuids()[0], g1);
    EXPECT_EQ(screen->partyUnitGuids()[1], g0);
    EXPECT_EQ(CardIn(0)->UnitGuid(), g1);
    EXPECT_EQ(sounds.back(), "UI_DECK_INSERT");
    EXPECT_EQ(screen->holdingUnitCard(), nullptr);
    EXPECT_FALSE(Find("UnitCardSlotPrepareEffect").activeSelf());
    // Onto the open empty bench slot: it moves there, its field position empties.
    Drag(CardIn(2)->CardObject(), *screen->MemberSlot(6)->gameObject(), 4);
    EXPECT_EQ(screen->partyUnitGuids()[6], "u-0003");
    EXPECT_EQ(screen->partyUnitGuids()[2], "");
    ASSERT_NE(CardIn(6), nullptr);
    // Onto a locked slot, outside every slot, onto its own slot: back where it was.
    struct Case {
        const char* what;
        Engine::Vector2 to;
    };
    const Case cases[] = {
        {"locked", CentreOf(*screen->MemberSlot(4)->gameObject())},
        {"outside", {640, 690}},
        {"own slot", [&] {
             const auto c = CentreOf(*screen->MemberSlot(0)->gameObject());
             return Engine::Vector2{c.x + 12, c.y - 12};
         }()},
    };
    for (const Case& c : cases) {
        const auto before = screen->partyUnitGuids();
        UI::Party::IPartyUnitCard* card = CardIn(0);
        Drag(card->CardObject(), c.to, 4);
        EXPECT_EQ(screen->partyUnitGuids(), before) << c.what;
        EXPECT_EQ(CardIn(0), card) << c.what;
        EXPECT_EQ(sounds.back(), "UI_CARD_RESTORE") << c.what;
    }
}

TEST_F(ManagePartyTest, TapsAddReplaceOrRefuseInTheirOrder) {
    for (auto [type, guid] : {std::pair{"GOBLIN_A", "u-0005"}, std::pair{"ORC_BOSS", "u-0006"}}) {
        ZR::Res::Unit u;
        u.meta.typeID = type;
        u.meta.guid = guid;
        rig.worldInst->CreateWorldInstUserUnit(u);
    }
    screen->Open("Default");
    // A grid card of a member takes the member out, like its member card.
    TestCard& knight2 = GridCard("u-0002", -300);
    EXPECT_TRUE(Click(knight2.CardObject()));
    EXPECT_EQ(screen->partyUnitGuids()[1], "");
    // A new unit goes to the lowest empty open position.
    TestCard& priest = GridCard("u-0004", 0);
    EXPECT_TRUE(Click(priest.CardObject()));
    EXPECT_EQ(screen->partyUnitGuids()[1], "u-0004");
    EXPECT_EQ(sounds.back(), "UI_DECK_INSERT");
    // With every open position taken, the second knight is of the first knight's family: the
    // change popup, and confirming puts it at the first knight's position.
    screen->SetPartyUnitGuids({"u-0001", "u-0004", "u-0003", "", "", "", "u-0005", "u-0006", "", ""});
    EXPECT_EQ(screen->GetNextEmptySlotIndex(), -1);
    EXPECT_TRUE(Click(knight2.CardObject()));
    Settle();
    ASSERT_EQ(ModalCount(), 1u);
    auto* change = TopModalObject()->GetComponent<UI::Party::ManagePartySameUnitChange>();
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->oldGuid(), "u-0001");
    EXPECT_EQ(change->newGuid(), "u-0002");
    EXPECT_TRUE(Click(*TopModalObject()->Find("Window/ConfirmButtonHolder/ConfirmButton")));
    Settle();
    EXPECT_EQ(ModalCount(), 0u);
    EXPECT_EQ(screen->partyUnitGuids()[0], "u-0002");
    // A full party refuses a unit of a new family: some slot is still locked.
    screen->SetPartyUnitGuids({"u-0001", "u-0002", "u-0003", "", "", "", "u-0005", "u-0006", "", ""});
    EXPECT_TRUE(Click(priest.CardObject()));
    EXPECT_EQ(messages, std::vector<std::string>{"NOTICE_FULL_PARTY"});
    EXPECT_EQ(screen->partyUnitGuids()[1], "u-0002");
}

TEST(PartyNightmareBan, TheGroupOfTheNextStage) {
    GameData::JsonObject::NightmareGroup a, b;
    a.family = "ARCHER";
    b.family = "KNIGHT";
    GameData::JsonObject::NightmareSet set;
    set.Groups = {&a, &b};
    struct Case {
        std::int32_t next, per;
        const char* family;
    } cases[] = {
        {1, 3, "ARCHER"}, {3, 3, "ARCHER"}, {4, 3, "KNIGHT"}, {6, 3, "KNIGHT"},
        {7, 3, ""},        // beyond the set's groups
        {0, 3, "ARCHER"},  // (0 - 1) / 3 truncates to 0
        {0, 1, ""},        // no stage opened with one stage a group: index -1 bans nothing
        {5, 0, "ARCHER"},  // no group size: the first group
    };
    for (const Case& c : cases) EXPECT_EQ(UI::Party::BannedNightmareFamily(c.next, c.per, &set), c.family) << c.next << "/" << c.per;
    EXPECT_EQ(UI::Party::BannedNightmareFamily(1, 1, nullptr), "");
}

TEST_F(ManagePartyTest, TheNightmarePartyRefusesItsBannedFamily) {
    // The nightmare's set bans the archers (first group; one stage a group; no stage cleared).
    auto record = std::make_shared<ContextRecord::RoomMgrNightmare>(*rig.w().worldNightmareNightmare().Value);
    record->setID = "NMS_1";
    record->clearStage = 0;
    rig.w().ReplaceWorldNightmareNightmare(record);
    rig.worldInst->CreateWorldInstUserParty("Nightmare", {"u-0001", "u-0003"}, true);
    rig.worldInst->CreateWorldInstUserParty("Nightmare_M", {}, true);
    screen->Open("Nightmare");
    EXPECT_EQ(screen->GetBannedFamilyInNightmare(), "ARCHER");
    EXPECT_EQ(screen->EnterButtonState(), 1) << "dark with the archer in the party";
    using Darkable = UI::ButtonComponents::DarkableButton;
    Engine::SceneObject& enter = Find("Buttons/EnterButtonPanel/EnterButtonHolder/EnterButton");
    ASSERT_NE(enter.GetComponent<Darkable>(), nullptr);
    Frame();
    EXPECT_EQ(enter.GetComponent<Darkable>()->State(), Darkable::ButtonState::Dark);
    EXPECT_TRUE(enter.Find("ButtonPanel/DarkCover")->activeSelf()) << "the darkable button shows its dark look";
    EXPECT_TRUE(Find("MemberSlots/Slot1/BannedMark").activeSelf());
    EXPECT_FALSE(Find("MemberSlots/Slot0/BannedMark").activeSelf());
    int entered = 0;
    screen->EnterBattleEvent.AddListener([&] { ++entered; });
    EXPECT_TRUE(Click(Find("Buttons/EnterButtonPanel/EnterButtonHolder/EnterButton")));
    Frame();
    EXPECT_EQ(toasts, std::vector<std::string>{"TOASTMSG_NIGHTMARE_NOTUSE_CHARACTER_SLOT"});
    EXPECT_EQ(entered, 0);
    AdvanceUnscaled(0.3f);  // the buttons' shared click block
    // Removing the archer lights the button; adding it back is refused.
    EXPECT_TRUE(Click(CardIn(1)->CardObject()));
    EXPECT_EQ(screen->EnterButtonState(), 0);
    Frame();
    EXPECT_EQ(enter.GetComponent<Darkable>()->State(), Darkable::ButtonState::Normal);
    EXPECT_FALSE(enter.Find("ButtonPanel/DarkCover")->activeSelf()) << "the button is lit again";
    TestCard& archer = GridCard("u-0003", 200);
    EXPECT_TRUE(Click(archer.CardObject()));
    EXPECT_EQ(toasts.back(), "TOASTMSG_NIGHTMARE_NOTUSE_CHARACTER_SLOT");
    EXPECT_EQ(screen->partyUnitGuids()[1], "");
}

}  // namespace
}  // namespace PartyTest

namespace PartyTest {
namespace {

class ManagePartyMore : public ManagePartyRig {};

TEST_F(ManagePartyMore, AnIncidentPartyAtItsPlayLimitDarkensEnterButStillEnters) {
    rig.worldInst->CreateWorldInstUserParty("IncidentDps", {"u-0001"}, true);
    rig.worldInst->CreateWorldInstUserParty("IncidentDps_M", {}, true);
    incidentFull = true;
    screen->Open("IncidentDps");
    EXPECT_EQ(screen->EnterButtonState(), 1);
    int entered = 0;
    screen->EnterBattleEvent.AddListener([&] { ++entered; });
    EXPECT_TRUE(Click(Find("Buttons/EnterButtonPanel/EnterButtonHolder/EnterButton")));
    EXPECT_EQ(entered, 1) << "the lobby checks its tickets itself";
    incidentFull = false;
    screen->SetPartyUnitGuids(screen->partyUnitGuids());
    EXPECT_EQ(screen->EnterButtonState(), 0);
    // A party without an editing copy cannot be opened.
    EXPECT_THROW(screen->Open("MainBattle"), ZRException);
}

TEST_F(ManagePartyMore, HoldingACardOpensTheUnitDetailUnlessReleasedFirst) {
    std::function<void()> pendingHold;
    int stops = 0;
    struct Detail {
        std::string party;
        std::int32_t eid;
        std::vector<std::int32_t> navigation;
        bool hideNavigation;
        std::function<void()> onClose;
    };
    std::vector<Detail> details;
    UI::Party::ManagePartyEnv env = Env();
    env.playHoldEffect = [&](Engine::Vector2, std::function<void()> done) { pendingHold = std::move(done); };
    env.stopHoldEffect = [&] {
        ++stops;
        pendingHold = nullptr;  // the hold animation drops its callback when stopped
    };
    env.openUnitDetail = [&](const std::string& p, std::int32_t eid, const std::vector<std::int32_t>& nav, bool hide,
                             std::function<void()> onClose) { details.push_back({p, eid, nav, hide, std::move(onClose)}); };
    screen->Setup(std::move(env));
    screen->Open("Default");
    UI::Party::IPartyUnitCard* card = CardIn(0);
    // Released before the animation ends: no detail.
    card->Events().hold.Invoke(*card, {0, 0});
    card->Events().pointerUp.Invoke(*card);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(details.empty());
    // Held to the end: the detail of the unit with the members as navigation, without the
    // previous and next buttons for the default party.
    card->Events().hold.Invoke(*card, {0, 0});
    ASSERT_TRUE(pendingHold);
    pendingHold();
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].party, "Default_M");
    EXPECT_EQ(details[0].eid, card->UnitEid());
    EXPECT_EQ(details[0].navigation, screen->GetPartyUnitEids());
    EXPECT_TRUE(details[0].hideNavigation);
    // Closing it refreshes the power in the next frame and the stat-update party again.
    Find("Header/PartyPowerText").GetComponent<Engine::Text>()->text = "stale";
    rig.w().RemoveWorldUIStatUpdatePartyInfo();
    details[0].onClose();
    EXPECT_EQ(rig.w().worldUIStatUpdatePartyInfo().PartyID, "Default_M");
    Frame();
    EXPECT_NE(Find("Header/PartyPowerText").GetComponent<Engine::Text>()->text, "stale");
}

}  // namespace
}  // namespace PartyTest
