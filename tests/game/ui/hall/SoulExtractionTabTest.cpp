// The hall's soul extraction tab over the fixture login, with a few heroes made legendary: the
// choice (party members, other grades, locked and grown heroes), the confirmation and its
// switch for the day, and the extraction against the rig's server: the hero gone ahead of the
// reply, the changes held until the animation ends, the soul item chosen by grade with its sound
// and trigger, its detail and then the other resources, the game-log record; a refused reply
// plays nothing, drops the choice and puts the hero back as it was.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/base/gamedata/UnitRecords.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/hall/HallRig.h"
#include "game/ui/hall/SoulExtractionTab.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldServices.h"
#include "platform/engine/ParamAnimator.h"

namespace {

using GameEnums::GradeName;
using UI::HallComponent::SoulExtractionAnimation;
using UI::HallComponent::SoulExtractionTabPanel;

// Records the sounds asked for and the item details opened, in order, so that the tests can tell
// both what the extraction showed and that nothing was shown twice.
class SoulExtractionTab : public HallTest::HallFixture {
protected:
    std::vector<std::string> sounds, details;

    void BindPorts() override {
        // The base binding must run first: the override below keeps the detail handler it finds in
        // place, and would otherwise have none to pass on to.
        HallFixture::BindPorts();
        Override<UI::Hall::HallEnv>([this](UI::Hall::HallEnv& h) {
            // Replaces the sound port outright: the id is noted and nothing is played.
            h.playSound = [this](const std::string& id) { sounds.push_back(id); };
            // The soul item's detail still opens through the assembly's binding; its item is noted.
            h.openItemDetail = [this, open = h.openItemDetail](const ZR::Types::Valu::ValuObj& item) -> UI::ModalUI* {
                details.push_back(item.ITM ? item.ITM->itemID : "?");
                // The former handler was copied into the capture before the port was assigned, so
                // this reaches the assembly's own detail popup and does not call itself. With no
                // handler bound, the item is still noted and no popup is returned.
                return open ? open(item) : nullptr;
            };
        });
    }
    // Makes a hero of the fixture legendary.
    void Legendary(const std::string& guid) {
        // The hero keeps its guid and takes the type KNIGHT_R5. A missing record fails the test,
        // but the assertion leaves just this helper, and the caller runs on.
        const auto* row = rig.holder->Get<GameData::JsonObject::Unit>(std::string("KNIGHT_R5"));
        ASSERT_NE(row, nullptr);
        rig.f().ChangeUnitType(Unit(guid), row);
    }
    SoulExtractionTabPanel& Open() {
        SoulExtractionTabPanel& tab = OpenTab<SoulExtractionTabPanel>("SoulExtraction");
        Region(tab, 1);
        return tab;
    }
    // The extraction chosen and confirmed (the confirmation pressed through).
    void ExtractChosen(SoulExtractionTabPanel& tab) {
        // Needs a hero already chosen and the switch for the day off; with the switch on, no
        // confirmation opens and the assertion fails. That assertion ends this helper and not the
        // test that called it.
        PressPart(tab, "ExtractPanel/ExtractButton");
        auto* confirm = dynamic_cast<UI::ConfirmSoulExtractionPopup*>(hub->TopModal());
        ASSERT_NE(confirm, nullptr);
        PressPart(*confirm, "Box/ExtractButton");
    }
};

TEST_F(SoulExtractionTab, TheSoulItemIsTheEarliestOfTheHighestGradeAboveLegendaryElseTheFirst) {
    struct Case {
        std::vector<GradeName> grades;
        // An index into the grades, or -1 when there are none.
        std::int32_t chosen;
    };
    // Legendary itself does not count as above legendary, so {Epic, Legendary} falls back to index
    // 0, the epic item. Rank beats position, so {Legendary, Transcend0, Mythic} gives 1, and a tie
    // goes to the earlier item, so {Legendary, Mythic, Mythic} gives 1 and not 2. An item without
    // a grade is passed over when a higher one is there.
    const Case cases[] = {
        {{}, -1},
        {{GradeName::Legendary}, 0},
        {{GradeName::Legendary, GradeName::Mythic, GradeName::Mythic}, 1},
        {{GradeName::Mythic, GradeName::Mythic}, 0},
        {{GradeName::Epic, GradeName::Legendary}, 0},
        {{GradeName::Legendary, GradeName::Transcend0, GradeName::Mythic}, 1},
        {{GradeName::NULL_VAL, GradeName::Mythic}, 1},
        {{GradeName::Mythic, GradeName::NULL_VAL}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SoulExtractionTabPanel::ChooseSoulItem(c.grades), c.chosen) << ::testing::PrintToString(c.grades.size());

    struct Look {
        GradeName grade;
        std::string sound, trigger;
    };
    // A plus grade shares the look of its base grade, and Transcend0 and Transcend5 share one too.
    // Grades below legendary, or none at all, give empty strings, meaning no reveal.
    const Look looks[] = {
        {GradeName::Legendary, "UI_ASCENSION_LEGEND_DISASSEMBLE_001", "typeA"},
        {GradeName::LegendaryPlus, "UI_ASCENSION_LEGEND_DISASSEMBLE_001", "typeA"},
        {GradeName::Mythic, "UI_ASCENSION_LEGEND_DISASSEMBLE_002", "typeB"},
        {GradeName::MythicPlus, "UI_ASCENSION_LEGEND_DISASSEMBLE_002", "typeB"},
        {GradeName::Transcend0, "UI_ASCENSION_LEGEND_DISASSEMBLE_003", "typeC"},
        {GradeName::Transcend5, "UI_ASCENSION_LEGEND_DISASSEMBLE_003", "typeC"},
        {GradeName::Epic, "", ""},
        {GradeName::NULL_VAL, "", ""},
    };
    for (const Look& l : looks) {
        EXPECT_EQ(SoulExtractionAnimation::SoundOf(l.grade), l.sound) << static_cast<int>(l.grade);
        EXPECT_EQ(SoulExtractionAnimation::TriggerOf(l.grade), l.trigger) << static_cast<int>(l.grade);
    }
}

TEST_F(SoulExtractionTab, TheChoiceTakesOnlyALegendaryHeroOutsideTheParty) {
    Legendary("u-0001");  // in the default party
    Legendary("u-d01");
    Legendary("u-d02");   // level 3
    // Done before the tab opens, so that the list is built with the lock and the new grades
    // already in place.
    Unit("u-d01").ReplaceWorldConfLocked(true);
    SoulExtractionTabPanel& tab = Open();
    EXPECT_TRUE(Shown(tab, "SelectTargetUnitMessagePanel"));
    EXPECT_FALSE(Shown(tab, "ExtractPanel"));
    // Resolved once and read again after the choice, so the same button is seen going from dark to
    // normal.
    auto* button = tab.ExtractButton.ResolveComponent<UI::ButtonComponents::DarkableButton>(*tab.gameObject());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->State(), UI::ButtonComponents::DarkableButton::ButtonState::Dark);
    // Extractable heroes lead the list: the unlocked legendary ones outside the party.
    const std::vector<std::int32_t> listed = tab.ListedUnitEids();
    // Guards the three indexes below. u-0001 and u-d01 are legendary as well, but the party keeps
    // the first and the lock the second out of the leading group.
    ASSERT_GE(listed.size(), 3u);
    EXPECT_EQ(GuidOf(listed[0]), "u-p01") << "level down: the fixture's level-12 legendary knight";
    EXPECT_EQ(GuidOf(listed[1]), "u-d02");
    EXPECT_EQ(GuidOf(listed[2]), "u-l01");

    Tap(tab, "u-0001");
    Tap(tab, "u-a01");
    // The toasts come in the order of the taps. u-0001 was made legendary above, so its refusal
    // can come from the party alone, while u-a01 is refused for its grade.
    EXPECT_EQ(toasts, (std::vector<std::string>{"POPUP_USED_PARTY_CHARACTER", "TOASTMSG_UNIT_CAN_NOT_LEGEND_DISASSEMBLE"}));
    EXPECT_EQ(tab.GetTargetUnitEid(), -1);

    // A locked hero: OK only unlocks it, a second tap chooses it.
    Tap(tab, "u-d01");
    PressOK();
    EXPECT_FALSE(Unit("u-d01").worldConfLocked().Value);
    EXPECT_EQ(tab.GetTargetUnitEid(), -1);
    Tap(tab, "u-d01");
    EXPECT_EQ(GuidOf(tab.GetTargetUnitEid()), "u-d01");
    EXPECT_TRUE(Shown(tab, "ExtractPanel"));
    EXPECT_EQ(button->State(), UI::ButtonComponents::DarkableButton::ButtonState::Normal);
    // A grown hero asks first; the chosen hero's tap clears the choice.
    Tap(tab, "u-d02");
    // While the question is open the earlier choice stands; it is replaced by the answer, not by
    // the tap.
    EXPECT_EQ(GuidOf(tab.GetTargetUnitEid()), "u-d01") << "not before the answer";
    PressOK();
    EXPECT_EQ(GuidOf(tab.GetTargetUnitEid()), "u-d02");
    Tap(tab, "u-d02");
    EXPECT_EQ(tab.GetTargetUnitEid(), -1);
    EXPECT_TRUE(Shown(tab, "SelectTargetUnitMessagePanel"));
    // The unlock is the one call of the whole test: choosing, replacing and clearing a hero stay
    // on the client.
    EXPECT_EQ(Sent(), std::vector<std::string>{"unit/setUnitLocked"});
}

TEST_F(SoulExtractionTab, AnExtractionHoldsItsChangesUntilTheAnimationEndsAndShowsTheSoulThenTheRest) {
    SoulExtractionTabPanel& tab = Open();
    Tap(tab, "u-l01");
    ExtractChosen(tab);
    ASSERT_EQ(Sent(), std::vector<std::string>{"unit/toEnchantItem"});
    // The request carries a list of guids, even for a single hero.
    EXPECT_EQ(SentCall(0).request.at("unitGuids").dump(), R"(["u-l01"])");
    EXPECT_FALSE(Has("u-l01")) << "the hero leaves ahead of the reply";
    ExpectGridListsLivingHeroes(tab);

    // Read after the request and before the reply, so a difference later on comes from the reply
    // and not from sending.
    const std::int64_t gold = rig.f().GetVaultCurrency(CrnType::gold);
    const std::size_t logs = rig.logs.size();
    // The two lists of the reply play different parts. The first names each soul item separately
    // and decides which one is revealed; the second holds the grants, with the two mythic souls
    // merged into a count of 2. The gold change carries now 0 and delta 700, and the vault is
    // expected to rise by 700, so it is the delta that counts.
    Answer(R"({"enchantItemValus": [{"category": "ITM", "ITM": {"itemID": "SOUL_LEGEND_A", "count": 1}},
                                    {"category": "ITM", "ITM": {"itemID": "SOUL_MYTHIC_A", "count": 1}},
                                    {"category": "ITM", "ITM": {"itemID": "SOUL_MYTHIC_A", "count": 1}}],
               "addValuResults": [{"valuObj": {"category": "ITM", "ITM": {"itemID": "SOUL_LEGEND_A", "count": 1}}},
                                  {"valuObj": {"category": "ITM", "ITM": {"itemID": "SOUL_MYTHIC_A", "count": 2}}},
                                  {"valuObj": {"category": "CRN", "CRN": {"type": "gold", "amount": 700}}}],
               "wiChanges": [{"keys": ["currency", "gold"], "deltaCrn": {"crn": {"now": 0, "added": 0, "spent": 0}, "delta": 700}}]})");
    rig.Frame();
    Frame();
    UI::HallComponent::SoulExtractionAnimationBoard* board = tab.Board();
    ASSERT_NE(board, nullptr) << "the extraction plays";
    // The grades are legendary, mythic, mythic, so index 1 is chosen, and with it the sound ending
    // in 002 and the trigger typeB.
    EXPECT_EQ(board->Animation()->ResultGrade(), GradeName::Mythic) << "the first item of the highest grade";
    EXPECT_EQ(sounds, std::vector<std::string>{"UI_ASCENSION_LEGEND_DISASSEMBLE_002"});
    EXPECT_EQ(rig.f().GetVaultCurrency(CrnType::gold), gold) << "no change before the animation ends";
    // The record is written when the reply is accepted, while the vault still shows the old gold;
    // it does not wait for the animation.
    ASSERT_EQ(rig.logs.size(), logs + 1);
    EXPECT_EQ(rig.logs.back().name, "char_delete");
    EXPECT_EQ(rig.logs.back().data.at("type"), 2);
    EXPECT_EQ(rig.logs.back().data.at("rsn"), "toEnchantItem");
    // The log has three entries where the reward popup further down has two, since the popup
    // leaves out the revealed soul.
    EXPECT_EQ(rig.logs.back().data.at("reward_data").size(), 3u);
    EXPECT_FALSE(Click(*tab.gameObject()->Find("RegionFilterPanel/Toggle0"))) << "the board covers the hall while it plays";

    // Far enough for the trigger to have fired, yet short of the end: the animator belongs to the
    // board and has to be read before the board goes.
    AdvanceUnscaled(1.2f);
    auto* animator = board->gameObject()->Find("Animation")->GetComponent<Engine::ParamAnimator>();
    ASSERT_NE(animator, nullptr);
    const std::vector<std::string> calls = animator->CallLog();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "trigger typeB"), calls.end()) << ::testing::PrintToString(calls);
    // Brings the total to 3.2 seconds, past the end of the animation, where the held changes are
    // applied and the detail opens.
    AdvanceUnscaled(2.0f);
    EXPECT_EQ(tab.Board(), nullptr) << "the board goes at its end";
    EXPECT_EQ(rig.f().GetVaultCurrency(CrnType::gold), gold + 700);
    EXPECT_EQ(details, std::vector<std::string>{"SOUL_MYTHIC_A"});
    EXPECT_TRUE(rewards.popups.empty()) << "the rest waits for the soul's detail to close";
    // The back key below needs the detail popup to be really open, which is why the fixture passes
    // the item on to the bound handler instead of just noting it.
    ASSERT_NE(hub->TopModal(), nullptr);
    PressBack();
    Frame();
    ASSERT_EQ(rewards.popups.size(), 1u);
    EXPECT_EQ(rewards.popups[0].title, "POPUP_RETURN_RESOURCE_TITLE");
    // The mythic grant is dropped whole, its count of 2 included, which leaves the legendary soul
    // and the gold.
    ASSERT_EQ(rewards.popups[0].results.size(), 2u) << "every grant but the soul item's";
    EXPECT_EQ(rewards.popups[0].results[0].valuObj->ITM->itemID, "SOUL_LEGEND_A");
    EXPECT_EQ(rewards.popups[0].results[1].valuObj->category, "CRN");
    EXPECT_EQ(tab.GetTargetUnitEid(), -1);
    // Lets more time pass after the board has gone, so that a second application would show as a
    // gain of 1400.
    AdvanceUnscaled(2.0f);
    EXPECT_EQ(rig.f().GetVaultCurrency(CrnType::gold), gold + 700) << "the changes are applied once";
}

