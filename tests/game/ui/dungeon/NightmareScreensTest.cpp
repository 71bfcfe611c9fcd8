// The nightmare's screens on the hub over a ladder of two groups of two stages (the fixture's
// set, group and stage-clear tables widened: four nightmare rooms, the second group in the
// port region with a curse of its own, skip stages 0 to 3 for stages 1 to 4), a nightmare
// opening open now. The popup opens the week; by what the open reply says it offers the stage
// skip, shows last week's reward or neither. The skip lists the skipped stages' merged drops,
// sends the skip, logs where it landed and shows the grant; closing the grant announces the
// curse of the group the skip landed in. The defeat result waits for the finish reply only in a
// defeat.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldListeners.h"
#include "game/base/BattleStateEnums.h"
#include "game/contexts/ContextRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldInstService.h"
#include "game/ui/WorldHubRig.h"
#include "game/ui/dungeon/NightmareBattle.h"
#include "game/ui/dungeon/NightmareScreens.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/world/AreaFixture.h"
#include "game/world/WorldDungeons.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace {

using nlohmann::json;

// The fixture game data with the ladder: 2 groups of 2 stages.
std::unique_ptr<GameData::JsonObject::GameDataSO> LadderGameData() {
    return WorldAreaTest::FixtureHolderEdited([](GameData::FileObj& file) {
        static const std::vector<std::string> edited{"Constant", "Room", "RoomEffGroup", "NightmareSet", "NightmareGroup", "NightmareStageClear"};
        if (std::find(edited.begin(), edited.end(), file.name) == edited.end()) return;
        json doc = json::parse(file.jsonstr);
        json& rows = doc["rows"];
        if (file.name == "Constant") {
            for (json& row : rows) {
                if (row["key"] == "NIGHTMARE_GROUP_COUNT" || row["key"] == "NIGHTMARE_ROOM_COUNT_PER_GROUP") row["value"] = "2";
            }
        } else if (file.name == "Room") {
            json room;
            for (const json& row : rows)
                if (row["id"] == "ROOM_NIGHTMARE_1") room = row;
            for (int i = 2; i <= 4; ++i) {
                room["id"] = "ROOM_NIGHTMARE_" + std::to_string(i);
                rows.push_back(room);
            }
        } else if (file.name == "RoomEffGroup") {
            json curse = rows.at(0);
            curse["id"] = "REG_CURSE_PORT";
            curse["nameTextID"] = "REG_CURSE_PORT_NAME";
            rows.push_back(curse);
        } else if (file.name == "NightmareSet") {
            rows.at(0)["groups"] = {"NMG_1", "NMG_2"};
        } else if (file.name == "NightmareGroup") {
            rows.at(0)["roomIDs"] = {"ROOM_NIGHTMARE_1", "ROOM_NIGHTMARE_2"};
            json second = rows.at(0);
            second["id"] = "NMG_2";
            second["region"] = "PORT";
            second["roomIDs"] = {"ROOM_NIGHTMARE_3", "ROOM_NIGHTMARE_4"};
            second["roomEffGroupID"] = {"REG_CURSE_PORT"};
            rows.push_back(second);
        } else {
            json stage = rows.at(0);
            rows = json::array();
            for (int s = 1; s <= 4; ++s) {
                stage["stage"] = s;
                stage["skipStage"] = s - 1;
                rows.push_back(stage);
            }
        }
        file.jsonstr = doc.dump();
    });
}

class NightmareScreens : public UITest::WorldHubScreen {
protected:
    NightmareScreens() : WorldHubScreen(LadderGameData()) {}

    void SetUp() override {
        auto row = std::make_shared<ZR::GameOpera::JsonObject::ContOpen>();
        row->feature = "GDNightmare";
        row->instID = "nightmare_ladder";
        row->schFixStT = 1000;
        row->schFixEdT = 4102444800.0;
        contOpenRows.push_back(row);
        rig.gameTime = 1766800000.0;
        WorldHubScreen::SetUp();
        if (HasFatalFailure()) return;
        texts.Add("NIGHTMARE_STEP", "Stage {0}");
        texts.Add("POPUP_NIGHTMARE_PROGRESSS_SKIP_STEP", "Skip to stage {0}");
        texts.Add("POPUP_NIGHTMARE_WEEKREWARD_CLEAR_STEP", "Cleared stage {0}");
        texts.Add("REG_CURSE_PORT_NAME", "Curse of the port");
        const auto opening = World::GetNightmareInstForNow(*rig.facade, contOpens);
        ASSERT_TRUE(opening.has_value());
        openID = opening->openID;
    }
    void BindPorts() override {
        Override<UI::BattleScreens::ScreenEnv>([this](UI::BattleScreens::ScreenEnv& e) {
            e.contexts = &rig.contexts;
            e.world = rig.facade.get();
            e.unitHelper = rig.helper.get();
            e.isTestBuild = true;
        });
    }

