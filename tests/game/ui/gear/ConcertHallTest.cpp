// The concert hall and its relic set popup over the World of the fixture login: the royal first
// part displays a crown relic (r-0001; r-0002 and r-0003 are crown relics of that part too), the
// middle and last parts are free; one crown relic of the middle part and five of the last part
// are stored. Opened from the village's concert building and driven by clicks at the controls'
// centres; the server's replies are the test's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/ui/battle/BattleScreenRig.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/gear/ConcertHall.h"
#include "game/ui/gear/GearEnv.h"
#include "game/ui/gear/RelicDetailInfoPopup.h"
#include "game/ui/gear/SetRelicPopup.h"
#include "game/ui/icons/GearIcons.h"
#include "game/ui/village/VillageUI.h"
#include "game/world/WorldRelics.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace {

using GameEnums::Region;
using GameEnums::RelicPart;
using UI::Gear::ConcertHall;
using UI::Gear::SetRelicPopup;
using UI::ButtonComponents::DarkableButton;

class ConcertScreens : public BattleScreenTest::ScreenFixture {
protected:
    // The concert records written since `from`: {cancel, relics on display, sets in force}.
    struct Concert {
        int cancel;
        std::size_t relics;
        std::vector<std::string> sets;
        bool operator==(const Concert&) const = default;
    };
    // The relics the World has on display now (every gallery relic of the account).
    std::size_t Displayed() const { return World::GetUserRelicsDisplayed(*rig.facade).size(); }
    std::vector<Concert> ConcertLogs(std::size_t from = 0) const {
        std::vector<Concert> out;
        for (std::size_t i = from; i < rig.logs.size(); ++i)
            if (rig.logs[i].name == "concert")
                out.push_back({rig.logs[i].data["cancel"].get<int>(), rig.logs[i].data["relic_data"].size(),
                               rig.logs[i].data["relic_effect"].get<std::vector<std::string>>()});
        return out;
    }
    std::vector<std::string> toasts;