TEST_F(SoulExtractionTab, ASoulAloneShowsOnePopupAndTheSwitchForTheDaySkipsTheConfirmation) {
    SoulExtractionTabPanel& tab = Open();
    // Closed with the toggle off, the confirmation records nothing and sends nothing.
    Tap(tab, "u-l01");
    // Pressed by hand and not through ExtractChosen, because the confirmation is to be closed here
    // and not accepted. The hero stays chosen, so the button can be pressed again below.
    PressPart(tab, "ExtractPanel/ExtractButton");
    ASSERT_NE(dynamic_cast<UI::ConfirmSoulExtractionPopup*>(hub->TopModal()), nullptr);
    PressBack();
    Frame();
    EXPECT_FALSE(rig.f().GetUserConfigBoolValue(SoulExtractionTabPanel::kStopShowingKey));
    EXPECT_TRUE(Sent().empty());
    // Switched off for the day, the extract button sends at once.
    rig.f().SetUserConfigBool(SoulExtractionTabPanel::kStopShowingKey, true, 0);
    // Counted after the setting is stored, because storing it makes a call of its own that would
    // otherwise be taken for the extraction.
    const std::size_t before = Sent().size();
    PressPart(tab, "ExtractPanel/ExtractButton");
    EXPECT_EQ(dynamic_cast<UI::ConfirmSoulExtractionPopup*>(hub->TopModal()), nullptr);
    ASSERT_EQ(Sent().size(), before + 1);
    EXPECT_EQ(Sent().back(), "unit/toEnchantItem");
    // Two calls are waiting, and they are answered in the order sent: this one belongs to the
    // setting, the next to the extraction.
    Answer();  // the setting's call
    Answer(R"({"enchantItemValus": [{"category": "ITM", "ITM": {"itemID": "SOUL_LEGEND_B", "count": 1}}],
               "addValuResults": [{"valuObj": {"category": "ITM", "ITM": {"itemID": "SOUL_LEGEND_B", "count": 1}}}]})");
    rig.Frame();
    // Runs the animation from start to end in one go, so the sound of its start and the detail of
    // its end can both be checked afterwards.
    AdvanceUnscaled(3.5f);
    EXPECT_EQ(sounds, std::vector<std::string>{"UI_ASCENSION_LEGEND_DISASSEMBLE_001"});
    EXPECT_EQ(details, std::vector<std::string>{"SOUL_LEGEND_B"});
    PressBack();
    Frame();
    // The one grant is the revealed soul itself, so closing the detail leaves nothing to list and
    // no reward popup follows.
    EXPECT_TRUE(rewards.popups.empty()) << "nothing else came back";
}