    // The state a reply carries: this week's opening, the ladder's set, selection 0.
    json State(int clearStage, bool skipDone, int lastSelVal, int lastClearStage) const {
        return {{"openID", openID},         {"setID", "NMS_1"},         {"selVal", 0},           {"maxStage", 4},
                {"clearStage", clearStage}, {"skipDone", skipDone},     {"lastSelVal", lastSelVal},
                {"lastClearStage", lastClearStage}, {"lastRewRcvd", true}};
    }
    static json Gold(int amount) { return {{"valuObj", {{"category", "CRN"}, {"CRN", {{"type", "gold"}, {"amount", amount}}}}}}; }

    // Answers the oldest open call of `cmd` and lets the World and the screens take it in.
    void ReplyTo(const std::string& cmd, const json& fields, const std::string& fec = "OK") {
        while (rig.server.Open() > 0 && rig.server.calls[rig.server.answered].cmd != cmd) rig.server.Reply();
        ASSERT_GT(rig.server.Open(), 0u) << cmd;
        rig.server.Reply(fields.dump(), fec);
        Step();
        AdvanceUnscaled(0.5f);
        Step();
    }
    std::size_t Sent(const std::string& cmd) const {
        std::size_t n = 0;
        for (const auto& c : rig.server.calls) n += c.cmd == cmd ? 1 : 0;
        return n;
    }

    // Opens the popup and answers its open call with `state`.
    UI::NightmareDungeonPopup* Open(const json& state, bool rewardForLast = false, json rewards = json::array()) {
        Engine::SceneObject* o = hub->PushMenu(UI::NightmareDungeonPopup::kTemplate);
        AdvanceUnscaled(0.2f);
        auto* popup = o != nullptr ? o->GetComponent<UI::NightmareDungeonPopup>() : nullptr;
        if (popup == nullptr) return nullptr;
        ReplyTo("tdNightmare/open", {{"nightmare", state}, {"hasRewardForLast", rewardForLast}, {"addValuResults", rewards}});
        return popup;
    }
    template <class T>
    Engine::SceneObject& Below(T& c, const Engine::ObjectRef& ref) {
        Engine::SceneObject* o = ref.Resolve(*c.gameObject());
        if (o == nullptr) throw std::runtime_error("unbound reference");
        return *o;
    }
    std::string TextBelow(Engine::Component& c, const Engine::ObjectRef& ref) {
        Engine::SceneObject& o = Below(c, ref);
        if (auto* t = o.GetComponent<Engine::Text>()) return t->text;
        for (auto* t : o.GetComponentsInChildren<Engine::Text>(true)) return t->text;
        return "";
    }
    std::string openID;
};

// What the popup offers after the week's open reply, by that reply.
TEST_F(NightmareScreens, TheOpenReplyDecidesBetweenTheSkipLastWeeksRewardAndNeither) {
    struct Case {
        const char* name;
        bool skipDone;
        int lastSelVal, lastClearStage;
        bool rewardForLast;
        int skipStage;        // the skip menu's stage, 0: no skip menu
        bool weeklyReward;    // last week's reward shown
    };
    const std::vector<Case> cases{
        {"stage 4 cleared last week: skip to stage 3", false, 1, 4, false, 3, false},
        {"stage 2 cleared last week: a skip to stage 1 is none", false, 1, 2, false, 0, false},
        {"no difficulty selected last week", false, 0, 4, false, 0, false},
        {"the skip taken already", true, 1, 4, false, 0, false},
        {"last week's reward granted", true, 1, 3, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI::NightmareDungeonPopup* popup = Open(State(0, c.skipDone, c.lastSelVal, c.lastClearStage), c.rewardForLast,
                                                c.rewardForLast ? json::array({Gold(3000)}) : json::array());
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->Opened());
        auto* skip = dynamic_cast<UI::NightmareDungeonSkip*>(hub->TopMenu());
        EXPECT_EQ(skip != nullptr ? skip->SkipStage() : 0, c.skipStage);
        if (skip != nullptr) {
            EXPECT_EQ(TextBelow(*skip, skip->SubTitle), "Stage 3");
        }
        auto* weekly = dynamic_cast<UI::NightmareDungeonWeeklyReward*>(hub->TopModal());
        EXPECT_EQ(weekly != nullptr, c.weeklyReward);
        if (weekly != nullptr) {
            EXPECT_EQ(TextBelow(*weekly, weekly->Step), "Cleared stage 3");
            ASSERT_TRUE(Click(Below(*weekly, weekly->CloseButton)));
            AdvanceUnscaled(0.5f);
            EXPECT_EQ(hub->TopModal(), nullptr);
        }
        hub->CloseAllMenuUI();
        AdvanceUnscaled(0.5f);
        ASSERT_EQ(hub->TopMenu(), nullptr);
    }
}

