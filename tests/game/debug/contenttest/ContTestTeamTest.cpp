// The console's unit and gear lists over the fixture account, their calls answered by the local
// game server: a row per unit, newest first, kept across rebuilds; the rows' checks (each
// refusal toasts and sends nothing); the growth, reset, conversion, ascension, gear and
// level-sync calls changing the account and the rows showing it; the gear rows' upgrade,
// enchant and cheat.
#include "game/debug/contenttest/ConsoleServerRig.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/base/text/Format.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/debug/contenttest/ContTestInventory.h"
#include "game/debug/contenttest/ContTestTeam.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/world/WorldEmbassy.h"
#include "platform/engine/Controls.h"

namespace ContTestTeamTest {
namespace {

using Debug::ContTest::ContTestInvenTeam;
using Debug::ContTest::ContTestInvenTeamGear;
using Debug::ContTest::ContTestInvenTeamGears;
using Debug::ContTest::ContTestInvenTeamUnit;
namespace T = Debug::ContTest::TeamText;

class ContTestTeam : public ContTestRig::ConsoleServerRig {
protected:
    ContTestInvenTeam* team = nullptr;

    void OpenTeam() {
        Engine::SceneObject* made = hub->OpenContTestUI(ContTestInvenTeam::kPath);
        ASSERT_NE(made, nullptr);
        team = made->GetComponent<ContTestInvenTeam>();
        ASSERT_NE(team, nullptr);
        Step();
        AdvanceUnscaled(0.5f);
        Settle();
    }
    Engine::SceneObject& Rows() { return *team->gameObject()->Find("Window/UnitRowsList/Viewport/UnitRows"); }
    std::vector<std::string> RowGuids() {
        std::vector<std::string> ids;
        for (const auto& c : Rows().children())
            if (auto* r = c->GetComponent<ContTestInvenTeamUnit>()) ids.push_back(r->UnitGuid());
        return ids;
    }
    Engine::SceneObject* RowOf(const std::string& guid) {
        for (const auto& c : Rows().children())
            if (auto* r = c->GetComponent<ContTestInvenTeamUnit>(); r && r->UnitGuid() == guid) return c.get();
        return nullptr;
    }
    using ConsoleServerRig::Press;
    // Presses a button of the unit's row; the calls it makes are answered by the local server.
    void Press(const std::string& guid, const char* button) {
        Engine::SceneObject* row = RowOf(guid);
        ASSERT_NE(row, nullptr) << guid;
        ConsoleServerRig::Press(row->Find(button));
    }
    WorldEntity* Unit(const std::string& guid) { return ContextsExtensions::GetEntityWithWorldUnitGuid(rig.w(), guid); }
    void SetLevelInput(const std::string& text) {
        team->gameObject()->Find("Window/InputValueText")->GetComponent<Engine::InputField>()->SetText(text);
    }
};

TEST_F(ContTestTeam, ARowPerUnitNewestFirstKeptAcrossRebuilds) {
    OpenTeam();
    std::vector<std::string> guids = RowGuids();
    ASSERT_EQ(guids.size(), rig.w().GetGroup(WorldMatcher::WorldUnitGuid()).GetEntities().size());
    for (std::size_t i = 1; i < guids.size(); ++i)
        EXPECT_GE(Unit(guids[i - 1])->worldCreateDate().Value, Unit(guids[i])->worldCreateDate().Value) << i;
    Engine::SceneObject* archer = RowOf("u-0003");
    ASSERT_NE(archer, nullptr);
    EXPECT_EQ(Label(*archer, "UnitID"), "ARCHER_R1");
    EXPECT_EQ(Label(*archer, "Level"), "Lv.20");
    EXPECT_EQ(Label(*archer, "LockButton"), "Lock");
    // u-0001 leads its region's level sync.
    EXPECT_EQ(Label(*RowOf("u-0001"), "LeadButton"), "UnLead");
    EXPECT_EQ(Label(*RowOf("u-0001"), "OpenEquipButton"), "Equip(1)");
    EXPECT_FALSE(RowOf("u-0003")->Find("OpenEquipButton")->GetComponent<UI::AnimationButton>()->Interactable());

    // A disassembled unit leaves the list (at once, before the reply); the other rows stay.
    Press("u-d01", "DisassemButton");
    EXPECT_EQ(Last().cmd, "unit/disassemV2");
    EXPECT_EQ(Unit("u-d01"), nullptr);
    EXPECT_EQ(RowOf("u-d01"), nullptr);
    EXPECT_EQ(RowOf("u-0003"), archer) << "a kept unit keeps its row";
    EXPECT_EQ(RowGuids().size(), guids.size() - 1);
}

TEST_F(ContTestTeam, RefusalsToastAndSendNothing) {
    OpenTeam();
    struct Case {
        const char* what;
        const char* guid;
        const char* button;
        std::string input;
        std::string toast;
    };
    const Case cases[] = {
        {"set level without a number", "u-0003", "SetLvButton", "", T::kSetLvHint},
        {"set level of letters", "u-0003", "SetLvButton", "ab", T::kSetLvHint},
        {"set level past the top", "u-0003", "SetLvButton", "31", "입력된 레벨 31은 최대 레벨30을 초과합니다."},
        {"lowering a Default unit", "u-0003", "SetLvButton", "5", T::kSetLvFieldParty},
        {"upper passive below its unlock level", "u-0002", "UpperPsvLvUpButton", "", "해금 레벨 10 도달하지 못함."},
        {"reset of a Default unit", "u-0001", "ResetButton", "", T::kResetFieldParty},
        {"reset of a unit at level 1", "u-d03", "ResetButton", "", T::kResetNotGrown},
        {"ascend without a recipe", "u-0002", "AscendButton", "", T::kAscendNoRecipe},
        {"disassemble of a Default unit", "u-0002", "DisassemButton", "", T::kDisassemFieldParty},
        {"disassemble of a rare unit", "u-p01", "DisassemButton", "", T::kDisassemGrade},
        {"convert of a Default unit", "u-0001", "ToEnchantItemButton", "", T::kEnchantFieldParty},
        {"convert of a grade without a record", "u-d03", "ToEnchantItemButton", "",
         "Uncommon는 마부재료(혼)로 변환 불가."},
        {"take off from a unit wearing nothing", "u-0003", "GearNoneButton", "", T::kNoGearToTakeOff},
        {"follow on the lead", "u-0001", "FollowButton", "", T::kFollowIsLead},
    };
    for (const Case& c : cases) {
        SetLevelInput(c.input);
        const std::size_t before = rig.server.calls.size();
        const std::int32_t level = Unit(c.guid)->worldUnitBodyLevel().Value;
        Press(c.guid, c.button);
        EXPECT_EQ(rig.server.calls.size(), before) << c.what;
        EXPECT_EQ(ToastText(), c.toast) << c.what;
        ASSERT_NE(Unit(c.guid), nullptr) << c.what;
        EXPECT_EQ(Unit(c.guid)->worldUnitBodyLevel().Value, level) << c.what;
    }
    // At the top level a level-up is refused too.
    SetLevelInput("30");
    Press("u-0003", "SetLvButton");
    Press("u-0003", "LevelUpButton");
    EXPECT_EQ(Last().cmd, "unit/cheat_setLevel");
    EXPECT_EQ(ToastText(), T::kMaxLevel);
}

TEST_F(ContTestTeam, GrowthCallsChangeTheAccountAndTheRowShowsIt) {
    OpenTeam();
    // A level up checks its costs against what is held: 100 crystal for level 1, 75 held.
    Press("u-d01", "LevelUpButton");
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(ToastText(), "레벨업 비용 crystal 100 부족.");
    // With the crystal held here (not at the server), it pays at once and tells the server what
    // it spent; the server refuses, and the spend and the level are taken back.
    rig.f().PreAddCurrency(CrnType::crystal, 100);
    const std::int64_t gold = rig.f().GetVaultCurrency(CrnType::gold);
    Engine::SceneObject* row = RowOf("u-d01");
    ASSERT_TRUE(Click(*row->Find("LevelUpButton")));
    AdvanceUnscaled(0.3f);
    ASSERT_EQ(rig.server.calls.back().cmd, "unit/levelUp") << ToastText();
    const auto& req = rig.server.calls.back().request;
    EXPECT_EQ(req.at("oldLv"), 1);
    EXPECT_EQ(req.at("newLv"), 2);
    EXPECT_EQ(req.at("cliReqCrystal"), 100);
    EXPECT_EQ(req.at("cliReqEssence"), 10);
    EXPECT_EQ(req.at("cliReqGold"), 1000);
    EXPECT_EQ(rig.f().GetVaultCurrency(CrnType::gold), gold - 1000);
    EXPECT_EQ(Unit("u-d01")->worldUnitBodyLevel().Value, 2);
    Answer();
    EXPECT_EQ(rig.f().GetVaultCurrency(CrnType::gold), gold);
    EXPECT_EQ(rig.f().GetVaultCurrency(CrnType::crystal), 175);
    EXPECT_EQ(Label(*RowOf("u-d01"), "Level"), "Lv.1");

    // The level cheat raises a Default unit; the row shows the level.
    SetLevelInput("25");
    Press("u-0003", "SetLvButton");
    EXPECT_EQ(Last().cmd, "unit/cheat_setLevel");
    EXPECT_EQ(Label(*RowOf("u-0003"), "Level"), "Lv.25");
    // Lowering a unit of no field party passes.
    SetLevelInput("2");
    Press("u-a01", "SetLvButton");
    EXPECT_EQ(Label(*RowOf("u-a01"), "Level"), "Lv.2");

    // The full-growth cheat: the top level, told in the toast.
    Press("u-a02", "CheatMaxButton");
    EXPECT_EQ(Last().cmd, "unit/cheat_fullGrowth");
    EXPECT_EQ(ToastText().rfind("- Cheat Result -\nLevel = 30", 0), 0u) << ToastText();
    EXPECT_EQ(Label(*RowOf("u-a02"), "Level"), "Lv.30");
    EXPECT_FALSE(hub->IsLoadingWindowOpened("unit/cheat_fullGrowth"));
    // The gear cheat: a new gear in each part, worn.
    Press("u-a02", "CheatGearButton");
    EXPECT_NE(ToastText().find("Gear Added - GA g-test-"), std::string::npos) << ToastText();
    EXPECT_EQ(Label(*RowOf("u-a02"), "OpenEquipButton"), "Equip(3)");

    // The lock toggles at once and is sent.
    Press("u-0003", "LockButton");
    EXPECT_EQ(Label(*RowOf("u-0003"), "LockButton"), "Unlock");
    EXPECT_TRUE(RowOf("u-0003")->Find("LockStatus")->activeSelf());

    // A reset of a grown unit outside the field parties: the affordable second cost, the level
    // back from the reply.
    Press("u-a02", "ResetButton");
    ASSERT_EQ(Last().cmd, "unit/resetUnit");
    EXPECT_EQ(Last().request.at("costNo"), 2);
    EXPECT_EQ(Label(*RowOf("u-a02"), "Level"), "Lv.1");
}

TEST_F(ContTestTeam, AscendTakesOneMaterialPerFilterAndConvertRemovesTheUnit) {
    OpenTeam();
    // The materials of a missing second filter are left alone.
    const std::size_t units = RowGuids().size();
    Press("u-0001", "AscendButton");
    ASSERT_EQ(Last().cmd, "unit/ascendV2");
    const auto mats = Last().request.at("infos").at(0).at("matUnitGuids");
    ASSERT_EQ(mats.size(), 2u);
    for (const auto& m : mats) {
        EXPECT_NE(m, "u-0002") << "a field-party unit is never a material";
        EXPECT_NE(m, "u-0003");
        EXPECT_EQ(Unit(m.get<std::string>()), nullptr);
    }
    EXPECT_EQ(ToastText().rfind("KNIGHT_R3(FAMN_", 0), 0u) << ToastText();
    EXPECT_EQ(Unit("u-0001")->worldGDUnit().GDUnit->id, "KNIGHT_R3");
    EXPECT_EQ(Label(*RowOf("u-0001"), "UnitID"), "KNIGHT_R1") << "the row's identity labels are set once";
    EXPECT_EQ(RowGuids().size(), units - 2);
}

TEST_F(ContTestTeam, AscendWithoutItsSecondMaterialChangesNothing) {
    // Only one knight of rarity 1 outside the field parties is left: it serves the first filter,
    // and nothing is left for the second.
    for (const char* guid : {"u-a02", "u-a03"}) rig.f().WI().DestroyWorldInstUnit(*Unit(guid));
    Step(2);
    OpenTeam();
    Press("u-0001", "AscendButton");
    EXPECT_EQ(ToastText(), "필요한 재료 유닛(UF_ROYAL_R1) 부족");
    EXPECT_TRUE(sent.empty());
    ASSERT_NE(Unit("u-a01"), nullptr) << "the first material is left alone";
    EXPECT_FALSE(Unit("u-a01")->isWorldDestroyed());
    EXPECT_EQ(Unit("u-0001")->worldGDUnit().GDUnit->id, "KNIGHT_R1");
}

TEST_F(ContTestTeam, GearAndLevelSyncButtons) {
    OpenTeam();
    // Take off all: the worn gear goes at once, the server is told.
    Press("u-0001", "GearNoneButton");
    EXPECT_EQ(Last().cmd, "gear/takeOffGearAllV2");
    EXPECT_EQ(ToastText(), T::kGearTakenOff);
    EXPECT_EQ(Label(*RowOf("u-0001"), "OpenEquipButton"), "Equip(0)");
    // Put on all: one armory stack of the unit's specialty per part.
    Press("u-0001", "GearAllButton");
    ASSERT_EQ(Last().cmd, "gear/putOnGearAutoV2");
    const auto& ids = Last().request.at("coldGearIDs");
    EXPECT_GE(ids.size(), 1u);
    EXPECT_EQ(ToastText(), ZR::Text::Format(T::kGearPutOn, {static_cast<std::int32_t>(ids.size())}));
    EXPECT_EQ(Label(*RowOf("u-0001"), "OpenEquipButton"), "Equip(" + std::to_string(ids.size()) + ")");

    // The lead pressed again steps down; another unit of the region then leads.
    Press("u-0001", "LeadButton");
    EXPECT_EQ(Last().cmd, "embassy/unsetLvSyncLead");
    EXPECT_EQ(ToastText(), T::kLeadUnset);
    EXPECT_EQ(Label(*RowOf("u-0001"), "LeadButton"), "Lead");
    Press("u-0001", "LeadButton");
    EXPECT_EQ(Last().cmd, "embassy/setLvSyncLead");
    EXPECT_EQ(ToastText(), T::kLeadSet);
    // A follower of the region takes slot 0; pressed again it leaves.
    Press("u-0002", "FollowButton");
    EXPECT_EQ(Last().cmd, "embassy/addLvSyncFollow");
    EXPECT_EQ(ToastText(), "Follow에 추가되었습니다. Index=0");
    EXPECT_EQ(Label(*RowOf("u-0002"), "FollowButton"), "UnFollow");
    Press("u-0002", "LeadButton");
    EXPECT_EQ(ToastText(), T::kLeadIsFollow);
    Press("u-0002", "FollowButton");
    EXPECT_EQ(Last().cmd, "embassy/removeLvSyncFollow");
    EXPECT_EQ(Label(*RowOf("u-0002"), "FollowButton"), "Follow");
}

TEST_F(ContTestTeam, TheUpperPassiveAndTheFollowCooldown) {
    OpenTeam();
    // A rare-enough unit past the unlock level with the stones held: the next level at the server.
    Press("u-p01", "UpperPsvLvUpButton");
    ASSERT_EQ(Last().cmd, "unit/upperPassiveSkillLevelUp");
    EXPECT_EQ(Last().request.at("nextLevel"), 2);
    EXPECT_EQ(ToastText(), "[테스트 메시지] 상위 개성 레벨업=2 완료!");
    EXPECT_EQ(Label(*RowOf("u-p01"), "UpperPsvLv"), "UpperPsvLv.2");
    // A rarity below the next level's is refused after the cost check.
    Press("u-a01", "UpperPsvLvUpButton");
    EXPECT_EQ(ToastText(), "[TEST] 등급 부족 (1 < 4)");

    // Every free follow slot of the region still cooling down: the popup offers the reset; No
    // sends nothing, Yes sends the reset of the first free slot and adds no one.
    WorldEntity* region = World::GetEmbassyRegionEntity(rig.f(), "ROYAL");
    auto cooling = std::make_shared<ContextRecord::EmbassyRegionGrowthLvSync>();
    cooling->lead = "u-0001";
    const double later = rig.gameTime + 3600;
    cooling->follows = {{"", later}, {"", later}, {"", later}};
    region->ReplaceWorldEmbassyRegionLvSync(cooling);
    Step();
    const std::size_t before = sent.size();
    Press("u-0002", "FollowButton");
    auto* popup = hub->IsWindowOfTypeObject<UI::MsgPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Click(*popup->_noButton->gameObject()));
    Answer();
    EXPECT_EQ(sent.size(), before);
    Press("u-0002", "FollowButton");
    popup = hub->IsWindowOfTypeObject<UI::MsgPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Click(*popup->_yesButton->gameObject()));
    Answer();
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(Last().cmd, "embassy/resetLvSyncFollowCool");
    EXPECT_EQ(Last().request.at("followIdx"), 0);
    EXPECT_EQ(Label(*RowOf("u-0002"), "FollowButton"), "Follow");
}