// The hero wears a sword, stands second in the arena party and follows its region's level-sync
// lead: a refusal gives all of it back to the account the hero left ahead of the reply.
TEST_F(SoulExtractionTab, ARefusedExtractionPlaysNothingAndPutsTheHeroBackAsItWas) {
    // Usable just until the extraction is sent, which removes this entity; the returned hero is
    // looked up afresh at the end.
    WorldEntity& hero = Unit("u-l01");
    hero.ReplaceWorldConfNewAdded(true);
    // Worn gear is linked from both sides: the hero's slot names the sword, and the next line
    // makes the sword name the hero. A refusal has to restore both, and both are checked below.
    World::WorldFacade::SetUnitGear(hero, GameEnums::GearPart::GA, std::string("g-0002"));
    ContextsExtensions::GetEntityWithWorldGearGuid(rig.w(), "g-0002")->ReplaceWorldGearUnitGuid("u-l01");
    // Second place and not first, so that a hero put back at the front or in the wrong slot would
    // be noticed.
    rig.f().WI().CreateWorldInstUserParty("Arena", {"u-0003", "u-l01"}, false);
    // Fetched while the hero can still tell its region; the region entity stays when the hero goes
    // and is read both before and after the answer.
    WorldEntity* region = World::GetEmbassyRegionEntity(rig.f(), hero.worldGDUnit().GDUnit->Region());
    auto lvSync = std::make_shared<ContextRecord::EmbassyRegionGrowthLvSync>();
    lvSync->lead = "u-0001";
    // The time 5.0 is stored beside the guid so that the end of the test can tell a restored place
    // from a newly made one.
    lvSync->follows = {{"u-l01", 5.0}};
    region->ReplaceWorldEmbassyRegionLvSync(lvSync);

    SoulExtractionTabPanel& tab = Open();
    Tap(tab, "u-l01");
    ExtractChosen(tab);
    EXPECT_FALSE(Has("u-l01")) << "the hero leaves ahead of the reply";
    // The place is emptied and not erased: the entry stays at index 0 with a blank guid, which
    // leaves a slot for the hero to return to.
    EXPECT_EQ(region->worldEmbassyRegionLvSync().LvSync->follows[0].guid, "");
    rig.Frame();  // the World's cleanup removes the hero and its sword before the answer
    // Counted before the refusal, because an accepted extraction writes its record as soon as the
    // reply arrives.
    const std::size_t logs = rig.logs.size();
    Answer("{}", "UNIT_LOCKED");
    rig.Frame();
    // Time enough for a wrongly started animation to show its sound or trigger its popups before
    // the checks.
    AdvanceUnscaled(2.0f);
    EXPECT_EQ(tab.Board(), nullptr);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(details.empty());
    EXPECT_TRUE(rewards.popups.empty());
    EXPECT_EQ(rig.logs.size(), logs) << "no game-log record";
    EXPECT_EQ(tab.GetTargetUnitEid(), -1);

    ASSERT_TRUE(Has("u-l01")) << "the refused hero is back";
    // Looked up by guid, since the hero was removed from the world in between. The party and the
    // list are compared with this entity's own eid, so they must point at the hero as it is now.
    WorldEntity& back = Unit("u-l01");
    EXPECT_EQ(back.worldGDUnit().GDUnit->id, "KNIGHT_R5");
    EXPECT_TRUE(back.worldConfNewAdded().Value);
    EXPECT_EQ(back.worldUnitGearPartGA().gearGuid, std::optional<std::string>("g-0002"));
    WorldEntity* sword = ContextsExtensions::GetEntityWithWorldGearGuid(rig.w(), "g-0002");
    // An entity can still be found while it is marked destroyed, so finding the sword by its guid
    // is not enough.
    ASSERT_TRUE(sword != nullptr && !sword->isWorldDestroyed()) << "its sword is back";
    EXPECT_EQ(sword->worldGearUnitGuid().Value, "u-l01");
    WorldEntity* arena = rig.f().WI().GetUserParty("Arena");
    ASSERT_NE(arena, nullptr);
    // Guards the index below; the hero is expected at 1, behind u-0003.
    ASSERT_GE(arena->worldPartyUnitEids().Value.size(), 2u);
    EXPECT_EQ(arena->worldPartyUnitEids().Value[1], back.id().Value) << "its place in the arena party";
    EXPECT_EQ(region->worldEmbassyRegionLvSync().LvSync->follows[0].guid, "u-l01") << "its level-sync place";
    EXPECT_EQ(region->worldEmbassyRegionLvSync().LvSync->follows[0].availTime, 5.0);
    const std::vector<std::int32_t> listed = tab.ListedUnitEids();
    EXPECT_NE(std::find(listed.begin(), listed.end(), back.id().Value), listed.end()) << "listed again";
    // Checks the grid as a whole once more, as after the hero left: no entry may be left pointing
    // at the entity that was removed.
    ExpectGridListsLivingHeroes(tab);
}