TEST_F(NightmareScreens, ASkipMergesTheSkippedDropsLogsWhereItLandsAndAnnouncesThatGroupsCurse) {
    UI::NightmareDungeonPopup* popup = Open(State(0, false, 1, 4));
    ASSERT_NE(popup, nullptr);
    auto* skip = dynamic_cast<UI::NightmareDungeonSkip*>(hub->TopMenu());
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(Click(Below(*skip, skip->SkipButton)));
    AdvanceUnscaled(0.3f);
    auto* enter = dynamic_cast<UI::NightmareDungeonSkipEnter*>(hub->TopModal());
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(TextBelow(*enter, enter->Step), "Skip to stage 3");
    // Stages 1 and 2 (the same drop table): each reward once with both stages' amounts, then the
    // select row's two candidate items once.
    const UI::NightmareView v = UI::NightmareView::Now(&ui->Services());
    const auto one = v.DropRewards(1, 1);
    const auto& shown = enter->ShownRewards();
    ASSERT_FALSE(one.merged.empty());
    ASSERT_EQ(one.candidates.size(), 2u);
    ASSERT_EQ(shown.size(), one.merged.size() + 2);
    for (std::size_t i = 0; i < one.merged.size(); ++i) {
        EXPECT_EQ(shown[i]->category, one.merged[i]->category) << i;
        EXPECT_EQ(shown[i]->GetCount(), 2 * one.merged[i]->GetCount()) << i;
    }
    EXPECT_TRUE(shown[one.merged.size()]->IsStringEqual(*one.candidates[0]));
    EXPECT_TRUE(shown[one.merged.size() + 1]->IsStringEqual(*one.candidates[1]));

    ASSERT_TRUE(Click(Below(*enter, enter->SkipButton)));
    AdvanceUnscaled(0.2f);
    ASSERT_EQ(Sent("tdNightmare/skipStages"), 1u);
    EXPECT_EQ(rig.server.calls.back().request.value("openID", ""), openID);
    const std::size_t logged = rig.logs.size();
    ReplyTo("tdNightmare/skipStages", {{"nightmare", State(2, true, 1, 4)}, {"addValuResults", json::array({Gold(2000)})}});
    // Both skip screens closed; the grant shows over the popup.
    EXPECT_EQ(hub->TopMenu(), popup);
    ASSERT_NE(dynamic_cast<UI::CommonValuPopup*>(hub->TopModal()), nullptr);
    ASSERT_EQ(rig.logs.size(), logged + 1);
    const auto& record = rig.logs.back();
    EXPECT_EQ(record.name, "nightmare_skip");
    EXPECT_EQ(record.data.at("stage"), 3);
    EXPECT_EQ(record.data.at("stage_id"), "ROOM_NIGHTMARE_3");
    EXPECT_EQ(record.data.at("stage_region"), "PORT");
    EXPECT_EQ(record.data.at("reward_data").size(), 1u);
    EXPECT_EQ(rig.w().worldNightmareNightmare().Value->clearStage, 2);

    // Closing the grant: a second later stage 3 opens the second group, whose curse shows for
    // its while and then joins the popup's curse icons.
    hub->TopModal()->OnAndroidBackButton();
    Step();
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(dynamic_cast<UI::DungeonNightmareDebuffOpenPopup*>(hub->TopModal()), nullptr);
    AdvanceUnscaled(0.7f);
    auto* curse = dynamic_cast<UI::DungeonNightmareDebuffOpenPopup*>(hub->TopModal());
    ASSERT_NE(curse, nullptr);
    EXPECT_EQ(TextBelow(*curse, curse->CurseName), "Curse of the port");
    EXPECT_EQ(Below(*popup, popup->Contents).childCount(), 0u);
    AdvanceUnscaled(2.0f);
    EXPECT_EQ(hub->TopModal(), nullptr);
    EXPECT_EQ(Below(*popup, popup->Contents).childCount(), 1u);
}