TEST(ContTestTeamRules, FollowSlots) {
    using Debug::ContTest::FollowSlotsOf;
    using Sync = ContextRecord::EmbassyRegionGrowthLvSync;
    Sync s;
    EXPECT_EQ(FollowSlotsOf(nullptr, 100).empty, 0);
    EXPECT_EQ(FollowSlotsOf(&s, 100).avail, 0);
    s.follows = {{"u-1", 0}, {"", 200}, {"", 50}};
    const auto slots = FollowSlotsOf(&s, 100);
    EXPECT_EQ(slots.empty, 1);
    EXPECT_EQ(slots.avail, 2) << "the first free slot whose cooldown is over";
    s.follows = {{"u-1", 0}, {"u-2", 0}};
    EXPECT_EQ(FollowSlotsOf(&s, 100).empty, 2);
    EXPECT_EQ(FollowSlotsOf(&s, 100).avail, 2);
}

TEST_F(ContTestTeam, GearRowsUpgradeEnchantAndCheat) {
    OpenTeam();
    // From a unit row the gear list shows that unit's gear only.
    Press("u-0001", "OpenEquipButton");
    auto* gears = hub->IsWindowOfTypeObject<ContTestInvenTeamGears>();
    ASSERT_NE(gears, nullptr);
    Step();
    AdvanceUnscaled(0.5f);
    Engine::SceneObject& rows = *gears->gameObject()->Find("Window/GearRowsList/Viewport/GearRows");
    ASSERT_EQ(rows.childCount(), 1u);
    Engine::SceneObject& row = *rows.child(0);
    EXPECT_EQ(row.GetComponent<ContTestInvenTeamGear>()->GearGuid(), "g-0001");
    EXPECT_EQ(Label(row, "Upgrade").rfind("+3 ( ", 0), 0u) << Label(row, "Upgrade");
    EXPECT_FALSE(row.Find("EnchantEffID")->activeSelf());

    // An upgrade sends every armory stack, whole.
    ASSERT_TRUE(Click(*row.Find("UpgradeButton")));
    AdvanceUnscaled(0.3f);
    ASSERT_EQ(rig.server.calls.back().cmd, "gear/upgradeGearV2");
    std::size_t stacks = 0;
    for (WorldEntity* s : rig.w().GetGroup(WorldMatcher::WorldArmoryColdGearID()).GetEntities())
        if (s->worldArmoryColdGearCount().Value > 0) ++stacks;
    EXPECT_EQ(rig.server.calls.back().request.at("matCGs").size(), stacks);
    Answer();
    EXPECT_EQ(ToastText().rfind("NEW UPGRADE = ", 0), 0u) << ToastText();

    // The enchant picker lists the held monster cards; the pick is sent.
    ASSERT_TRUE(Click(*row.Find("EnchantButton")));
    AdvanceUnscaled(0.5f);
    auto* picker = hub->IsWindowOfTypeObject<Debug::ContTest::ContTestCommonSinglePicker>();
    ASSERT_NE(picker, nullptr);
    Engine::SceneObject& choices = *picker->gameObject()->Find("Window/ItemRows");
    ASSERT_GE(choices.childCount(), 1u);
    ASSERT_TRUE(Click(*choices.child(0)));
    Answer();
    ASSERT_EQ(Last().cmd, "gear/enchantGear");
    EXPECT_EQ(ToastText().rfind("Enchanted ", 0), 0u) << ToastText();
    EXPECT_TRUE(row.Find("EnchantEffID")->activeSelf());

    // The cheat brings the gear to the top step; at the top an upgrade is refused.
    ASSERT_TRUE(Click(*row.Find("CheatFullButton")));
    Answer();
    const std::size_t calls = rig.server.calls.size();
    ASSERT_TRUE(Click(*row.Find("UpgradeButton")));
    AdvanceUnscaled(0.3f);
    EXPECT_EQ(rig.server.calls.size(), calls);
    EXPECT_EQ(ToastText(), T::kGearMaxUpgrade);

    // From the main menu the list shows every gear.
    gears->CloseModal();
    AdvanceUnscaled(0.5f);
    Engine::SceneObject* all = hub->OpenContTestUI(ContTestInvenTeamGears::kPath);
    Step();
    EXPECT_EQ(all->Find("Window/GearRowsList/Viewport/GearRows")->childCount(),
              rig.w().GetGroup(WorldMatcher::WorldGearGuid()).GetEntities().size());
}

}  // namespace
}  // namespace ContTestTeamTest
