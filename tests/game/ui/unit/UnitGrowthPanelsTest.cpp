// The unit detail screen's upper passive skill board and popup, hashtag strip and popup, and its
// base info and grade popups, over the World of the fixture login: opened by clicks on the kept
// screen, the upper passive call answered by the test as the server would.
#include <gtest/gtest.h>

#include "platform/engine/AnimatorController.h"

#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/ui/assembly/UnitBindings.h"
#include "game/ui/battle/BattleScreenRig.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/meta/TextService.h"
#include "game/ui/unit/UnitBaseInfo.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "game/ui/unit/UnitHashtags.h"
#include "game/ui/unit/UnitStats.h"
#include "game/world/unit/UIStatRefs.h"
#include "game/base/text/ZRInteger.h"
#include "game/ui/boards/UnitWidgets.h"
#include "game/ui/unit/UnitUpperPassive.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/UIControls.h"

namespace {

using UI::Unit::UnitDetailInfo;
using ButtonState = UI::ButtonComponents::DarkableButton::ButtonState;

// Checks the boards, strips and popups that hang on the unit detail screen, from the click that
// opens them to the World change or server call they cause. A test prepares a unit in the World,
// opens the screen for it, and then opens a popup by clicking the part that leads to it. Toasts,
// shortfalls and sounds go into lists instead of to a player, and server calls wait until the test
// answers them. Requests have to be read with UpperCalls before Answer, which takes them. Each
// popup is looked up as the hub's top modal, so one left open would stand in the way of the next.
class UnitGrowthPanels : public BattleScreenTest::ScreenFixture {
protected:
    // Filled by the hooks set in BindPorts and not cleared within a test, so comparing a whole
    // list also shows that nothing else was reported before.
    std::vector<std::string> toasts, shortfalls, sounds;
    // Borrowed from the hub's kept object, which outlives the single openings; closing and
    // reopening the screen leaves the pointer valid.
    UnitDetailInfo* screen = nullptr;

    void SetUp() override {
        ScreenFixture::SetUp();
        // The object is checked before its component is asked for, so a missing kept screen stops
        // in SetUp and the test body does not run.
        Engine::SceneObject* kept = hub->GetUnitDetailInfoObject();
        ASSERT_NE(kept, nullptr);
        screen = kept->GetComponent<UnitDetailInfo>();
        ASSERT_NE(screen, nullptr);
    }
    // The unit screens' environment as the assembly bound it over the rig's World, with the
    // toasts noted.
    void BindPorts() override {
        // The base binds the environment that the override below then edits, so it goes first.
        ScreenFixture::BindPorts();
        Override<UI::Unit::UnitEnv>([this](UI::Unit::UnitEnv& u) {
            u.toast = [this](const std::string& id) { toasts.push_back(id); };
            u.playSound = [this](const std::string& id) { sounds.push_back(id); };
            // A shortfall of an item is noted by its item id, and one without an item as the word
            // currency.
            u.toastNotEnough = [this](const ZR::Types::Valu::ValuObj& v) { shortfalls.push_back(v.ITM ? v.ITM->itemID : "currency"); };
        });
    }
    // Expected texts pass through the same text service as the screen's own, so the tests do not
    // depend on the wording. Without a service the id itself is returned.
    std::string Shown(const std::string& textID) {
        Meta::TextService* texts = UI::TextEnv::Of(&ui->Services()).text;
        return texts != nullptr ? texts->Get(textID) : textID;
    }