// The curse list holds one icon per group after the first, whatever stage is reached, each with
// its group's first stage and curse; its close button and the back key close it.
TEST_F(NightmareScreens, TheCurseListShowsEveryGroupsCurseAndClosesOnItsButtonOrTheBackKey) {
    ASSERT_NE(Open(State(0, true, 0, 0)), nullptr);
    for (bool byButton : {true, false}) {
        Engine::SceneObject* o = hub->PushModal(UI::NightmareDungeon::NightmareEffectInfoPopup::kTemplate);
        ASSERT_NE(o, nullptr);
        auto* list = o->GetComponent<UI::NightmareDungeon::NightmareEffectInfoPopup>();
        ASSERT_NE(list, nullptr);
        list->Init();
        AdvanceUnscaled(0.5f);
        Engine::SceneObject& contents = Below(*list, list->Contents);
        ASSERT_EQ(contents.childCount(), 1u) << "the first group brings no curse";
        auto* icon = contents.children().front()->GetComponent<UI::NightmareDungeon::NightmareEffectIcon>();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->FirstStage(), 3);
        EXPECT_EQ(icon->TooltipTitle(), "Curse of the port\n");
        if (byButton) ASSERT_TRUE(Click(Below(*list, list->CloseButton)));
        else PressBack();
        AdvanceUnscaled(0.5f);
        EXPECT_EQ(hub->TopModal(), nullptr) << (byButton ? "the close button" : "the back key");
    }
}

TEST_F(NightmareScreens, ARefusedSkipClosesBothScreensAndChangesNothing) {
    UI::NightmareDungeonPopup* popup = Open(State(0, false, 1, 4));
    ASSERT_NE(popup, nullptr);
    auto* skip = dynamic_cast<UI::NightmareDungeonSkip*>(hub->TopMenu());
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(Click(Below(*skip, skip->SkipButton)));
    AdvanceUnscaled(0.3f);
    auto* enter = dynamic_cast<UI::NightmareDungeonSkipEnter*>(hub->TopModal());
    ASSERT_NE(enter, nullptr);
    ASSERT_TRUE(Click(Below(*enter, enter->SkipButton)));
    AdvanceUnscaled(0.2f);
    const std::size_t logged = rig.logs.size();
    ReplyTo("tdNightmare/skipStages", json::object(), "NIGHTMARE_INVALID");
    EXPECT_EQ(hub->TopMenu(), popup);
    EXPECT_EQ(hub->TopModal(), nullptr);
    EXPECT_EQ(rig.logs.size(), logged);
    EXPECT_EQ(rig.w().worldNightmareNightmare().Value->clearStage, 0);
    EXPECT_FALSE(rig.w().worldNightmareNightmare().Value->skipDone);
}

TEST_F(NightmareScreens, ASkipToStageOneListsNothingAndSendsNothing) {
    UI::NightmareDungeonPopup* popup = Open(State(0, false, 1, 2));
    ASSERT_NE(popup, nullptr);
    Engine::SceneObject* o = hub->PushModal(UI::NightmareDungeonSkipEnter::kTemplate, false, "");
    ASSERT_NE(o, nullptr);
    auto* enter = o->GetComponent<UI::NightmareDungeonSkipEnter>();
    ASSERT_NE(enter, nullptr);
    enter->Init();
    AdvanceUnscaled(0.3f);
    EXPECT_TRUE(enter->ShownRewards().empty());
    ASSERT_TRUE(Click(Below(*enter, enter->SkipButton)));
    AdvanceUnscaled(0.2f);
    EXPECT_EQ(Sent("tdNightmare/skipStages"), 0u);
    EXPECT_EQ(hub->TopModal(), enter);
}

