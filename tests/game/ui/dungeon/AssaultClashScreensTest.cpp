// The assault and clash entry windows and lobbies on the hub over the World of the fixture login
// and the fixture's royal opening (its rac's room: a select of two waves for the best hero
// level, four group toggles): the time left turns red at an hour; enter opens the lobby, which
// stores the selected value ("tdAssaultClash/openAssault"), shows the two groups' panels, the
// sum of their power and group 1; the room's debuffs fill the effect window; the entry rules
// refuse without a call, and the assault's enter sends its start.
#include <gtest/gtest.h>

#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/text/TextFormatter.h"
#include "game/base/text/ZRInteger.h"
#include "game/ui/WorldHubRig.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/dungeon/AssaultClashScreens.h"
#include "game/ui/dungeon/DungeonCommons.h"
#include "game/ui/dungeon/DungeonEnv.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/meta/ValuQueries.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/tooltip/UIIconInfoHelper.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/ItemIcons.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldDungeons.h"

namespace {

using namespace UI::AssaultClash;
namespace GD = GameData::JsonObject;
constexpr double kEnd = 4102444800.0;  // the fixture opening's end

// gtest runs the constructor first, then SetUp, so the opening rows and the clock are in place
// before the base class starts the hub. Tests reach a screen through OpenWindow or OpenLobby, then
// read it through Below and TextOf.
class AssaultClashScreens : public UITest::WorldHubScreen {
protected:
    AssaultClashScreens() {
        contOpenRows = UITest::ContOpenRowsOf({"/contopen/ContOpen.json"});
        // This is 2,335,644,800 seconds before kEnd, so a test that leaves the clock alone finds
        // the opening still running.
        rig.gameTime = 1766800000.0;
    }
    // The env receives borrowed pointers: the rig keeps ownership of the contexts, the World
    // facade and the helper, so it has to outlive the screens that use them.
    void BindPorts() override {
        // The screens over the rig's World, as the client binds them over its own.
        Override<UI::BattleScreens::ScreenEnv>([this](UI::BattleScreens::ScreenEnv& e) {
            e.contexts = &rig.contexts;
            e.world = rig.facade.get();
            e.unitHelper = rig.helper.get();
            e.isTestBuild = true;
        });
        BindIcons();
    }
    // The opening must exist in the fixture, as the result is dereferenced unchecked. The screens'
    // functions are given "rac_royal" in lower case, while the World functions below are given
    // "RAC_ROYAL".
    std::string OpenID() const { return OpeningOf(*rig.facade, "rac_royal")->openID; }
    // Init has to follow the push, since the component exists only once the menu's object does.
    // Returns null when the menu can't be pushed or carries no such component; callers assert on
    // that.
    AssaultClashEntryWindow* OpenWindow(const Mode& mode) {
        Engine::SceneObject* o = hub->PushMenu(std::string(mode.entryWindow));
        auto* window = o != nullptr ? o->GetComponent<AssaultClashEntryWindow>() : nullptr;
        if (window != nullptr) window->Init("rac_royal");
        AdvanceUnscaled(0.5f);
        return window;
    }
    // Goes through the entry window's enter button instead of pushing the lobby, so the call that
    // stores the selected value is sent as in play. Returns null if the click fails or if the top
    // menu afterwards is something other than a lobby.
    AssaultClashLobby* OpenLobby(const Mode& mode) {
        AssaultClashEntryWindow* window = OpenWindow(mode);
        if (window == nullptr || !Click(Below(*window, window->EnterButton))) return nullptr;
        AdvanceUnscaled(0.5f);
        return dynamic_cast<AssaultClashLobby*>(hub->TopMenu());
    }
    // Resolves the reference from the component's own object. An unbound one throws, which gtest
    // reports as a failure of the running test, where a null would crash the whole run.
    Engine::SceneObject& Below(Engine::Component& c, const Engine::ObjectRef& ref) {
        Engine::SceneObject* o = ref.Resolve(*c.gameObject());
        if (o == nullptr) throw std::runtime_error("unbound reference");
        return *o;
    }
    // An object without a Text gives an empty string, but an unbound reference still throws
    // through Below.
    std::string TextOf(Engine::Component& c, const Engine::ObjectRef& ref) {
        auto* t = Below(c, ref).GetComponent<Engine::Text>();
        return t != nullptr ? t->text : std::string();
    }
    // Counts over the rig's whole call list, which no test here clears, so expected numbers are
    // running totals for the test and not counts since the last step.
    std::size_t Sent(const std::string& cmd) const {
        std::size_t n = 0;
        for (const auto& call : rig.server.calls) n += call.cmd == cmd ? 1 : 0;
        return n;
    }
    std::string Toast() { return hub->GetToastMessage() != nullptr ? hub->GetToastMessage()->shownText() : std::string(); }
    // The mode's party with these heroes (the fixture login has none).
    void Party(const Mode& mode, const std::vector<std::string>& guids) {
        // The old party goes first, so that the mode isn't left with two: the entry rules test
        // replaces the assault's party twice after SetUp made it. An empty guid list makes a party
        // without heroes, not a missing party.
        if (WorldEntity* old = rig.facade->GetUserParty(mode.partyID)) old->Destroy();
        rig.worldInst->CreateWorldInstUserParty(mode.partyID, guids, false);
    }
    void SetUp() override {
        // The base has to run first, because Party needs the rig's facade and world instance. Both
        // modes get heroes so that an empty party can't be the reason for a refusal a test isn't
        // about.
        WorldHubScreen::SetUp();
        Party(AssaultMode(), {"u-0001", "u-0002"});
        Party(ClashMode(), {"u-0001", "u-0002"});
    }
};

// Runs without the fixture, as EnterRefusal decides from the mode and the two cleared flags alone.
// nullopt means entry is allowed.
TEST(AssaultClashRules, TheEntryRulesOfTheTwins) {
    struct Case {
        bool clash, assaultCleared, clashCleared;
        std::optional<std::string> refusal;
    } cases[] = {
        {false, false, false, std::nullopt},
        {false, true, false, "POPUP_DUNGEON_ASSAULT_CLEAR"},
        {true, false, false, "POPUP_CLASH_DUNGEON_NotOpen"},
        {true, false, true, "POPUP_CLASH_DUNGEON_NotOpen"},  // the assault first, whatever the clash
        {true, true, false, std::nullopt},
        {true, true, true, "POPUP_DUNGEON_CLASH_CLEAR"},
    };
    // The flags are streamed as digits, so a failure ending in 101 is the clash with the assault
    // not cleared and the clash cleared.
    for (const Case& c : cases)
        EXPECT_EQ(EnterRefusal(c.clash ? ClashMode() : AssaultMode(), c.assaultCleared, c.clashCleared), c.refusal)
            << c.clash << c.assaultCleared << c.clashCleared;
}

TEST_F(AssaultClashScreens, TheEntryWindowsTimeLeftTurnsRedAtAnHourAndStopsAtZero) {
    // Opens 3700 seconds before the end, with more than an hour left, so that the change of colour
    // happens while the window is open.
    rig.gameTime = kEnd - 3700;
    AssaultClashEntryWindow* window = OpenWindow(AssaultMode());
    ASSERT_NE(window, nullptr);
    // The limit belongs to the red side: 3601 seconds are still white, 3600 are not. Five seconds
    // past the end the difference is -5, yet the text shown is that of 0.
    struct Case {
        double now;
        bool white;
        double shown;
    } cases[] = {{kEnd - 3601, true, 3601}, {kEnd - 3600, false, 3600}, {kEnd + 5, false, 0}};
    for (const Case& c : cases) {
        rig.gameTime = c.now;
        // The window isn't opened again between cases; letting time pass is enough for it to read
        // the moved clock.
        AdvanceUnscaled(0.1f);
        EXPECT_EQ(window->TimeTextWhite(), c.white) << c.shown;
        EXPECT_EQ(TextOf(*window, window->RemainTimeText), Utilities::TextFormatter::FormatTimeStringByInGame(c.shown));
    }
    // Entered after the end: no lobby, the gates are told to refresh.
    ASSERT_TRUE(Click(Below(*window, window->EnterButton)));
    // The clock still stands at kEnd + 5 from the last case, and that is what makes this press
    // come too late.
    AdvanceUnscaled(0.3f);
    EXPECT_EQ(Toast(), "POPUP_DUNGEON_INFO_UPDATE");
    EXPECT_FALSE(hub->IsAnyMenuUIOpen());
}

TEST_F(AssaultClashScreens, TheLobbyShowsTheSelectsGroupsTheirPowerAndTheFirstGroup) {
    AssaultClashLobby* lobby = OpenLobby(AssaultMode());
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(Sent("tdAssaultClash/openAssault"), 1u) << "the opening's selected value is stored once";
    // The stored value is kept on the room's entity under the opening's id, and it should equal
    // the account's highest hero level.
    const std::int64_t selVal = World::GetRacSelVal(*World::GetRoomAssaultClashEntity(*rig.facade, "RAC_ROYAL"), OpenID());
    EXPECT_EQ(selVal, rig.facade->GetHeroHighValue("unit#level"));
    // Two waves, four toggles: two panels, group 1 shown.
    EXPECT_EQ(lobby->GroupCount(), 2);
    // Toggles are indexed from 0 but groups are numbered from 1: indices 0 and 1 are the visible
    // groups 1 and 2, so GroupToggles[1] below selects group 2.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(Below(*lobby, lobby->GroupTogglePanels[i]).activeSelf(), i < 2) << i;
    EXPECT_EQ(lobby->GroupShown(), 1);
    EXPECT_EQ(lobby->ShownMonsters(), 1u) << "group 1: its one candidate";
    // The expected power is worked out from the same records the lobby reads, so it follows the
    // fixture's data: the stored value picks the select, and waves 1 and 2 are each rated with the
    // room's level deltas for mobs and bosses and then added.
    const GD::Room* room = rig.f().GameData()->Get<GD::Room>("ROOM_ASSAULT_ROYAL");
    const GD::ScaledSpawnSelect* select = room->ScaledSpawnTable()->GetSelectForValue(selVal);
    std::int64_t power = 0;
    for (int w = 1; w <= 2; ++w) power += rig.helper->GetScaledSpawnWavePowerFromCache(*select->GetWave(w), room->scaledSpawnLvDeltaMob, room->scaledSpawnLvDeltaBoss);
    // Without this check a power of 0 on both sides would pass as equal.
    EXPECT_GT(power, 0);
    EXPECT_EQ(lobby->MonsterPower(), power);
    EXPECT_EQ(TextOf(*lobby, lobby->MonsterPowerText), Utilities::ZRInteger::FormattedStr(power, Utilities::ZRInteger::FormatType::PartyPower));
    EXPECT_FALSE(lobby->ShownRewards().empty());
    EXPECT_TRUE(Below(*lobby, lobby->DebuffButtonPanel).activeSelf());

    // Group 2: its candidate and the wave's boss.
    ASSERT_TRUE(Click(Below(*lobby, lobby->GroupToggles[1])));
    AdvanceUnscaled(0.3f);
    EXPECT_EQ(lobby->GroupShown(), 2);
    EXPECT_EQ(lobby->ShownMonsters(), 2u);
    // The hidden toggles have no listener: a press on toggle 4 changes nothing.
    Below(*lobby, lobby->GroupToggles[3]).GetComponent<UI::ButtonComponents::BaseToggle>()->SetToggleState(
        UI::ButtonComponents::BaseToggle::ToggleState::Selected, true);
    // The toggle was set to Selected by code, since a hidden one can't be clicked; a listener left
    // on it would have moved the lobby to group 4.
    EXPECT_EQ(lobby->GroupShown(), 2);

    // The clash lists the select's candidates after the scaled rewards.
    hub->ForceCloseAllMenusAndModals();
    AdvanceUnscaled(0.3f);
    // The clash lobby opens although the assault isn't cleared: that rule is applied at the
    // lobby's own enter button, not at the entry window's.
    AssaultClashLobby* clash = OpenLobby(ClashMode());
    ASSERT_NE(clash, nullptr);
    ASSERT_FALSE(clash->ShownRewards().empty());
    EXPECT_EQ(clash->ShownRewards().back()->category, "ITM") << "the select's candidate item";

    // Among the candidates a reward bundle: its icon opens what the bundle may hold over the lobby
    // (the rig's World has no meta game-data service: its item queries stand in).
    struct ItemQueries final : Meta::ValuQueries {
        // data_ is set before the body runs, so the caches are complete by the time the env hands
        // this object to an icon.
        explicit ItemQueries(const GD::IGameData& data) : data_(data) { BuildQueryCaches(data); }
        const GD::IGameData& QueryData() const override { return data_; }
        const GD::IGameData& data_;
    } queries(*rig.f().GameData());
    // The env borrows the address of a local, so queries has to stay alive through every icon
    // press that follows.
    Override<UI::UIIconInfoHelper::Env>([&](UI::UIIconInfoHelper::Env& helper) { helper.valuQueries = &queries; });
    Override<UI::Dungeon::DungeonEnv>([this](UI::Dungeon::DungeonEnv& e) { e.world = rig.facade.get(); });
    UI::Icons::ItemIcon* bundle = nullptr;
    // The bundle is looked up by its item id, so the test doesn't depend on where it stands among
    // the rewards.
    for (auto* icon : Below(*clash, clash->RewardIconGrid).GetComponentsInChildren<UI::Icons::ItemIcon>(false))
        if (icon->ItemID == "RBD_ROYAL") bundle = icon;
    ASSERT_NE(bundle, nullptr);
    ASSERT_TRUE(Click(*bundle->gameObject()));
    AdvanceUnscaled(0.4f);
    // The popup is a modal, kept apart from the menus: TopModal finds it while TopMenu still gives
    // the lobby, and the back key below closes only the popup.
    auto* popup = dynamic_cast<UI::DungeonCommon::DungeonRandomRewardPopup*>(hub->TopModal());
    ASSERT_NE(popup, nullptr);
    auto* grid = popup->gameObject()->Find("Panel/RewardIconGrid")->GetComponent<UI::IconGrids::ValuIconGrid>();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->ValuObjs().size(), 3u) << "the bundle's three candidates";
    EXPECT_EQ(grid->ValuObjs()[0].ITM->itemID, "HOLY_BRANCH");
    EXPECT_FALSE(popup->gameObject()->Find("Panel/Name")->GetComponent<Engine::Text>()->text.empty());
    PressBack();
    AdvanceUnscaled(0.4f);
    EXPECT_EQ(hub->TopModal(), nullptr);
    EXPECT_EQ(hub->TopMenu(), clash) << "the lobby stays";
}