// A soul item of a grade without a reveal of its own still ends the extraction, without a sound.
TEST_F(SoulExtractionTab, ASoulOfAnotherGradeStillEndsTheExtraction) {
    SoulExtractionTabPanel& tab = Open();
    Tap(tab, "u-l01");
    ExtractChosen(tab);
    const std::int64_t gold = rig.f().GetVaultCurrency(CrnType::gold);
    // The one item is not above legendary, so the choice falls back to index 0. The gold change of
    // 5 is there to show that the held changes are still applied when no reveal exists for the
    // grade.
    Answer(R"({"enchantItemValus": [{"category": "ITM", "ITM": {"itemID": "MC_ORC", "count": 1}}],
               "addValuResults": [{"valuObj": {"category": "ITM", "ITM": {"itemID": "MC_ORC", "count": 1}}}],
               "wiChanges": [{"keys": ["currency", "gold"], "deltaCrn": {"crn": {"now": 0, "added": 0, "spent": 0}, "delta": 5}}]})");
    rig.Frame();
    Frame();
    // The board opens for such a grade too; the end of its animation is what applies the changes
    // and opens the detail.
    ASSERT_NE(tab.Board(), nullptr);
    EXPECT_EQ(tab.Board()->Animation()->ResultGrade(), GradeName::Epic);
    AdvanceUnscaled(3.0f);
    EXPECT_EQ(tab.Board(), nullptr);
    // An empty list means that the port was not called at all, not even with the empty id that
    // SoundOf gives for an epic item.
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(details, std::vector<std::string>{"MC_ORC"});
    EXPECT_EQ(rig.f().GetVaultCurrency(CrnType::gold), gold + 5);
}

}  // namespace