// The defeat result's home button lets a battle in its defeat tear down and waits for its finish
// reply under the loading window; outside a defeat it does neither (no reply would close it).
TEST_F(NightmareScreens, TheDefeatResultsHomeWaitsForTheFinishOnlyInADefeat) {
    using UI::Nightmare::NightmareBattleUI;
    BattleManagerContext& m = *rig.contexts.battleManager("NightmareBattle");
    m.CreateEntity()->isBtlMgrListenerUI(true);
    Engine::SceneObject* modal = hub->PushModal(NightmareBattleUI::kDefeatResult, true);
    ASSERT_NE(modal, nullptr);
    auto* result = modal->GetComponent<UI::Nightmare::NightmareBattleDefeatResult>();
    ASSERT_NE(result, nullptr);
    Step();
    AdvanceUnscaled(2.1f);
    ASSERT_TRUE(modal->Find("ButtonPanel")->activeSelf());
    result->OnHomeButtonClicked();
    EXPECT_FALSE(m.hasBtlMgrStateTransition());
    EXPECT_FALSE(hub->IsLoadingWindowOpened(NightmareBattleUI::kDefeatResult));
    BattleManagerEntity* state = m.CreateEntity();
    state->isBtlMgrState(true);
    state->isBtlMgrStateDefeat(true);
    ASSERT_TRUE(Click(*modal->Find("ButtonPanel/HomeButton")));
    AdvanceUnscaled(0.3f);
    ASSERT_TRUE(m.hasBtlMgrStateTransition());
    EXPECT_EQ(m.btlMgrStateTransition().TransitFrom, GameEnums::BattleState::Defeat);
    EXPECT_EQ(m.btlMgrStateTransition().TransitTo, GameEnums::BattleState::Teardown);
    EXPECT_TRUE(hub->IsLoadingWindowOpened(NightmareBattleUI::kDefeatResult));
    hub->CloseLoadingWindow(NightmareBattleUI::kDefeatResult);
}

// The lobby's animator state: an unchanged state fires nothing unless forced; the opening's end
// settles it in Idle with the earlier trigger reset.
TEST_F(NightmareScreens, TheLobbysAnimatorStateFiresOnlyOnAChangeOrWhenForced) {
    Engine::SceneObject* menu = hub->PushMenu(UI::NightmareDungeonLobby::kTemplate);
    ASSERT_NE(menu, nullptr);
    auto* lobby = menu->GetComponent<UI::NightmareDungeonLobby>();
    ASSERT_NE(lobby, nullptr);
    Engine::ParamAnimator* animator = UI::AnimatorOn(lobby->Animator.Resolve(*menu));
    ASSERT_NE(animator, nullptr);
    lobby->AnimatorState(UI::NightmareDungeonState::Play, false);
    EXPECT_TRUE(animator->IsTriggerSet("Play"));
    animator->ResetTrigger("Play");
    lobby->AnimatorState(UI::NightmareDungeonState::Play, false);
    EXPECT_FALSE(animator->IsTriggerSet("Play")) << "unchanged, unforced";
    lobby->AnimatorState(UI::NightmareDungeonState::Play, true);
    EXPECT_TRUE(animator->IsTriggerSet("Play"));
    lobby->OnFinish();
    EXPECT_EQ(lobby->State(), UI::NightmareDungeonState::Idle);
    EXPECT_TRUE(animator->IsTriggerSet("Idle"));
    EXPECT_FALSE(animator->IsTriggerSet("Play"));
}