TEST_F(AssaultClashScreens, TheDebuffListHasARowPerGroupWithItsEffectsOnePerLine) {
    const GD::RoomEffGroup* curse = rig.f().GameData()->Get<GD::RoomEffGroup>("REG_CURSE_HP");
    ASSERT_NE(curse, nullptr);
    // Exactly one effect is required, because the first row is compared with a single line and
    // Effects[0] is read.
    ASSERT_EQ(curse->Effects.size(), 1u);
    const std::string line = curse->Effects[0]->GetEffectTextFull().value_or("");
    ASSERT_FALSE(line.empty());
    // A group built by hand, repeating one effect whose text is known. Three equal texts must come
    // out joined by two line breaks with none at the end, and no icon is set, which the second row
    // checks.
    GD::RoomEffGroup three;
    three.nameTextID = "REG_CURSE_HP_NAME";
    three.Effects = {curse->Effects[0], curse->Effects[0], curse->Effects[0]};
    UI::DungeonCommonModel model;
    AddDebuffRows(&ui->Services(), model, {curse, &three});
    ASSERT_EQ(model.EffectRowModelViews.size(), 2u);
    EXPECT_EQ(model.EffectRowModelViews[0].EffectIconPrefabPath, "curse_hp");
    EXPECT_EQ(model.EffectRowModelViews[0].EffectDesc, line);
    EXPECT_EQ(model.EffectRowModelViews[1].EffectDesc, line + "\n" + line + "\n" + line) << "three effects, three lines";
    EXPECT_EQ(model.EffectRowModelViews[1].EffectIconPrefabPath, "") << "a group without an icon";
    EXPECT_FALSE(model.EffectRowModelViews[1].IsShowinLevelPanelRequired);

    // The lobby's debuff button opens the shared effect window with the assault's groups.
    AssaultClashLobby* lobby = OpenLobby(AssaultMode());
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(Click(Below(*lobby, lobby->DebuffButton)));
    AdvanceUnscaled(0.5f);
    ASSERT_NE(hub->TopModal(), nullptr);
    // The window is told by its object's name; it is the same prefab that DungeonCommonsTest.cpp
    // opens directly.
    EXPECT_EQ(hub->TopModal()->gameObject()->name(), "DungeonBuffNuffPopupNew");
}