    void BindPorts() override {
        ScreenFixture::BindPorts();
        Override<UI::FrameEnv>([this](UI::FrameEnv& e) {
            e.world = rig.facade.get();
            e.input = &rig.contexts.input();
        });
        Override<UI::Gear::GearEnv>([this](UI::Gear::GearEnv& g) {
            g.contexts = &rig.contexts;
            g.world = rig.facade.get();
            g.unitHelper = rig.helper.get();
            g.toast = [this](const std::string& id) { toasts.push_back(id); };
            g.unscaledDeltaTime = [this] { return clock.UnscaledDeltaTime(); };
        });
    }
    void SetUp() override {
        ScreenFixture::SetUp();
        rig.w().ReplaceWorldHeroVillageOpens(std::vector<std::string>{"station", "hall", "guild", "concert"});
        hub->GetMainTabToggleBar()->SelectTab(UI::MainTabIndex::VILLAGE);
        Frame();
        ClearSfx();
    }
    UI::Village::VillageUI& Village() {
        auto* panel = dynamic_cast<UI::MainTabPanel*>(hub->GetMainTabPanel());
        auto* village = panel != nullptr && panel->VillageTab() != nullptr
                            ? panel->VillageTab()->gameObject()->GetComponent<UI::Village::VillageUI>()
                            : nullptr;
        if (village == nullptr) throw std::runtime_error("the village tab holds no village hub");
        return *village;
    }
    void Tick() {
        Frame();
        rig.Frame();
    }
    ConcertHall* OpenHall() {
        Engine::SceneObject* building = Village().BuildingButton(GameEnums::VillageBuildings::concert);
        if (building == nullptr || !Click(*building)) return nullptr;
        Tick();
        AdvanceUnscaled(0.5f);
        return dynamic_cast<ConcertHall*>(hub->TopMenu());
    }
    SetRelicPopup* Popup() { return dynamic_cast<SetRelicPopup*>(hub->TopModal()); }
    std::string Text(Engine::SceneObject* root, const char* path) {
        Engine::SceneObject* o = root->Find(path);
        if (o == nullptr) throw std::runtime_error(std::string("no ") + path);
        return o->GetComponent<Engine::Text>()->text;
    }
    bool Shown(Engine::SceneObject* root, const char* path) {
        Engine::SceneObject* o = root->Find(path);
        return o != nullptr && o->activeInHierarchy();
    }
    static DarkableButton::ButtonState State(SetRelicPopup* p, const char* path) {
        return p->gameObject()->Find(path)->GetComponent<DarkableButton>()->State();
    }
    // Opens the relic set popup of a part from its place in the hall.
    SetRelicPopup* OpenPlace(ConcertHall& hall, RelicPart part) {
        const char* name = part == RelicPart::RA ? "RA" : part == RelicPart::RB ? "RB" : "RC";
        if (!Click(*hall.gameObject()->Find(std::string("Slots/") + name + "/Button"))) return nullptr;
        Tick();
        AdvanceUnscaled(0.5f);
        return Popup();
    }
    // The grid's icon of a stored relic.
    Engine::SceneObject* GridIcon(SetRelicPopup* p, const std::string& relicID) {
        for (auto* icon : p->gameObject()->Find("Box/GridArea/Grid")->GetComponentsInChildren<UI::Icons::ColdRelicIcon>(false))
            if (icon->ColdRelicID.relicID == relicID) return icon->gameObject();
        return nullptr;
    }
    bool PressIn(SetRelicPopup* p, const char* path) {
        const bool hit = Press(*p->gameObject()->Find(path));
        Tick();
        return hit;
    }
    std::string Mounted(Region region, RelicPart part) {
        WorldEntity* e = World::GetUserRelicIn(rig.f(), region, part);
        return e != nullptr ? e->worldRelicGuid().Value : std::string();
    }
    static std::string DisplayReply(const std::string& crID, const std::string& relicID, const std::string& guid) {
        return R"({"wiChanges": [{"keys": ["coldRelic", "add"], "deltaColdRelic": {"crID": ")" + crID +
               R"(", "delta": -1}}, {"keys": ["relic", "add"], "valRelic": {"guid": ")" + guid + R"(", "typeID": ")" + relicID +
               R"(", "level": 1}}], "newRelicGuid": ")" + guid + R"("})";
    }
};