// The lobby's party board marks the members of the family the next stage's group bans (the
// first group's: archers).
TEST_F(NightmareScreens, TheLobbysBoardMarksTheMembersOfTheBannedFamily) {
    ASSERT_NE(Open(State(0, true, 1, 4)), nullptr);
    auto familyOf = [this](const std::string& unitID) {
        for (WorldEntity* e : rig.w().GetEntities())
            if (e->hasWorldGDUnit() && e->worldGDUnit().GDUnit != nullptr && e->worldGDUnit().GDUnit->id == unitID)
                return e->worldGDUnit().GDUnit->family;
        return std::string();
    };
    // A nightmare party of an archer and a hero of another family.
    std::string archer, other;
    for (WorldEntity* e : rig.w().GetEntities()) {
        if (!e->hasWorldUnitGuid() || !e->hasWorldGDUnit() || e->worldGDUnit().GDUnit == nullptr) continue;
        std::string& slot = e->worldGDUnit().GDUnit->family == "ARCHER" ? archer : other;
        if (slot.empty()) slot = e->worldUnitGuid().Value;
    }
    ASSERT_FALSE(archer.empty()) << "the account has an archer";
    ASSERT_FALSE(other.empty());
    ASSERT_NE(rig.facade->WI().CreateWorldInstUserParty("Nightmare", {other, archer}, false), nullptr);
    Engine::SceneObject* menu = hub->PushMenu(UI::NightmareDungeonLobby::kTemplate);
    ASSERT_NE(menu, nullptr);
    auto* lobby = menu->GetComponent<UI::NightmareDungeonLobby>();
    ASSERT_NE(lobby, nullptr);
    lobby->Init();
    Step();
    std::size_t marked = 0, shown = 0;
    for (auto* icon : menu->Find("PartyMemberBoard")->GetComponentsInChildren<UI::Icons::UnitIcon>(true)) {
        if (icon->UnitID.empty()) continue;
        ++shown;
        const bool on = icon->BannedMark() != nullptr && icon->BannedMark()->activeSelf();
        EXPECT_EQ(on, familyOf(icon->UnitID) == "ARCHER") << icon->UnitID;
        marked += on ? 1 : 0;
    }
    EXPECT_EQ(shown, 2u);
    EXPECT_EQ(marked, 1u);
}

// Hidden, the popup leaves the World's listeners: a stage cleared meanwhile plays no clear sound
// behind the screen on top; shown again, it listens again and takes the cleared face.
TEST_F(NightmareScreens, AHiddenPopupHearsNoClearAndTakesItWhenShownAgain) {
    soundAssets.AddSO("Sound", "/Clips/DEFAULT/UI/UI_NIGHTMARE_CLEAR",
                      {Sound::SOUNDDATA_GROUPID::UI, "Clips/UI/UI/UI_NIGHTMARE_CLEAR", 1, 1});
    soundAssets.AddClip("Sound", "Clips/UI/UI/UI_NIGHTMARE_CLEAR", 1);
    UI::NightmareDungeonPopup* popup = Open(State(0, true, 1, 4));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->State(), UI::NightmareState::Open);
    WorldEntity* ui = rig.w().worldListenerUIEntity();
    ASSERT_NE(ui, nullptr);
    const auto listening = [&] {
        if (!ui->hasWorldAnyNightmareAnyNightmareListener()) return false;
        const auto& all = ui->worldAnyNightmareAnyNightmareListener().value;
        return std::find(all.begin(), all.end(), popup) != all.end();
    };
    EXPECT_TRUE(listening());
    const auto clears = [&] {
        const auto played = PlayedSfx();
        return std::count(played.begin(), played.end(), "UI/UI_NIGHTMARE_CLEAR");
    };

    popup->gameObject()->SetActive(false);
    EXPECT_FALSE(listening());
    auto cleared = std::make_shared<ContextRecord::RoomMgrNightmare>(*rig.w().worldNightmareNightmare().Value);
    cleared->clearStage = 4;
    ClearSfx();
    rig.w().ReplaceWorldNightmareNightmare(cleared);
    Step();
    EXPECT_EQ(clears(), 0) << "no clear sound while hidden";
    EXPECT_EQ(popup->State(), UI::NightmareState::Open);

    popup->gameObject()->SetActive(true);
    EXPECT_TRUE(listening());
    EXPECT_EQ(popup->State(), UI::NightmareState::Clear);
    hub->CloseAllMenuUI();
    AdvanceUnscaled(0.5f);
}

// Shown again, the popup plays its remembered state once more (forced) with the level-up effect
// hidden.
TEST_F(NightmareScreens, ThePopupShownAgainReplaysItsState) {
    UI::NightmareDungeonPopup* popup = Open(State(0, true, 1, 4));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->State(), UI::NightmareState::Open);
    Engine::SceneObject* animated = popup->Animator.Resolve(*popup->gameObject());
    ASSERT_NE(animated, nullptr);
    Engine::ParamAnimator* animator = UI::AnimatorOn(animated);
    ASSERT_NE(animator, nullptr);
    popup->gameObject()->SetActive(false);
    animator->ResetTrigger("Open");
    popup->gameObject()->SetActive(true);
    EXPECT_TRUE(animator->IsTriggerSet("Open"));
    EXPECT_FALSE(popup->NightmareLvUpEffect.Resolve(*popup->gameObject())->activeSelf());
    hub->CloseAllMenuUI();
    AdvanceUnscaled(0.5f);
}

}  // namespace