// The stages share one rig and build on each other: each has to leave no menu open, and the call
// counts carry over from stage to stage.
TEST_F(AssaultClashScreens, TheEntryRulesRefuseWithoutACallAndTheAssaultSendsItsStart) {
    // The clash before the assault is cleared: the lobby has closed itself, nothing is sent.
    AssaultClashLobby* clash = OpenLobby(ClashMode());
    ASSERT_NE(clash, nullptr);
    ASSERT_TRUE(Click(Below(*clash, clash->EnterButton)));
    AdvanceUnscaled(0.3f);
    EXPECT_EQ(Toast(), "POPUP_CLASH_DUNGEON_NotOpen");
    EXPECT_FALSE(hub->IsAnyMenuUIOpen());
    EXPECT_EQ(Sent("tdAssaultClash/startClash"), 0u);

    // An empty party: the toast, and the lobby stays.
    Party(AssaultMode(), {});
    AssaultClashLobby* lobby = OpenLobby(AssaultMode());
    ASSERT_NE(lobby, nullptr);
    // The block is static, shared by all buttons, so it is cleared to keep the press that opened
    // the lobby from swallowing this one.
    UI::ButtonComponents::BaseButton::ResetBlock();
    ASSERT_TRUE(Click(Below(*lobby, lobby->EnterButton)));
    AdvanceUnscaled(0.3f);
    // Unlike the refusals for a cleared or unopened dungeon, which close the lobby, this one
    // leaves it up. That is why the test closes it by hand before the next stage.
    EXPECT_EQ(lobby->EnterRefusal(), "BATTLE_LOBBY_EMPTY_PARTY");
    EXPECT_EQ(hub->TopMenu(), lobby);
    EXPECT_EQ(Sent("tdAssaultClash/startAssault"), 0u);
    hub->ForceCloseAllMenusAndModals();
    AdvanceUnscaled(0.3f);

    // With the party back: the start with the opening's open id under its loading window.
    Party(AssaultMode(), {"u-0001", "u-0002"});
    lobby = OpenLobby(AssaultMode());
    ASSERT_NE(lobby, nullptr);
    UI::ButtonComponents::BaseButton::ResetBlock();
    ASSERT_TRUE(Click(Below(*lobby, lobby->EnterButton)));
    // No reply is given here, so the start stays pending and its loading window can be observed.
    AdvanceUnscaled(0.2f);
    ASSERT_EQ(Sent("tdAssaultClash/startAssault"), 1u);
    // The start is the latest call, hence back(). A request without the field yields an empty
    // string, and the comparison fails instead of throwing.
    EXPECT_EQ(rig.server.calls.back().request.value("openID", std::string()), OpenID());
    EXPECT_TRUE(hub->IsLoadingWindowOpened("tdAssaultClash/startAssault"));
    EXPECT_FALSE(hub->IsAnyMenuUIOpen()) << "the lobby closed itself before the call";
    ASSERT_NE(AssaultClashBattleStarter::Pending(), nullptr);
    // The starter is reached through a static and outlives the closed lobby, so the unanswered
    // start has to be cancelled and its loading window closed, or both would reach into the next
    // stage.
    AssaultClashBattleStarter::Pending()->Cancel();
    hub->CloseLoadingWindow("tdAssaultClash/startAssault");

    // Cleared: the assault refuses too.
    World::SetRacAssaultCleared(*rig.facade, "RAC_ROYAL", OpenID());
    lobby = OpenLobby(AssaultMode());
    ASSERT_NE(lobby, nullptr);
    UI::ButtonComponents::BaseButton::ResetBlock();
    ASSERT_TRUE(Click(Below(*lobby, lobby->EnterButton)));
    AdvanceUnscaled(0.3f);
    EXPECT_EQ(Toast(), "POPUP_DUNGEON_ASSAULT_CLEAR");
    // Still 1, the start from the stage before: the refusal added no call.
    EXPECT_EQ(Sent("tdAssaultClash/startAssault"), 1u);
}