    // A wrong guid throws and so fails the test at once, which lets callers use the reference
    // unchecked.
    WorldEntity& UnitOf(const std::string& guid) {
        WorldEntity* e = ContextsExtensions::GetEntityWithWorldUnitGuid(rig.w(), guid);
        if (e == nullptr) throw std::runtime_error("no unit " + guid);
        return *e;
    }
    std::int32_t Eid(const std::string& guid) { return UnitOf(guid).id().Value; }
    // u-0002 as the fixture's rarity-5 knight with an upper passive group, at a follow level.
    WorldEntity& UpperKnight(std::int32_t followLevel, std::int32_t upperLevel) {
        // The unit is changed in place, from the rarity-3 knight of the login to the rarity-5 one,
        // and keeps its guid and entity. The two levels are written after the type, so the unit
        // ends with the ones asked for whatever the type change did to them.
        WorldEntity& e = UnitOf("u-0002");
        const auto* record = rig.f().GameData()->Get<GameData::JsonObject::Unit>("KNIGHT_R5");
        if (record == nullptr) throw std::runtime_error("no KNIGHT_R5 in the fixture game data");
        rig.facade->ChangeUnitType(e, record);
        e.ReplaceWorldUnitFollowLevel(followLevel);
        e.ReplaceWorldUnitUpperPassiveSkillLevel(upperLevel);
        return e;
    }
    // Opens without a neighbour list and lets 0.1 s pass. It may be called again while the screen
    // is open, as the case loops do after changing the unit.
    void Open(const std::string& guid) {
        ASSERT_TRUE(UI::Assembly::OpenUnitDetail(&ui->Services(), "Default", Eid(guid), nullptr, false, nullptr));
        AdvanceUnscaled(0.1f);
        ASSERT_EQ(hub->TopMenu(), screen);
    }
    Engine::SceneObject& Part(const std::string& path) {
        Engine::SceneObject* o = screen->gameObject()->Find(path);
        if (o == nullptr) throw std::runtime_error("no part " + path);
        return *o;
    }
    // Clicks the part, waits 0.4 s for the popup to open and returns its component. The result is
    // null when there is no modal or the top one is of another kind, so callers assert on it. The
    // click is an EXPECT because gtest's fatal assertions cannot be used in a function that
    // returns a value.
    template <class T>
    T* OpenModal(const std::string& buttonPath) {
        EXPECT_TRUE(Click(Part(buttonPath))) << buttonPath;
        AdvanceUnscaled(0.4f);
        return hub->TopModal() != nullptr ? hub->TopModal()->gameObject()->GetComponent<T>() : nullptr;
    }
    // A missing object or Text gives a marked string with the path in it, so that a failed
    // comparison says which part was not found.
    static std::string TextAt(Engine::SceneObject& root, const std::string& path) {
        Engine::SceneObject* o = root.Find(path);
        auto* t = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr;
        return t != nullptr ? t->text : "<no text " + path + ">";
    }
    // Looks at the object's own flag and not at its parents', and counts a missing object as
    // inactive.
    static bool ActiveAt(Engine::SceneObject& root, const std::string& path) {
        Engine::SceneObject* o = root.Find(path);
        return o != nullptr && o->activeSelf();
    }
    // The upper passive calls sent, with their requests as sent (noted before an answer takes them).
    std::vector<std::string> UpperCalls() {
        // Resumes where the last call stopped and walks every server call, keeping only the upper
        // passive ones. With sentBefore at 5 and 7 calls made, it looks at 5 and 6, upperNoted_
        // becomes 2, and the next call starts at 7. The requests are kept as text, because an
        // answer takes the original away.
        for (std::size_t i = sentBefore + upperNoted_; i < rig.server.calls.size(); ++i, ++upperNoted_)
            if (rig.server.calls[i].cmd == "unit/upperPassiveSkillLevelUp") upperCalls_.push_back(rig.server.calls[i].request.dump());
        return upperCalls_;
    }
    std::vector<std::string> upperCalls_;
    // Counts all the server calls already looked at, not just those kept in upperCalls_, since it
    // serves as an offset into the server's list.
    std::size_t upperNoted_ = 0;
    // The whole row, which is hidden for heroes of too low a rarity. The panel path below lies
    // inside it and is the part that is clicked to open the popup.
    static constexpr const char* kBoard = "Top/AdditionalAbilityPanel/AdditionalAbilityPanelRight/PassiveSkillRow_03";
    static constexpr const char* kPanel =
        "Top/AdditionalAbilityPanel/AdditionalAbilityPanelRight/PassiveSkillRow_03/UpperPassiveSkillIconPanel";
};

// A stat panel of a party whose stat entity the unit has not made yet shows that party's stats
// and follows their changes (the entity is made, and filled, when the panel first asks).
TEST_F(UnitGrowthPanels, AStatPanelOfAPartyNotMadeYetShowsAndFollowsItsStats) {
    WorldEntity& unit = UnitOf("u-0001");
    // The party has an entry, but it holds the not-made mark and no entity. Without this
    // precondition the test would only cover an entity that exists already.
    ASSERT_EQ(unit.worldUnitUIStatRef().Dict.at("Arena"), World::kUIStatNotMade);
    // A bare panel made by hand: one HPText child, a holder and the stat panel are enough to
    // follow a single stat. The screen's object owns it.
    Engine::SceneObject& o = screen->gameObject()->AddChild(std::make_unique<Engine::SceneObject>("TestStatPanel"));
    Engine::Text& hp = o.AddChild(std::make_unique<Engine::SceneObject>("HPText")).AddComponent<Engine::Text>();
    auto& holder = o.AddComponent<UI::WorldEntityHolder>();
    auto& panel = o.AddComponent<UI::Unit::StatPanel>();
    // The party is named before the holder receives its unit, so when the unit arrives the panel
    // already knows to ask for Arena.
    panel.SetPartyID("Arena");
    holder.ReplaceEntity(&unit);
    WorldEntity* stats = World::UIStatEntityOf(rig.w(), unit, "Arena");
    ASSERT_NE(stats, nullptr);
    ASSERT_TRUE(stats->hasWorldUIStatHP());
    EXPECT_GT(stats->worldUIStatHP().Value, 0.0f);
    // The stat is a float and is cut to a whole number before it is formatted, so 1234.9 is
    // expected as 1234.
    EXPECT_EQ(hp.text, Utilities::ZRInteger::FormattedStr(static_cast<std::int32_t>(stats->worldUIStatHP().Value)));
    // A value written straight to the stat entity, without touching the unit or the panel, so only
    // following that entity can bring it to the text.
    stats->ReplaceWorldUIStatHP(4321.0f);
    rig.Frame();  // the World's event systems deliver the change
    EXPECT_EQ(hp.text, Utilities::ZRInteger::FormattedStr(4321));
}

TEST_F(UnitGrowthPanels, TheUpperPassiveBoardShowsFromTheLowestLevelsRarityInItsThreeStates) {
    Open("u-0002");
    // Read before UpperKnight turns the unit into a rarity-5 hero, while it still has the login's
    // rarity 3.
    EXPECT_FALSE(Part(kBoard).activeSelf()) << "a rarity-3 hero is below the level table's lowest rarity (4)";
    struct Case {
        const char* name;
        std::int32_t followLevel, upperLevel;
        bool lock, unlockable, level;
    };
    // Exactly one of the three panels shows in each case. Follow level 9 is under the unlock level
    // of 10 and locks, 10 with upper level 0 can be unlocked, and an upper level of 2 shows the
    // level instead.
    const Case cases[] = {
        {"below the unlock level (10)", 9, 0, true, false, false},
        {"at the unlock level", 10, 0, false, true, false},
        {"unlocked", 12, 2, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpperKnight(c.followLevel, c.upperLevel);
        // Each case opens the screen again over the changed unit, so the board is filled from the
        // new levels.
        Open("u-0002");
        ASSERT_TRUE(Part(kBoard).activeSelf());
        EXPECT_EQ(Part(std::string(kPanel) + "/LockPanel").activeSelf(), c.lock);
        EXPECT_EQ(Part(std::string(kPanel) + "/UnlockablePanel").activeSelf(), c.unlockable);
        EXPECT_EQ(Part(std::string(kPanel) + "/SkillLevelPanel").activeSelf(), c.level);
        EXPECT_EQ(screen->gameObject()->Find(kPanel)->GetComponent<UI::Unit::UnitDetailInfoUpperPassiveSkillIconPanel>()->Level(),
                  c.upperLevel);
    }
}

TEST_F(UnitGrowthPanels, UnlockingBelowTheLevelToastsAndSendsNothing) {
    UpperKnight(9, 0);
    Open("u-0002");
    auto* info = OpenModal<UI::Unit::UnitUpperPassiveSkillInfo>(kPanel);
    ASSERT_NE(info, nullptr) << "the board opens the upper passive popup";
    Engine::SceneObject& popup = *info->gameObject();
    auto* unlock = popup.Find("Main/Btn_Unlock")->GetComponent<UI::ButtonComponents::DarkableButton>();
    // Dark is only a look here: the press below is still taken and answered with a toast, which
    // tells the player why nothing happens.
    EXPECT_EQ(unlock->State(), ButtonState::Dark);
    // The red channel alone is compared with the popup's colour for an unlock level that is not
    // reached.
    EXPECT_EQ(popup.Find("Main/UnlockLevelTextPanel/UnlockLevelText")->GetComponent<Engine::Text>()->color.r,
              info->NotEnoughUnlockLevelTextColor.r);
    EXPECT_FALSE(ActiveAt(popup, "Main/LevelUpButton"));
    EXPECT_FALSE(ActiveAt(popup, "Main/CostBoard")) << "the unlock asks no item";
    ASSERT_TRUE(Press(*popup.Find("Main/Btn_Unlock")));
    EXPECT_EQ(toasts, std::vector<std::string>{"TOASTMSG_SKILL_CAN_NOT_OPEN"});
    // The level is checked before anything is sent, so the list of calls stays empty.
    EXPECT_TRUE(UpperCalls().empty());
}

TEST_F(UnitGrowthPanels, TheUnlockMovesTheLevelOnlyWithAnOkReply) {
    WorldEntity& knight = UpperKnight(10, 0);
    Open("u-0002");
    auto* info = OpenModal<UI::Unit::UnitUpperPassiveSkillInfo>(kPanel);
    ASSERT_NE(info, nullptr);
    Engine::SceneObject& popup = *info->gameObject();
    // Finds the button anew at each use, so the state read is the one at that moment.
    auto unlock0 = [&popup] {
        return popup.Find("Main/Btn_Unlock")->GetComponent<UI::ButtonComponents::DarkableButton>()->State();
    };
    // A refusal changes nothing.
    ASSERT_TRUE(Press(*popup.Find("Main/Btn_Unlock")));
    // This call also stores the request, which must happen before Answer takes it. The level asked
    // for is the held one plus one, so 0 asks for 1.
    ASSERT_EQ(UpperCalls().size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(UpperCalls()[0]).at("nextLevel"), 1);
    EXPECT_EQ(knight.worldUnitUpperPassiveSkillLevel().Value, 0) << "nothing moves ahead of the reply";
    Note();
    // The second argument is the error code that makes this reply a refusal; the OK reply further
    // down leaves it out.
    Answer("{}", "UPPER_PSV_LOCKED");
    AdvanceUnscaled(0.4f);
    // The refusal's message box goes first.
    for (int i = 0; i < 3 && hub->TopModal() != info; ++i) {
        PressBack();
        AdvanceUnscaled(0.4f);
    }
    ASSERT_EQ(hub->TopModal(), info) << "a refusal keeps the popup";
    EXPECT_FALSE(hub->IsLoadingWindowOpened("unit/upperPassiveSkillLevelUp")) << "the reply closes the loading window";
    EXPECT_EQ(unlock0(), ButtonState::Normal);
    EXPECT_EQ(knight.worldUnitUpperPassiveSkillLevel().Value, 0);
    // An animator that has not played has just its resting state in the history, so a second entry
    // means that the effect was started.
    auto played = [&popup](const char* effect) {
        return popup.Find(effect)->GetComponent<Engine::ControllerAnimator>()->History().size() > 1;
    };
    EXPECT_FALSE(played("Main/UnlockedEffect"));
    // An OK reply sets the reply's level; the popup and the board follow.
    ASSERT_TRUE(Press(*popup.Find("Main/Btn_Unlock")));
    ASSERT_EQ(UpperCalls().size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(UpperCalls()[1]).at("nextLevel"), 1) << "the refused unlock is asked again";
    // The reply names the level reached, and the unit takes it only now; until here it stayed at
    // 0.
    Answer(R"({"unitGuid": "u-0002", "nextLevel": 1})");
    AdvanceUnscaled(0.1f);
    EXPECT_EQ(knight.worldUnitUpperPassiveSkillLevel().Value, 1);
    EXPECT_TRUE(played("Main/UnlockedEffect")) << "the unlock's effect plays";
    EXPECT_TRUE(popup.Find("Main/UnlockedEffect/Glow")->activeSelf()) << "and shows";
    EXPECT_FALSE(played("Main/LevelUpEffect"));
    // The glow was seen 0.1 s after the reply and is gone after 1.1 s, so its clip ends somewhere
    // between.
    AdvanceUnscaled(1.0f);
    EXPECT_FALSE(popup.Find("Main/UnlockedEffect/Glow")->activeSelf()) << "until its clip ends";
    EXPECT_EQ(popup.Find("Main/SkillDescPanel")->GetComponent<UI::Unit::UpperPassiveSkillDescPanel>()->Level(), 1);
    ASSERT_TRUE(ActiveAt(popup, "Main/NextSkillDescPanel")) << "rarity 5 allows level 2";
    EXPECT_EQ(popup.Find("Main/NextSkillDescPanel")->GetComponent<UI::Unit::UpperPassiveSkillDescPanel>()->Level(), 2);
    // With the skill unlocked, the level-up button and its cost take the place of the unlock
    // button, which asked no item.
    EXPECT_FALSE(ActiveAt(popup, "Main/Btn_Unlock"));
    EXPECT_TRUE(ActiveAt(popup, "Main/LevelUpButton"));
    EXPECT_TRUE(ActiveAt(popup, "Main/CostBoard"));
    EXPECT_TRUE(Part(std::string(kPanel) + "/SkillLevelPanel").activeSelf()) << "the screen's board shows the unlocked skill";
}

TEST_F(UnitGrowthPanels, TheMaximumFollowsTheHerosRarityAndTheLevelUpPaysTheItem) {
    // Level rows: 1 (rarity 4, 1 stone), 2 (rarity 5, 2 stones), 3 (rarity 6, 3 stones); the
    // account holds 3 stones and the knight is rarity 5.
    struct Case {
        std::int32_t level;
        bool max, levelUpShown, needGradeShown;
    };
    // At level 1 the next row asks rarity 5, which the knight has, so a level-up is offered. At
    // level 2 the next row asks rarity 6, so this hero is at its maximum although the table goes
    // on.
    const Case cases[] = {{1, false, true, false}, {2, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        UpperKnight(20, c.level);
        Open("u-0002");
        auto* info = OpenModal<UI::Unit::UnitUpperPassiveSkillInfo>(kPanel);
        ASSERT_NE(info, nullptr);
        Engine::SceneObject& popup = *info->gameObject();
        EXPECT_EQ(info->IsMaxLevel(), c.max);
        EXPECT_EQ(ActiveAt(popup, "Main/MaxLevelTextPanel"), c.max);
        EXPECT_EQ(ActiveAt(popup, "Main/LevelUpButton"), c.levelUpShown);
        EXPECT_EQ(ActiveAt(popup, "Main/NextSkillDescPanel"), !c.max);
        EXPECT_EQ(ActiveAt(popup, "Main/CostBoard"), !c.max);
        // The text object stays active in both cases because rows 2 and 3 exist; only its text is
        // empty when the rarity already suffices.
        EXPECT_EQ(ActiveAt(popup, "Main/RequireGradeText"), true) << "a next level row exists";
        EXPECT_EQ(!TextAt(popup, "Main/RequireGradeText").empty(), c.needGradeShown) << "level 3 needs rarity 6";
        // The popup has to be closed before the next case, since that case looks for its own popup
        // on top.
        PressBack();
        AdvanceUnscaled(0.4f);
    }
    // Level 1 to 2 costs 2 stones: refused without them, sent with them.
    UpperKnight(20, 1);
    const std::int32_t held = rig.facade->GetInvenItemCount("UPPER_PSV_STONE");
    // Leaves exactly one stone: of 3 held 2 are spent, and 1 is less than the 2 that level 2
    // costs.
    rig.facade->PreSpendItem("UPPER_PSV_STONE", held - 1);
    Open("u-0002");
    auto* info = OpenModal<UI::Unit::UnitUpperPassiveSkillInfo>(kPanel);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(
        info->gameObject()->Find("Main/LevelUpButton")->GetComponent<UI::ButtonComponents::DarkableButton>()->State(),
        ButtonState::Dark);
    // The dark button still takes the press, and the shortage is reported with the item's id
    // instead of a call being sent.
    ASSERT_TRUE(Press(*info->gameObject()->Find("Main/LevelUpButton")));
    EXPECT_EQ(shortfalls, std::vector<std::string>{"UPPER_PSV_STONE"});
    EXPECT_TRUE(UpperCalls().empty());
}

// The level-up's game-log record carries the level held, the level reached and the cost of the
// level above the one held; a refusal writes none.
TEST_F(UnitGrowthPanels, AnUpperPassiveLevelUpWritesItsGameLogRecordOnlyWithAnOkReply) {
    UpperKnight(20, 1);
    Open("u-0002");
    auto* info = OpenModal<UI::Unit::UnitUpperPassiveSkillInfo>(kPanel);
    ASSERT_NE(info, nullptr);
    Engine::SceneObject& popup = *info->gameObject();
    // Builds the list anew from the rig's log at each call, keeping the char_potential records and
    // leaving out whatever else the screen logs.
    auto potentialLogs = [this] {
        std::vector<nlohmann::json> out;
        for (const auto& r : rig.logs)
            if (r.name == "char_potential") out.push_back(r.data);
        return out;
    };
    ASSERT_TRUE(Press(*popup.Find("Main/LevelUpButton")));
    ASSERT_EQ(UpperCalls().size(), 1u);
    // The account holds enough stones for the popup to send the call, so the refusal comes from
    // the server's side alone.
    Answer("{}", "NOT_ENOUGH_ITEM");
    AdvanceUnscaled(0.4f);
    EXPECT_TRUE(potentialLogs().empty()) << "a refusal writes no record";
    // Backs out of whatever the refusal put on top, stopping as soon as the popup is the top
    // modal.
    for (int i = 0; i < 3 && hub->TopModal() != info; ++i) {
        PressBack();
        AdvanceUnscaled(0.4f);
    }
    ASSERT_EQ(hub->TopModal(), info);
    ASSERT_TRUE(Press(*popup.Find("Main/LevelUpButton")));
    ASSERT_EQ(UpperCalls().size(), 2u);
    Answer(R"({"unitGuid": "u-0002", "nextLevel": 2})");
    AdvanceUnscaled(0.1f);
    auto history = [&popup](const char* effect) { return popup.Find(effect)->GetComponent<Engine::ControllerAnimator>()->History(); };
    // The whole history is compared: Idle followed by a single Play, so the refused attempt before
    // did not start the effect.
    EXPECT_EQ(history("Main/LevelUpEffect"), (std::vector<std::string>{"Idle", "Play"}))
        << "the level-up's effect plays";
    // The unlock effect belongs to the step from 0 to 1 and stays at rest on this one from 1 to 2.
    EXPECT_EQ(history("Main/UnlockedEffect"), std::vector<std::string>{"Idle"});
    const auto logs = potentialLogs();
    ASSERT_EQ(logs.size(), 1u);
    const nlohmann::json& log = logs.front();
    // The record names the row of the level reached, 2, and not the row of level 1 that was held.
    EXPECT_EQ(log.at("potential_id"), "UPS_KNIGHT_LV2");
    EXPECT_EQ(log.at("old_lv"), 1);
    EXPECT_EQ(log.at("cur_lv"), 2);
    ASSERT_EQ(log.at("item_data").size(), 1u);
    EXPECT_EQ(log.at("item_data")[0].at("idx"), "UPPER_PSV_STONE");
    // Level 1 would cost one stone and level 2 costs two, so the amount tells which row the cost
    // was read from.
    EXPECT_EQ(log.at("item_data")[0].at("amt"), 2) << "the cost of level 2, the level above the one held";
    ASSERT_EQ(log.at("char_data").size(), 1u);
    EXPECT_EQ(log.at("char_data")[0].at("uid"), "u-0002");
    EXPECT_EQ(log.at("char_data")[0].at("idx"), "KNIGHT_R5");
    EXPECT_EQ(UnitOf("u-0002").worldUnitUpperPassiveSkillLevel().Value, 2);
}

TEST_F(UnitGrowthPanels, TheHashtagStripShowsTheHerosTagsAndItsPopupListsThem) {
    Open("u-0001");  // KNIGHT_R1: one tag at rarity 1
    EXPECT_TRUE(Part("Top/HashTagViewPort/HashTag/HorizontalGroup/Line0/TagLabel0").activeSelf());
    EXPECT_FALSE(Part("Top/HashTagViewPort/HashTag/HorizontalGroup/Line0/TagLabel1").activeSelf());
    EXPECT_FALSE(Part("Top/HashTagViewPort/EmptyHashTagAlarmPanel").activeSelf());
    EXPECT_FALSE(Part("Top/HashTagViewPort/HashTagButton/HashTagContentLock").activeSelf())
        << "the hashtag content opens at zone 1";

    UpperKnight(20, 0);  // two tags at rarity 5
    Open("u-0002");
    auto* popup = OpenModal<UI::Unit::HashtagInfoPopup>("Top/HashTagViewPort/HashTagButton");
    ASSERT_NE(popup, nullptr);
    Engine::SceneObject& p = *popup->gameObject();
    EXPECT_TRUE(ActiveAt(p, "Box/Rows/HashtagRow0"));
    EXPECT_TRUE(ActiveAt(p, "Box/Rows/HashtagRow1"));
    EXPECT_FALSE(ActiveAt(p, "Box/Rows/HashtagRow2"));
    // The expected tags come from the same lookup for the same unit, so the rows are compared by
    // position with what the hero really has.
    const auto tags = UI::Unit::HashtagsOf(&ui->Services(), Eid("u-0002"));
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(TextAt(p, "Box/Rows/HashtagRow1/HashtagNameText"), tags[1]->NameText());
    EXPECT_EQ(popup->Row(0)->GetState(), UI::Unit::HashtagRow::State::Normal);
    // The replace button's hook does nothing: a hero's tags are fixed.
    ASSERT_TRUE(Click(*p.Find("Box/Rows/HashtagRow0/ResetButton")));
    EXPECT_EQ(popup->Row(0)->GetHashtag(), tags[0]);
    EXPECT_TRUE(UpperCalls().empty());
    EXPECT_EQ(hub->TopModal(), popup);
    // A new tag list reaches only the rows whose tag differs at their position.
    popup->Row(0)->SetState(UI::Unit::HashtagRow::State::Hidden);
    popup->Row(1)->SetState(UI::Unit::HashtagRow::State::Hidden);
    // The popup held the first and second tag. Position 0 is unchanged, position 1 goes from the
    // second tag to the first, and position 2 had no tag before.
    popup->OnWorldUnitHashtags({tags[0], tags[0], tags[1]});
    EXPECT_EQ(popup->Row(0)->GetState(), UI::Unit::HashtagRow::State::Hidden) << "same tag: left as it is";
    EXPECT_EQ(popup->Row(1)->GetHashtag(), tags[0]);
    EXPECT_EQ(popup->Row(1)->GetState(), UI::Unit::HashtagRow::State::Normal);
    EXPECT_EQ(popup->Row(2)->GetHashtag(), nullptr) << "a row without a tag stays empty";
    // Called directly, as the animation would call it; the full list shows that nothing earlier in
    // this test used this sound hook.
    popup->PlayAddHashTagAnimtaionSfx();
    EXPECT_EQ(sounds, std::vector<std::string>{"UI_HASHTAG_GAUGE"});

    // A hero without tags: every label hidden, the notice shown, the popup without rows.
    PressBack();
    AdvanceUnscaled(0.4f);
    // The strip belongs to the kept screen and showed a label for the unit before, so this also
    // covers clearing it when the hero changes.
    Open("u-h01");
    EXPECT_FALSE(Part("Top/HashTagViewPort/HashTag/HorizontalGroup/Line0/TagLabel0").activeSelf());
    EXPECT_TRUE(Part("Top/HashTagViewPort/EmptyHashTagAlarmPanel").activeSelf());
}

// The popup's close button is the kit's close button: it plays no click sound of its own, so the
// popup closes with the close sound alone.
TEST_F(UnitGrowthPanels, TheHashtagPopupsCloseButtonClosesItWithTheCloseSoundAlone) {
    UpperKnight(20, 0);
    Open("u-0002");
    auto* popup = OpenModal<UI::Unit::HashtagInfoPopup>("Top/HashTagViewPort/HashTagButton");
    ASSERT_NE(popup, nullptr);
    Engine::SceneObject* close = popup->gameObject()->Find("Box/CloseButton");
    ASSERT_NE(close, nullptr);
    ASSERT_NE(close->GetComponent<UI::CloseButton>(), nullptr);
    // Gives the popup time to finish opening, so that clearing the record next also drops any
    // sound of the opening.
    AdvanceUnscaled(0.5f);
    ClearSfx();
    ASSERT_TRUE(Click(*close));
    // The whole record is compared, so a click sound in addition to the close sound would fail the
    // test.
    EXPECT_EQ(PlayedSfx(), std::vector<std::string>{"UI_CLOSE"});
    AdvanceUnscaled(0.4f);
    EXPECT_NE(hub->TopModal(), popup) << "the popup closed";
}

TEST_F(UnitGrowthPanels, HashtagLabelsWrapOntoTheNextLinesInSteps) {
    UpperKnight(20, 0);
    Open("u-0002");
    auto* strip =
        screen->gameObject()->Find("Top/HashTagViewPort/HashTag")->GetComponent<UI::Unit::UnitDetailInfoTag>();
    ASSERT_NE(strip, nullptr);
    // The viewport is 390 wide, its lines start 4 in, labels 6 apart: line 0 fits while its
    // labels and gaps stay under 386.
    struct Case {
        const char* name;
        float w0, w1, w2;
        std::int32_t line1, line2;
    };
    const Case cases[] = {
        {"three short tags stay on line 0", 100, 100, 100, 0, 0},
        {"the third moves to line 1", 150, 150, 100, 0, 1},
        {"the second joins it ahead of the third", 200, 190, 100, 1, 1},
        {"the third moves on to line 2", 200, 200, 300, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float widths[] = {c.w0, c.w1, c.w2};
        // Puts the labels back where they started, so a case does not inherit the lines of the one
        // before.
        strip->ResetHashTagParent();
        for (std::size_t i = 0; i < 3; ++i) {
            Engine::SceneObject* label = strip->Label(i);
            ASSERT_NE(label, nullptr);
            // The knight has only two tags, so the third label is switched on by hand. Widths are
            // set directly to keep the case independent of the tags' texts.
            label->SetActive(true);
            label->GetComponent<Engine::LayoutElement>()->preferredWidth = widths[i];
        }
        strip->HashTagSort();
        EXPECT_EQ(strip->LineOf(0), 0) << "the first tag never moves";
        EXPECT_EQ(strip->LineOf(1), c.line1);
        EXPECT_EQ(strip->LineOf(2), c.line2);
        if (c.line2 == 1 && c.line1 == 1) {
            Engine::SceneObject* line1 =
                screen->gameObject()->Find("Top/HashTagViewPort/HashTag/HorizontalGroup/Line1");
            EXPECT_EQ(line1->children().front()->name(), "TagLabel1") << "the second tag goes ahead of the third";
        }
    }
    // The edge counts: a line that starts on the viewport's left edge overflows.
    Engine::Vector2 c[4];
    // Corner 0 gives the left edge and corner 2 the right edge, in the world coordinates that
    // CheckViolationArea takes.
    screen->gameObject()
        ->Find("Top/HashTagViewPort/HashTag/HorizontalGroup")
        ->GetComponent<Engine::RectTransform>()
        ->GetWorldCorners(c, {1280, 720});
    // Touching either edge counts as overflow, while a span one unit inside both fits. This is why
    // a line's labels must stay under the limit and may not equal it.
    EXPECT_TRUE(strip->CheckViolationArea(c[0].x, c[0].x + 10));
    EXPECT_FALSE(strip->CheckViolationArea(c[0].x + 1, c[2].x - 1));
    EXPECT_TRUE(strip->CheckViolationArea(c[0].x + 1, c[2].x));
}

TEST_F(UnitGrowthPanels, TheBaseInfoAndGradePopupsOpenFromTheHeader) {
    Open("u-0001");
    auto* info = OpenModal<UI::Unit::UnitBaseInfo>("Top/NameFieldZ/BaseInfoButton");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetUnitEid(), Eid("u-0001"));
    Engine::SceneObject& box = *info->gameObject();
    EXPECT_EQ(TextAt(box, "Box/SpecialtyNameText"), Shown("UNIT_SPECIALTY_NAME_TNK"));
    EXPECT_EQ(TextAt(box, "Box/SynergyNameText"), Shown("SYN_SYN_ROYAL"));
    // The expected name is read from the unit's own record, so the test follows the game data and
    // does not repeat a skill's name.
    const auto* skill = UnitOf("u-0001").worldGDUnit().GDUnit->GetDefaultActiveSkill();
    ASSERT_TRUE(skill != nullptr && skill->GetConcept() != nullptr);
    EXPECT_EQ(TextAt(box, "Box/SkillNameText"), Shown(skill->GetConcept()->NameTextID()))
        << "the default active skill's name";
    EXPECT_FALSE(TextAt(box, "Box/SkillDescText").empty()) << "the active skill's description";
    PressBack();
    AdvanceUnscaled(0.4f);
    EXPECT_EQ(hub->TopModal(), nullptr);

    // The fixture account has opened the hall: the popup reaches it. Without the hall opened it
    // does not.
    auto* reachable = OpenModal<UI::Unit::UnitBaseInfoGradePopup>("Top/NameFieldZ/GradePanel/GradeInfoButton");
    ASSERT_NE(reachable, nullptr);
    EXPECT_TRUE(reachable->IsHallReachable());
    // The reachable state shows on the button as well, which can be pressed only while the hall is
    // open.
    EXPECT_TRUE(reachable->gameObject()->Find("Box/GoToTempleButton")->GetComponent<Engine::Button>()->interactable);
    PressBack();
    AdvanceUnscaled(0.4f);
    ASSERT_EQ(hub->TopModal(), nullptr);
    // A copy is edited and handed back whole through Replace, so the change goes through the World
    // and not behind its back.
    std::vector<std::string> opens = rig.w().worldHeroVillageOpens().Value;
    std::erase(opens, std::string("hall"));
    rig.w().ReplaceWorldHeroVillageOpens(opens);

    // The popup is opened afresh after the hall was taken away, so it is built over the changed
    // list.
    auto* grade = OpenModal<UI::Unit::UnitBaseInfoGradePopup>("Top/NameFieldZ/GradePanel/GradeInfoButton");
    ASSERT_NE(grade, nullptr);
    EXPECT_FALSE(grade->IsHallReachable()) << "the hall is not opened";
    EXPECT_FALSE(grade->gameObject()->Find("Box/GoToTempleButton")->GetComponent<Engine::Button>()->interactable);
    // The result is not checked, because the button is not interactable and the click need not
    // reach it; what counts is that nothing closes.
    Click(*grade->gameObject()->Find("Box/GoToTempleButton"));  // a player's tap on the greyed button
    AdvanceUnscaled(0.3f);
    EXPECT_EQ(hub->TopModal(), grade) << "a closed hall keeps the popup and the unit detail open";
    EXPECT_EQ(hub->TopMenu(), screen);
}

}  // namespace