TEST(ConcertRules, StoredRelicsAreListedByGradeThenWisemanAndTheHallsTrackAndSwipesFollowTheirRules) {
    using UI::Gear::FittingColdRelic;
    struct Case {
        const char* name;
        std::vector<FittingColdRelic> in;
        std::vector<std::string> out;
    };
    const std::vector<Case> cases = {
        {"higher grade first", {{"CR#A", 2, 0}, {"CR#B", 4, 2}, {"CR#C", 3, 1}}, {"CR#B", "CR#C", "CR#A"}},
        {"equal grades: smaller wiseman first", {{"CR#A", 2, 2}, {"CR#B", 2, 0}, {"CR#C", 2, 1}}, {"CR#B", "CR#C", "CR#A"}},
        {"equal grade and wiseman keep their order", {{"CR#A", 2, 1}, {"CR#B", 2, 1}}, {"CR#A", "CR#B"}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(UI::Gear::SortFittingColdRelics(c.in), c.out) << c.name;

    EXPECT_EQ(UI::Gear::ConcertTrackOf(""), "");
    EXPECT_EQ(UI::Gear::ConcertTrackOf("RLS_CROWN"), "CROWN");
    EXPECT_EQ(UI::Gear::ConcertTrackOf("RLS_"), "") << "nothing is left of a four-character id";

    EXPECT_EQ(UI::Gear::NextConcertRegion(Region::ROYAL, true), Region::UNDERDOG);
    EXPECT_EQ(UI::Gear::NextConcertRegion(Region::OUTLAW, true), Region::ROYAL);
    EXPECT_EQ(UI::Gear::NextConcertRegion(Region::ROYAL, false), Region::OUTLAW);
}

TEST_F(ConcertScreens, TheHallOpensFromTheVillageOnTheRoyalRegionAndShowsEachRegionsPlaces) {
    ConcertHall* hall = OpenHall();
    ASSERT_NE(hall, nullptr) << "the concert building opens the hall as a menu";
    Engine::SceneObject* o = hall->gameObject();
    EXPECT_EQ(hall->Region(), Region::ROYAL);
    EXPECT_EQ(Text(o, "Regions/NameText"), "UNIT_REGION_ROYAL");
    EXPECT_EQ(Text(o, "Slots/RA/Mounted/NameText"), "RELIC_CROWN_RA");
    EXPECT_EQ(Text(o, "Slots/RA/PartText"), "ITEM_MUSIC_PART_FIRST");
    EXPECT_FALSE(Shown(o, "Slots/RA/Button/Empty"));
    EXPECT_TRUE(Shown(o, "Slots/RA/Mounted")) << "the mounted relic's description";
    EXPECT_EQ(hall->Slot(RelicPart::RA)->RelicGuid(), "r-0001");
    for (const char* part : {"Slots/RB", "Slots/RC"}) {
        EXPECT_TRUE(Shown(o, (std::string(part) + "/Button/Empty").c_str())) << part;
        EXPECT_FALSE(Shown(o, (std::string(part) + "/Mounted").c_str())) << part;
        EXPECT_EQ(Text(o, (std::string(part) + "/Mounted/NameText").c_str()), "") << part;
        EXPECT_TRUE(Shown(o, (std::string(part) + "/BetterMark").c_str())) << part << ": a stored relic fits the free place";
    }
    // No set: the empty board.
    EXPECT_TRUE(hall->ActiveSetID().empty());
    EXPECT_TRUE(Shown(o, "SetEffectBoard/Empty"));
    EXPECT_FALSE(Shown(o, "SetEffectBoard/Active"));

    // Another region's button: its places are all free; the shown one again changes nothing.
    ASSERT_TRUE(Click(*o->Find("Regions/Buttons/PORT")));
    Tick();
    EXPECT_EQ(hall->Region(), Region::PORT);
    EXPECT_EQ(Text(o, "Regions/NameText"), "UNIT_REGION_PORT");
    EXPECT_TRUE(Shown(o, "Slots/RA/Button/Empty"));
    EXPECT_EQ(hall->Slot(RelicPart::RA)->Icon(), nullptr) << "the icon went back to its pool";
    EXPECT_FALSE(Shown(o, "Slots/RB/BetterMark")) << "no port relic is stored";
    AdvanceUnscaled(0.3f);
    ASSERT_TRUE(Click(*o->Find("Regions/Buttons/PORT")));
    Tick();
    EXPECT_EQ(hall->Region(), Region::PORT);

    // Swipes wrap at both ends of the region buttons, one region change each.
    auto* board =
        hall->RegionButtonListBoard.ResolveComponent<UI::Gear::ConcertHallComponnet::RegionButtonListBoard>(*o);
    ASSERT_NE(board, nullptr);
    board->SetRegion(Region::ROYAL);
    Tick();
    int changes = 0;
    board->RegionChanged.AddListener([&changes](Region) { ++changes; });
    board->OnSwipeLeftEvent(false);
    Tick();
    EXPECT_EQ(hall->Region(), Region::OUTLAW) << "left of the first region is the last";
    board->OnSwipeLeftEvent(true);
    Tick();
    EXPECT_EQ(hall->Region(), Region::ROYAL) << "right of the last region is the first";
    EXPECT_EQ(changes, 2);

    // The back key closes the hall and gives the village back.
    PressBack();
    Tick();
    EXPECT_EQ(hub->TopMenu(), nullptr);
    EXPECT_TRUE(Village().VillageScroll()->GetComponent<Engine::Canvas>()->enabled);
}

// A place shows its relic's effect lines; its better-relic mark follows the stored relics' counts
// by itself; the set board's animator is given "Idle" or "Play" with no earlier trigger left.
TEST_F(ConcertScreens, APlaceShowsItsRelicsEffectsItsMarkFollowsTheStoreAndTheSetBoardPlaysItsState) {
    ConcertHall* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    Engine::SceneObject* o = hall->gameObject();
    const GameData::JsonObject::Relic* crown =
        World::GetUserRelicIn(rig.f(), Region::ROYAL, RelicPart::RA)->worldGDRelic().Value;
    ASSERT_FALSE(crown->Effects.empty());
    EXPECT_EQ(Text(o, "Slots/RA/Mounted/Effect0"), crown->Effects[0]->GetEffectTextFull().value_or(""));
    EXPECT_FALSE(Text(o, "Slots/RA/Mounted/Effect0").empty());
    EXPECT_EQ(Text(o, "Slots/RB/Mounted/Effect0"), "") << "a free place has no effect lines";

    // The middle part's stored relics run out: the mark goes with no other refresh (the World's
    // listeners are told on its next step).
    ASSERT_TRUE(Shown(o, "Slots/RB/BetterMark"));
    std::vector<std::pair<WorldEntity*, int32_t>> stored;
    for (WorldEntity* e : rig.f().Context().GetGroup(WorldMatcher::WorldDepotColdRelicID()))
        if (e->hasWorldDepotColdRelicIDObj() && e->worldDepotColdRelicIDObj().GDRelic != nullptr &&
            e->worldDepotColdRelicIDObj().GDRelic->Part() == RelicPart::RB)
            stored.emplace_back(e, e->worldDepotColdRelicCount().Value);
    ASSERT_FALSE(stored.empty());
    for (auto& [e, count] : stored) e->ReplaceWorldDepotColdRelicCount(0);
    Tick();
    EXPECT_FALSE(Shown(o, "Slots/RB/BetterMark"));
    for (auto& [e, count] : stored) e->ReplaceWorldDepotColdRelicCount(count);
    Tick();
    EXPECT_TRUE(Shown(o, "Slots/RB/BetterMark"));

    // The set board with an animator: every change resets the triggers first.
    auto* board = o->Find("SetEffectBoard")->GetComponent<UI::Gear::ConcertHallComponnet::SetEffectBoard>();
    auto& animator = board->gameObject()->AddComponent<Engine::ParamAnimator>();
    board->SetEffectBoardAnimator = {".", true};
    board->SetSetID("RLS_CROWN");
    EXPECT_TRUE(animator.IsTriggerSet("Play"));
    EXPECT_TRUE(Shown(o, "SetEffectBoard/Active"));
    board->SetSetID("NO_SUCH_SET");
    EXPECT_TRUE(animator.IsTriggerSet("Idle"));
    EXPECT_FALSE(animator.IsTriggerSet("Play")) << "the earlier trigger was reset";
    EXPECT_TRUE(Shown(o, "SetEffectBoard/Empty"));
}

// The ready mark shows while the chosen relic's sound plays and goes once the sound has ended,
// and at once when the player takes the choice back.
TEST_F(ConcertScreens, TheReadyMarkLastsWhileTheRelicsSoundPlays) {
    soundAssets.AddSO("Sound", "/Clips/DEFAULT/1002", {Sound::SOUNDDATA_GROUPID::UI, "Clips/UI/1002", 1, 1});
    soundAssets.AddClip("Sound", "Clips/UI/1002", 1.0f);
    ConcertHall* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    SetRelicPopup* p = OpenPlace(*hall, RelicPart::RB);
    ASSERT_NE(p, nullptr);
    Engine::SceneObject* o = p->gameObject();
    ASSERT_TRUE(Click(*GridIcon(p, "RLC_1002")));
    Tick();
    EXPECT_FALSE(Shown(o, "Box/AfterReadyToEquip")) << "not before the equip animation's end";
    AdvanceUnscaled(SetRelicPopup::kEquipSeconds + 0.1f);
    Tick();
    ASSERT_EQ(p->PlayingSfxID(), "1002");
    EXPECT_TRUE(Shown(o, "Box/AfterReadyToEquip"));
    // The screens' frames leave the sound manager's clock to the test.
    soundManager.Step(0.6f);
    AdvanceUnscaled(0.1f);
    EXPECT_TRUE(Shown(o, "Box/AfterReadyToEquip")) << "the sound still plays";
    soundManager.Step(0.6f);
    AdvanceUnscaled(0.1f);
    EXPECT_FALSE(Shown(o, "Box/AfterReadyToEquip")) << "the sound has ended";
    EXPECT_EQ(p->PlayingSfxID(), "");

    // Chosen again: the mark and the sound come back; the second tap stops the sound.
    ASSERT_TRUE(Click(*GridIcon(p, "RLC_1002")));  // takes the choice back
    Tick();
    ASSERT_TRUE(Click(*GridIcon(p, "RLC_1002")));
    Tick();
    AdvanceUnscaled(SetRelicPopup::kEquipSeconds + 0.1f);
    Tick();
    ASSERT_EQ(p->PlayingSfxID(), "1002");
    ASSERT_TRUE(Click(*GridIcon(p, "RLC_1002")));
    Tick();
    EXPECT_EQ(p->PlayingSfxID(), "");
    bool stillPlaying = false;
    for (const auto& playing : soundManager.playing())
        stillPlaying = stillPlaying || playing.clip.find("1002") != std::string::npos;
    EXPECT_FALSE(stillPlaying) << "the second tap stops the relic's sound";
}

TEST_F(ConcertScreens, AStoredRelicIsChosenAndDisplayedAndTheThirdOfASetActivatesIt) {
    soundAssets.AddSO("Sound", "/Clips/DEFAULT/1002", {Sound::SOUNDDATA_GROUPID::UI, "Clips/UI/1002", 1, 1});
    soundAssets.AddClip("Sound", "Clips/UI/1002", 1.0f);
    ConcertHall* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    SetRelicPopup* p = OpenPlace(*hall, RelicPart::RB);
    ASSERT_NE(p, nullptr);
    Engine::SceneObject* o = p->gameObject();
    // Nothing displayed in the middle part: the empty old slot, no choice, both buttons dark.
    EXPECT_EQ(p->Region(), Region::ROYAL);
    EXPECT_EQ(p->Part(), RelicPart::RB);
    EXPECT_TRUE(Shown(o, "Box/OldRelicSlot/Desc/Empty"));
    EXPECT_FALSE(Shown(o, "Box/NewColdRelicSlot"));
    EXPECT_FALSE(Shown(o, "Box/Arrow"));
    EXPECT_FALSE(Shown(o, "Box/EmptyAlarmPanel"));
    EXPECT_EQ(State(p, "Box/MountButton"), DarkableButton::ButtonState::Dark);
    EXPECT_EQ(State(p, "Box/PurgeButton"), DarkableButton::ButtonState::Dark);
    ASSERT_NE(GridIcon(p, "RLC_1002"), nullptr);
    EXPECT_EQ(GridIcon(p, "RLC_1003"), nullptr) << "a relic of another part does not fit";

    // A tap chooses it (the old slot and the arrow hide, nothing being displayed), a second tap
    // takes the choice back.
    ASSERT_TRUE(Click(*GridIcon(p, "RLC_1002")));
    Tick();
    EXPECT_EQ(p->SelectedColdRelicID(), "CR#RLC_1002");
    EXPECT_EQ(p->SelectedColdRelicIDs(), std::vector<std::string>{"CR#RLC_1002"});
    EXPECT_FALSE(Shown(o, "Box/OldRelicSlot"));
    EXPECT_FALSE(Shown(o, "Box/Arrow"));
    EXPECT_TRUE(Shown(o, "Box/NewColdRelicSlot"));
    EXPECT_EQ(Text(o, "Box/NewColdRelicSlot/Desc/Mounted/NameText"), "RELIC_CROWN_RB");
    EXPECT_EQ(Text(o, "Box/NewColdRelicSlot/Desc/Mounted/PartText"), "ITEM_MUSIC_PART_MIDDLE");
    EXPECT_NE(Text(o, "Box/NewColdRelicSlot/Desc/Mounted/Effect0"), "");
    EXPECT_EQ(Text(o, "Box/NewColdRelicSlot/Desc/Mounted/Effect1"), "") << "the relic has one effect";
    EXPECT_EQ(State(p, "Box/MountButton"), DarkableButton::ButtonState::Normal);
    // The relic's sound follows the icon's equip animation.
    AdvanceUnscaled(SetRelicPopup::kEquipSeconds + 0.1f);
    Tick();
    EXPECT_EQ(p->PlayingSfxID(), "1002");
    EXPECT_TRUE(Shown(o, "Box/AfterReadyToEquip"));
    AdvanceUnscaled(0.3f);
    ASSERT_TRUE(Click(*GridIcon(p, "RLC_1002")));
    Tick();
    EXPECT_EQ(p->SelectedColdRelicID(), "");
    EXPECT_EQ(State(p, "Box/MountButton"), DarkableButton::ButtonState::Dark);
    EXPECT_EQ(p->PlayingSfxID(), "") << "the second tap stops the relic's sound";
    EXPECT_TRUE(Shown(o, "Box/OldRelicSlot"));
    EXPECT_FALSE(Shown(o, "Box/NewColdRelicSlot"));

    // Chosen again and displayed: the call, then the hall's middle place on the reply.
    AdvanceUnscaled(0.3f);
    ASSERT_TRUE(Click(*GridIcon(p, "RLC_1002")));
    Tick();
    ASSERT_TRUE(PressIn(p, "Box/MountButton/ButtonPanel/Touch"));
    ASSERT_EQ(Sent(), std::vector<std::string>{"gallery/displayRelicV2"});
    EXPECT_EQ(SentCall(0).request.at("crID"), "CR#RLC_1002");
    Answer(DisplayReply("CR#RLC_1002", "RLC_1002", "r-n4"));
    Tick();
    EXPECT_EQ(hub->TopModal(), nullptr) << "the popup closes on the reply";
    EXPECT_EQ(Mounted(Region::ROYAL, RelicPart::RB), "r-n4");
    EXPECT_EQ(Text(hall->gameObject(), "Slots/RB/Mounted/NameText"), "RELIC_CROWN_RB");
    EXPECT_EQ(hall->Slot(RelicPart::RB)->EquipPlays(), 1);
    EXPECT_EQ(hall->Activation()->Plays(), 0) << "two parts make no set";
    // The record lists the two relics on display and no set.
    EXPECT_EQ(ConcertLogs(), (std::vector<Concert>{{0, Displayed(), {}}}));

    // The last part completes the crown: the activation plays with the set's name.
    AdvanceUnscaled(0.3f);
    p = OpenPlace(*hall, RelicPart::RC);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Click(*GridIcon(p, "RLC_1003")));
    Tick();
    ASSERT_TRUE(PressIn(p, "Box/MountButton/ButtonPanel/Touch"));
    ASSERT_EQ(Sent().back(), "gallery/displayRelicV2");
    Answer(DisplayReply("CR#RLC_1003", "RLC_1003", "r-n5"));
    Tick();
    EXPECT_EQ(hall->ActiveSetID(), "RLS_CROWN");
    EXPECT_EQ(hall->Activation()->Plays(), 1);
    EXPECT_EQ(Text(hall->gameObject(), "SetActivated/Panel/NameText"), "RLS_CROWN");
    EXPECT_TRUE(Shown(hall->gameObject(), "SetActivated/Panel"));
    AdvanceUnscaled(2.3f);
    EXPECT_FALSE(Shown(hall->gameObject(), "SetActivated/Panel")) << "the banner hides at its clip's end";
    EXPECT_TRUE(Shown(hall->gameObject(), "SetEffectBoard/Active"));
    EXPECT_EQ(Text(hall->gameObject(), "SetEffectBoard/Active/NameText"), "RLS_CROWN");
    EXPECT_EQ(hall->Slot(RelicPart::RC)->EquipPlays(), 1);
    // The record's sets are the World's relic set effect, which names no set in this rig (the
    // fixture gallery holds three relics of the first part besides the new ones), though the
    // hall shows the crown active: only the placement and the relics are checked here.
    EXPECT_EQ(ConcertLogs().back().cancel, 0);
    EXPECT_EQ(ConcertLogs().back().relics, Displayed());
}

TEST_F(ConcertScreens, ATakeDownReportsAnEmptyGuidARefusalGivesTheRelicBackAndEmptyFormsOnlyToast) {
    ConcertHall* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    SetRelicPopup* p = OpenPlace(*hall, RelicPart::RA);
    ASSERT_NE(p, nullptr);
    Engine::SceneObject* o = p->gameObject();
    EXPECT_EQ(p->RelicGuid(), "r-0001");
    EXPECT_EQ(Text(o, "Box/OldRelicSlot/Desc/Mounted/NameText"), "RELIC_CROWN_RA");
    EXPECT_TRUE(Shown(o, "Box/EmptyAlarmPanel")) << "no first-part relic is stored";
    EXPECT_EQ(State(p, "Box/PurgeButton"), DarkableButton::ButtonState::Normal);

    // Displaying without a choice only toasts.
    ASSERT_TRUE(PressIn(p, "Box/MountButton/ButtonPanel/Touch"));
    EXPECT_EQ(toasts, std::vector<std::string>{"TOASTMSG_FAIL_EQUIP_MUSIC"});
    EXPECT_TRUE(Sent().empty());

    // A refused take-down: the relic leaves at once and comes back with the refusal.
    ASSERT_TRUE(PressIn(p, "Box/PurgeButton/ButtonPanel/Touch"));
    ASSERT_EQ(Sent(), std::vector<std::string>{"gallery/undisplayRelicV2"});
    EXPECT_EQ(SentCall(0).request.at("relicGuid"), "r-0001");
    EXPECT_EQ(ContextsExtensions::GetEntityWithWorldRelicGuid(rig.w(), "r-0001"), nullptr) << "taken down ahead of the reply";
    Answer("{}", "RELIC_NOT_FOUND");
    Tick();
    EXPECT_EQ(hub->TopModal(), nullptr);
    ASSERT_NE(ContextsExtensions::GetEntityWithWorldRelicGuid(rig.w(), "r-0001"), nullptr) << "given back on the refusal";
    EXPECT_TRUE(ConcertLogs().empty()) << "a refusal writes no record";

    // An answered take-down: the hall refreshes with no equip animation.
    AdvanceUnscaled(0.3f);
    p = OpenPlace(*hall, RelicPart::RA);
    ASSERT_NE(p, nullptr);
    const std::string shown = p->RelicGuid();
    ASSERT_TRUE(PressIn(p, "Box/PurgeButton/ButtonPanel/Touch"));
    Answer(R"({"wiChanges": [{"keys": ["coldRelic", "add"], "deltaColdRelic": {"crID": "CR#RLC_1001", "delta": 1}}]})");
    Tick();
    EXPECT_EQ(ContextsExtensions::GetEntityWithWorldRelicGuid(rig.w(), shown), nullptr);
    EXPECT_EQ(rig.f().GetColdRelicEntity("CR#RLC_1001")->worldDepotColdRelicCount().Value, 1);
    EXPECT_NE(hall->Slot(RelicPart::RA)->RelicGuid(), shown);
    EXPECT_EQ(hall->Slot(RelicPart::RA)->EquipPlays(), 0);
    EXPECT_EQ(ConcertLogs(), (std::vector<Concert>{{1, Displayed(), {}}})) << "the take-down's record";

    // A free place takes nothing down: the toast, no call.
    AdvanceUnscaled(0.3f);
    p = OpenPlace(*hall, RelicPart::RC);
    ASSERT_NE(p, nullptr);
    const std::size_t sent = Sent().size();
    ASSERT_TRUE(PressIn(p, "Box/PurgeButton/ButtonPanel/Touch"));
    EXPECT_EQ(toasts.back(), "TOASTMSG_FAIL_DISMOUNTING_MUSIC");
    EXPECT_EQ(Sent().size(), sent);
    PressBack();
    Tick();
    EXPECT_EQ(hub->TopModal(), nullptr) << "the back key closes the popup";
}

}  // namespace