TEST_F(AssaultClashScreens, TheDebuffPopupShowsTheRegionsIconWhoseTapTellsTheDebuffAndGivesItBack) {
    // The icon takes its image from this single pool, so one must exist before the popup opens. It
    // is added only when there is none, to avoid a second instance.
    if (UI::Icons::IconImagePool::Instance() == nullptr)
        persistent->AddChild(std::make_unique<Engine::SceneObject>("IconImagePool")).AddComponent<UI::Icons::IconImagePool>();
    AssaultClashEntryWindow* window = OpenWindow(ClashMode());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Click(Below(*window, window->DebuffButton)));
    AdvanceUnscaled(0.5f);
    auto* popup = dynamic_cast<AssaultClashDebuffInfoPopup*>(hub->TopModal());
    ASSERT_NE(popup, nullptr);
    auto* icon = Below(*popup, popup->Icon).GetComponent<DebuffIcon>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Region(), "ROYAL");
    EXPECT_EQ(icon->textPrefix, "CLASH_DUNGEON_DEBUFF");
    Engine::SceneObject* image = icon->Thumbnail();
    ASSERT_NE(image, nullptr) << "Debuff/DUNGEON_DEBUFF_ROYAL from the icon-image pool";
    EXPECT_EQ(image->parent(), &Below(*icon, icon->ThumbnailPanel));
    // A weak reference, so the test itself doesn't keep the image alive: if lock() succeeds after
    // the popup has closed, something else still owns it.
    const std::weak_ptr<Engine::SceneObject> pooled = image->Weak();
    // The ids are put together from the icon's prefix, a kind and its region: CLASH_DUNGEON_DEBUFF
    // + _NAME_ + ROYAL. They are added with the popup already open, which is early enough because
    // the tooltip opens at the tap.
    texts.Add("CLASH_DUNGEON_DEBUFF_NAME_ROYAL", "Royal ambush");
    texts.Add("CLASH_DUNGEON_DEBUFF_DESC_ROYAL", "Royal heroes fight weaker.");
    ASSERT_TRUE(Click(*icon->gameObject()));
    AdvanceUnscaled(0.2f);
    ASSERT_NE(hub->GetTooltipManager(), nullptr);
    EXPECT_TRUE(hub->GetTooltipManager()->IsTooltipOpened());
    // The tooltip reads the debuff's name and text, not their ids.
    Engine::SceneObject* tip = UI::FindDeep(*ui->Root(), "Text_ToolTip");
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(tip->Find("Box/Title"), nullptr);
    EXPECT_EQ(tip->Find("Box/Title")->GetComponent<Engine::Text>()->text, "Royal ambush");
    EXPECT_EQ(tip->Find("Box/Text")->GetComponent<Engine::Text>()->text, "Royal heroes fight weaker.");
    // Closing the popup gives the image back to its pool.
    hub->ForceCloseAllMenusAndModals();
    AdvanceUnscaled(0.3f);
    const auto back = pooled.lock();
    ASSERT_NE(back, nullptr) << "kept by the pool";
    EXPECT_FALSE(back->activeSelf()) << "pooled again";
}

// The battle's random stream is seeded with the start reply's seed before the battle starts.
TEST_F(AssaultClashScreens, TheStartReplySeedsTheRoomsStreamBeforeItsBattleStarts) {
    // Notes each seed as "key=seed" and looks, at the moment of the call, whether the battle of
    // that key already has its room. The order can only be seen there; after the test both have
    // happened.
    struct SeedRecorder final : Meta::IRandomService {
        Contexts* contexts = nullptr;
        std::vector<std::string> seeds;
        bool startedBefore = false;
        void SetSeed(std::string_view key, std::int32_t seed) override {
            seeds.push_back(std::string(key) + "=" + std::to_string(seed));
            BattleManagerContext* battle = contexts->battleManager(std::string(key));
            // Once true it stays true, so a later seeding can't hide an early start. A battle that
            // doesn't exist yet counts as not started.
            startedBefore = startedBefore || (battle != nullptr && battle->hasBtlMgrRoomInfo());
        }
        // All draws are fixed, bounds ignored, so the battle started below doesn't depend on
        // chance.
        bool Bool(std::string_view, float) override { return false; }
        std::int32_t Int(std::string_view) override { return 0; }
        std::int32_t Int(std::string_view, std::int32_t) override { return 0; }
        std::int32_t Int(std::string_view, std::int32_t, std::int32_t) override { return 0; }
        float Float(std::string_view) override { return 0; }
        float Float(std::string_view, float, float) override { return 0; }
    } random;
    // SetSeed dereferences this pointer, so it has to be set before the recorder is put into the
    // env.
    random.contexts = &rig.contexts;
    Override<UI::BattleScreens::ScreenEnv>([&random](UI::BattleScreens::ScreenEnv& e) { e.random = &random; });
    AssaultClashLobby* lobby = OpenLobby(AssaultMode());
    ASSERT_NE(lobby, nullptr);
    UI::ButtonComponents::BaseButton::ResetBlock();
    ASSERT_TRUE(Click(Below(*lobby, lobby->EnterButton)));
    AdvanceUnscaled(0.2f);
    ASSERT_EQ(Sent("tdAssaultClash/startAssault"), 1u);
    while (rig.server.Open() > 1) rig.server.Reply();
    // The loop above has answered the earlier calls and left one open, the start, so the next
    // reply goes to it. This text is the single group of the reply's only wave.
    const std::string group = R"({"idx":0,"units":["GOBLIN_A"],"unitLevel":3,"unit_rarity":-1,"unit_atkFactor":1.0,"unit_hpFactor":1.0,)"
                              R"("unit_gearGrade":0,"unit_gearUpgrade":0,"unitGap":1.0})";
    // The opening's id is spliced in between the quotes that end one raw string and begin the
    // next, so the reply names the fixture's opening. Its seed of 31 is the number the recorder
    // must see.
    rig.server.Reply(R"({"racID":"RAC_ROYAL","openID":")" + OpenID() + R"(","seed":31,"btlSpawn":{"waveSpawns":[{"wave":1,"groups":[)" +
                     group +
                     R"(],"groupGap":1.0,"boss":"","bossLevel":1,"boss_rarity":-1,"boss_atkFactor":1.0,"boss_hpFactor":1.0,)"
                     R"("boss_gearGrade":0,"boss_gearUpgrade":0}]}})");
    rig.Frame();
    AdvanceUnscaled(0.2f);
    // Comparing the whole list also rules out a second seeding or one under another key.
    EXPECT_EQ(random.seeds, std::vector<std::string>{std::string(AssaultMode().battleName) + "=31"});
    EXPECT_FALSE(random.startedBefore) << "seeded before the battle took the room";
    BattleManagerContext* battle = rig.contexts.battleManager(std::string(AssaultMode().battleName));
    ASSERT_NE(battle, nullptr);
    // Needed beside the check on startedBefore, which a battle that never started would pass as
    // well.
    EXPECT_TRUE(battle->hasBtlMgrRoomInfo()) << "then the battle started";
    // The starter may already be done after the reply, so the cancel is conditional here.
    if (auto pending = AssaultClashBattleStarter::Pending()) pending->Cancel();
    hub->CloseLoadingWindow("tdAssaultClash/startAssault");
}

}  // namespace
