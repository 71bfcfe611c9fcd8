// The relic, gear upgrade and enchant chapters played through from their packed templates over
// the hub, with the hub's own tutorial and the player's clicks through the event system: their
// readiness over the unit detail window and the account's relics, the worn gear lifted under the
// hand (the first of the grade in the panel's order), the gear detail's buttons, the upgrade
// material given once (a second run goes past it), the upgrade and the enchant pressed with a
// branch on the menu's readiness, the concert hall's first slot and the relic popup's first
// stored relic, and the relic's display reporting its chapter done.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/tutorial/EventBus.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/TutorialPlayers.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/tutorial/chapters/ChapterPlayers.h"
#include "game/tutorial/chapters/GearSections.h"
#include "game/tutorial/support/ChapterPlayRig.h"
#include "game/ui/assembly/UnitBindings.h"
#include "game/ui/controls/Touch.h"
#include "game/ui/gear/ConcertHall.h"
#include "game/ui/gear/GearMagicEnchant.h"
#include "game/ui/gear/GearUpgradeMenu.h"
#include "game/ui/gear/SetRelicPopup.h"
#include "game/ui/gear/WornEquipInfo.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/icons/GearIcons.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "game/world/AreaFixture.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldRelics.h"

namespace {

using namespace ZR::Tutorial;
using namespace TutorialHubTest;
using GameEnums::GearPart;
using nlohmann::json;

// The fixture's game data with the gear upgrade and the enchant open from the first zone, and the
// relic of the account's first stored stack (ROYAL) made one of the first relic part, so that the
// concert hall's first slot has a stored relic to display.
std::unique_ptr<GameData::JsonObject::GameDataSO> GearLessons() {
    return WorldAreaTest::FixtureHolderEdited([](GameData::FileObj& file) {
        if (file.name != "StageUnlock" && file.name != "Relic") return;
        json doc = json::parse(file.jsonstr);
        json& rows = doc["rows"];
        if (file.name == "StageUnlock") {
            json row = rows.front();
            row["unlockIDs"] = {"gear_upgrade", "gear_enchant"};
            rows.push_back(row);
        } else {
            for (json& row : rows)
                if (row["id"] == "RLC_1002") row["part"] = "RA";
        }
        file.jsonstr = doc.dump();
    });
}

class GearChapters : public ChapterPlayRig {
protected:
    GearChapters() : ChapterPlayRig(GearLessons()) {}

    void SetUp() override {
        ChapterPlayRig::SetUp();
        if (HasFatalFailure()) return;
        Settle();
        detail = hub->GetUnitDetailInfoObject()->GetComponent<UI::Unit::UnitDetailInfo>();
        ASSERT_NE(detail, nullptr);
        panel = detail->gameObject()->GetComponentInChildren<UI::Gear::WornEquipInfo>(true);
        ASSERT_NE(panel, nullptr);
        Toolkit().GetEventBus().SubscribeTutorialFinishedEvent(
            [this](const void*, const TutorialEventFinishedArgs& a) { reported.push_back(a.TutorialID); });
    }
    WorldEntity& Unit(const std::string& guid) {
        return *ContextsExtensions::GetEntityWithWorldUnitGuid(rig.w(), guid);
    }
    // The unit's detail as the hero inventory opens it, on the tab asked.
    void OpenDetail(const std::string& guid, bool equipment = true) {
        ASSERT_TRUE(UI::Assembly::OpenUnitDetail(Engine::ServicesOf(uiMainRoot), "Default", Unit(guid).id().Value,
                                                 nullptr, false, nullptr));
        Frame();
        // The screen opens on the tab last used.
        const char* tab = equipment ? "Tabs/GearTabButton/TogglePanel/Touch" : "Tabs/HeroTabButton/TogglePanel/Touch";
        ASSERT_TRUE(Click(*detail->gameObject()->Find(tab)));
        AdvanceUnscaled(0.3f);
    }
    // Puts a gear of the account on the unit's part (as a change list would).
    void Wear(const std::string& unit, GearPart part, const std::string& gearGuid) {
        WorldEntity& u = Unit(unit);
        if (part == GearPart::GA) u.ReplaceWorldUnitGearPartGA(gearGuid);
        if (part == GearPart::GB) u.ReplaceWorldUnitGearPartGB(gearGuid);
        if (part == GearPart::GC) u.ReplaceWorldUnitGearPartGC(gearGuid);
        ContextsExtensions::GetEntityWithWorldGearGuid(rig.w(), gearGuid)->ReplaceWorldGearUnitGuid(unit);
        Frame();
    }

    UI::Icons::GearIcon* IconOf(GearPart part) {
        const auto& icons = panel->GetGearIcons();
        auto it = icons.find(part);
        return it == icons.end() ? nullptr : it->second;
    }

    UI::Unit::UnitDetailInfo* detail = nullptr;
    UI::Gear::WornEquipInfo* panel = nullptr;
    std::vector<std::string> reported;
};

// The gift's reply: 20 gear-point items, with the change list the local server sends.
std::string GiftReply() {
    const json item = {{"itemID", "GP_SMALL"}, {"now", 20},        {"added", 20},
                       {"spent", 0},           {"lastAddDate", 0}, {"newAdded", true}};
    return json{
        {"wiChanges", json::array({{{"keys", {"item", "GP_SMALL"}}, {"deltaItem", {{"item", item}, {"delta", 20}}}}})},
        {"addValuResults",
         json::array({{{"valuObj", {{"category", "ITM"}, {"ITM", {{"itemID", "GP_SMALL"}, {"count", 20}}}}}}})}}
        .dump();
}

// The readiness of the three chapters: the relic chapter over a calm lobby while no relic is
// displayed anywhere; the gear chapters over the unit detail's equipment tab, by the grade of the
// shown unit's gear (Rare for the upgrade, Epic for the enchant), in any part.
TEST_F(GearChapters, ReadinessByTheShownUnitsGearAndTheDisplayedRelics) {
    struct Case {
        const char* name;
        bool detail, equipment;
        const char* gaGear;  // worn in part A by u-0001 ("" keeps the fixture's Rare sword)
        bool upgrade, enchant;
    };
    const Case cases[] = {
        {"a Rare sword on the equipment tab", true, true, "", true, false},
        {"an Epic sword on the equipment tab", true, true, "g-0003", true, true},
        {"the hero tab", true, false, "g-0003", false, false},
        {"no unit detail", false, false, "g-0003", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.gaGear) Wear("u-0001", GearPart::GA, c.gaGear);
        if (c.detail) OpenDetail("u-0001", c.equipment);
        for (const char* id : {"TUT_028", "TUT_029"}) {
            auto p = CreateChapterPlayer(id);
            ASSERT_NE(p, nullptr);
            p->Init(Toolkit(), nullptr);
            EXPECT_EQ(p->IsReady(), std::string(id) == "TUT_028" ? c.upgrade : c.enchant) << id;
            EXPECT_TRUE(p->IsPlayable()) << id;
        }
        hub->ForceCloseAllMenusAndModals();
        AdvanceUnscaled(0.3f);
    }
    // The relic chapter: the fixture account displays relics, so it is not playable; the concert
    // hall is open and the lobby calm, so it is ready.
    auto relic = CreateChapterPlayer("TUT_024");
    ASSERT_NE(relic, nullptr);
    relic->Init(Toolkit(), nullptr);
    EXPECT_TRUE(relic->IsReady());
    EXPECT_FALSE(relic->IsPlayable()) << "a relic is displayed";
    for (WorldEntity* r : World::GetUserRelicsDisplayed(*rig.facade)) r->Destroy();
    EXPECT_TRUE(relic->IsPlayable()) << "nothing displayed in any region";
    hub->OpenMsgPopup("", "Over the lobby", 1, nullptr, "UI_MESSAGE_POPUP");
    AdvanceUnscaled(0.25f);
    EXPECT_FALSE(relic->IsReady()) << "a popup covers the lobby";
}

// The upgrade chapter from the unit detail: the Rare sword's slot lifted under the hand, its
// detail's upgrade button, the gift (asked at Next, asked again after a refusal, shown, listed by
// the open menu), auto-select and the upgrade press, after which the chapter's last page ends it.
// A second run goes past the gift, and an upgrade press the menu cannot pay ends the chapter there.
TEST_F(GearChapters, TheUpgradeChapterLeadsFromTheWornGearToItsUpgradeOnceWithTheGift) {
    OpenDetail("u-0001");
    Play("TUT_028");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Running("AboutGearUpgrade"));
    EXPECT_EQ(Lifted(), "GearWeapon") << "the weapon slot is under the hand";
    EXPECT_TRUE(chapterRoot->Find("Pointer")->activeSelf());
    UI::Icons::GearIcon* sword = IconOf(GearPart::GA);
    ASSERT_NE(sword, nullptr);
    ASSERT_TRUE(Click(*sword->gameObject()));
    EXPECT_EQ(
        panel->gameObject()->Find("CommonGear/GearWeapon/GearSlot")->GetComponentInChildren<UI::Icons::GearIcon>(true),
        sword)
        << "the slot is back in its panel";
    ASSERT_TRUE(WaitFor("OpenReinforce")) << "the sword's detail opened";
    EXPECT_EQ(Lifted(), "UpgradeButton");
    ASSERT_TRUE(Click(*LiftedObject()));
    ASSERT_TRUE(WaitFor("GiveMaterialGear")) << "the first run goes to the gift";
    auto* menu = dynamic_cast<UI::Gear::GearUpgradeMenu*>(hub->TopMenu());
    ASSERT_NE(menu, nullptr) << "the upgrade menu is open";
    const auto held = [menu] {
        for (const auto& m : menu->Materials())
            if (m.id == "GP_SMALL") return m.owned;
        return 0;
    };
    const std::int32_t before = held();
    const std::size_t sent = rig.server.calls.size();
    ASSERT_TRUE(Click(*Section("GiveMaterialGear/PageA/NextButton")));
    ASSERT_EQ(rig.server.calls.size(), sent + 1);
    EXPECT_EQ(rig.server.calls.back().cmd, "oneTimeReward/takeReward");
    EXPECT_EQ(rig.server.calls.back().request.value("otrID", ""), Tut028::kOneTimeRewardID);
    EXPECT_TRUE(Section("GiveMaterialGear/PageB")->activeSelf());
    // A refusal shows the first page again, whose Next asks once more.
    rig.server.Reply("{}", "OTR_NOT_FOUND");
    AdvanceUnscaled(0.5f);
    EXPECT_TRUE(Section("GiveMaterialGear/PageA")->activeSelf());
    EXPECT_FALSE(Section("GiveMaterialGear/PageB")->activeSelf());
    ASSERT_TRUE(Click(*Section("GiveMaterialGear/PageA/NextButton")));
    ASSERT_EQ(rig.server.calls.size(), sent + 2);
    EXPECT_EQ(rig.server.calls.back().cmd, "oneTimeReward/takeReward");
    rig.server.Reply(GiftReply());
    AdvanceUnscaled(1.0f);
    ASSERT_NE(dynamic_cast<UI::CommonValuPopup*>(hub->TopModal()), nullptr) << "the gift shows";
    EXPECT_EQ(held(), before + 20) << "the open menu lists the gift";
    EXPECT_TRUE(Running("GiveMaterialGear")) << "the section waits for the popup";
    for (int i = 0; i < 4 && hub->TopModal(); ++i) {
        PressBack();
        AdvanceUnscaled(0.5f);
    }
    ASSERT_TRUE(WaitFor("AutoSelect"));
    EXPECT_EQ(Lifted(), "AutoSelectButton");
    ASSERT_TRUE(Click(*LiftedObject()));
    ASSERT_TRUE(WaitFor("DoReinforce"));
    EXPECT_EQ(Lifted(), "ReinforceButton");
    EXPECT_GT(menu->Materials().front().picked, 0) << "auto-select picked the gift";
    ASSERT_TRUE(Click(*LiftedObject()));
    EXPECT_EQ(rig.server.calls.back().cmd, "gear/upgradeGearV2") << "the menu's own press runs";
    ASSERT_TRUE(WaitFor("AboutUpgraded")) << "the menu was ready to upgrade";
    ASSERT_TRUE(Click(*Section("AboutUpgraded/NextButton")));
    EXPECT_TRUE(ended);
    EXPECT_FALSE(aborted);
    EXPECT_TRUE(Errors().empty());
    rig.server.Reply("{}", "OK");

    // Once more with the gift taken: no gift, and with no gold to pay the upgrade the press ends
    // the chapter without its last page.
    hub->ForceCloseAllMenusAndModals();
    AdvanceUnscaled(0.5f);
    OpenDetail("u-0001");
    Play("TUT_028");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Click(*IconOf(GearPart::GA)->gameObject()));
    ASSERT_TRUE(WaitFor("OpenReinforce"));
    ASSERT_TRUE(Click(*LiftedObject()));
    ASSERT_TRUE(WaitFor("AutoSelect")) << "past the gift";
    EXPECT_FALSE(Section("GiveMaterialGear")->activeSelf());
    ASSERT_TRUE(Click(*LiftedObject()));
    ASSERT_TRUE(WaitFor("DoReinforce"));
    rig.facade->GetVaultCrnValue(CrnType::gold).now = 0;
    const std::size_t calls = rig.server.calls.size();
    ASSERT_TRUE(Click(*LiftedObject()));
    EXPECT_EQ(rig.server.calls.size(), calls) << "nothing is sent";
    EXPECT_TRUE(ended) << "the chapter ends at the press";
    EXPECT_FALSE(aborted);
    EXPECT_TRUE(Errors().empty());
}

// The slot lifted is the one of the first part (weapon, armour, accessory) whose worn gear
// reaches Rare: with no weapon worn and a Rare bow as armour, the armour's slot, which its icon's
// click puts back.
TEST_F(GearChapters, TheUpgradeChapterLiftsTheSlotOfTheFirstPartWhoseGearReachesTheGrade) {
    // The fixture's Rare sword taken off.
    ContextsExtensions::GetEntityWithWorldGearGuid(rig.w(), "g-0001")->ReplaceWorldGearUnitGuid("");
    Unit("u-0001").ReplaceWorldUnitGearPartGA(std::nullopt);
    Wear("u-0001", GearPart::GB, "g-b03");
    OpenDetail("u-0001");
    ASSERT_EQ(IconOf(GearPart::GA), nullptr) << "no weapon worn";
    ASSERT_NE(IconOf(GearPart::GB), nullptr);
    Play("TUT_028");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Running("AboutGearUpgrade"));
    EXPECT_EQ(Lifted(), "GearArmor");
    ASSERT_TRUE(Click(*IconOf(GearPart::GB)->gameObject()));
    EXPECT_EQ(Lifted(), "");
    EXPECT_NE(panel->gameObject()->Find("CommonGear/GearArmor"), nullptr) << "the slot is back in its panel";
    EXPECT_TRUE(Errors().empty());
}

// The upgrade chapter over the hero tab aborts with its reason; the enchant chapter's first
// section there ends its task without a pointer and without an abort.
TEST_F(GearChapters, OffTheEquipmentTabTheUpgradeAbortsAndTheEnchantWaitsWithoutAPointer) {
    Wear("u-0001", GearPart::GA, "g-0003");
    OpenDetail("u-0001", false);
    Play("TUT_028");
    if (HasFatalFailure()) return;
    AdvanceUnscaled(0.2f);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(aborted);
    EXPECT_EQ(Errors(), std::vector<std::string>{Tut028::kOffTabReason});
    for (int i = 0; i < 4 && hub->TopModal(); ++i) {
        PressBack();
        AdvanceUnscaled(0.3f);
    }
    Play("TUT_029");
    if (HasFatalFailure()) return;
    AdvanceUnscaled(0.5f);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(Running("AboutGearEnchant"));
    EXPECT_EQ(Lifted(), "");
    EXPECT_FALSE(chapterRoot->Find("Pointer")->activeSelf());
    EXPECT_TRUE(Errors().empty());
}

// The enchant chapter from the unit detail: the Epic sword, its detail's enchant button, the first monster card, and
// the enchant press, after which the chapter's last page ends it; a menu without a card ends it at the card step.
TEST_F(GearChapters, TheEnchantChapterLeadsFromTheEpicGearToItsEnchant) {
    Wear("u-0001", GearPart::GA, "g-0003");
    OpenDetail("u-0001");
    Play("TUT_029");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Running("AboutGearEnchant"));
    EXPECT_EQ(Lifted(), "GearWeapon");
    ASSERT_TRUE(Click(*IconOf(GearPart::GA)->gameObject()));
    ASSERT_TRUE(WaitFor("OpenEnchant"));
    EXPECT_EQ(Lifted(), "EnchantButton");
    ASSERT_TRUE(Click(*LiftedObject()));
    ASSERT_TRUE(WaitFor("SelectEnchantMaterial"));
    auto* menu = dynamic_cast<UI::Gear::GearMagicEnchant*>(hub->TopMenu());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->GetIconGrid(), nullptr);
    ASSERT_NE(menu->GetIconGrid()->GetIcon(0), nullptr);
    EXPECT_EQ(LiftedObject(), menu->GetIconGrid()->GetIcon(0)->gameObject())
        << "the first card's icon is under the hand";
    ASSERT_TRUE(Click(*LiftedObject()));
    EXPECT_EQ(menu->Picked(), menu->MonsterItemIDs().front());
    ASSERT_TRUE(WaitFor("DoGearEnchant"));
    EXPECT_EQ(Lifted(), "Btn_Reinforce") << "the enchant menu's button";
    ASSERT_TRUE(Click(*LiftedObject()));
    EXPECT_EQ(rig.server.calls.back().cmd, "gear/enchantGear");
    ASSERT_TRUE(WaitFor("AboutEnchanted")) << "the menu was ready to enchant";
    ASSERT_TRUE(Click(*Section("AboutEnchanted/NextButton")));
    EXPECT_TRUE(ended);
    EXPECT_FALSE(aborted);
    EXPECT_TRUE(Errors().empty());
    rig.server.Reply("{}", "FAIL");
    AdvanceUnscaled(1.5f);

    // No monster card held: the chapter ends at the card step, pointing at nothing.
    hub->ForceCloseAllMenusAndModals();
    AdvanceUnscaled(0.5f);
    for (WorldEntity* e : rig.w().GetGroup(WorldMatcher::WorldInvenItemID()).GetEntities())
        if (e->worldInvenItemID().Value.rfind("MC_", 0) == 0 || e->worldInvenItemID().Value.rfind("SOUL_", 0) == 0)
            e->Destroy();
    OpenDetail("u-0001");
    Play("TUT_029");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Click(*IconOf(GearPart::GA)->gameObject()));
    ASSERT_TRUE(WaitFor("OpenEnchant"));
    ASSERT_TRUE(Click(*LiftedObject()));
    AdvanceUnscaled(1.0f);
    EXPECT_TRUE(ended) << "no card to pick";
    EXPECT_FALSE(aborted);
    EXPECT_FALSE(Section("DoGearEnchant") && Section("DoGearEnchant")->activeSelf());
}

// The relic chapter from the lobby: the village, the concert hall (entered, built already), a
// second of its first panel, the first relic slot, the relic popup's first stored relic, the
// display press, which reports the chapter done, and the last page once the popup has closed.
TEST_F(GearChapters, TheRelicChapterDisplaysTheFirstStoredRelicInTheFirstSlot) {
    Play("TUT_024");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Running("EnterVillage"));
    EXPECT_EQ(Lifted(), "Btn");
    ASSERT_TRUE(Click(TouchOf(*LiftedObject())));
    AdvanceUnscaled(1.0f);
    if (!Running("EnterConcert")) {
        // The fixture account has not built it: the chapter points at the building to build, and
        // the opening arrives as the server's change list would bring it.
        ASSERT_TRUE(Running("BuildConcert")) << "the village's concert hall is pointed at";
        ASSERT_TRUE(Click(*Board().Find("Building")));
        std::vector<std::string> opens =
            rig.w().hasWorldHeroVillageOpens() ? rig.w().worldHeroVillageOpens().Value : std::vector<std::string>{};
        opens.push_back("concert");
        rig.w().ReplaceWorldHeroVillageOpens(opens);
        ASSERT_TRUE(WaitFor("EnterConcert"));
    }
    ASSERT_TRUE(Click(*Board().Find("Building")));
    ASSERT_TRUE(WaitFor("SelectRelicSlot")) << "the concert hall opened";
    EXPECT_TRUE(Section("SelectRelicSlot/SectionA")->activeSelf());
    EXPECT_EQ(Lifted(), "");
    AdvanceUnscaled(1.1f);
    EXPECT_FALSE(Section("SelectRelicSlot/SectionA")->activeSelf());
    EXPECT_TRUE(Section("SelectRelicSlot/SectionB")->activeSelf());
    auto* hall = dynamic_cast<UI::Gear::ConcertHall*>(hub->TopMenu());
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(Lifted(), "Button") << "the first slot's button";
    ASSERT_TRUE(Click(*LiftedObject()));
    ASSERT_TRUE(WaitFor("SelectRelic")) << "the relic popup opened";
    auto* popup = dynamic_cast<UI::Gear::SetRelicPopup*>(hub->TopModal());
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(LiftedObject(), nullptr) << "the first stored relic is under the hand";
    ASSERT_TRUE(Click(*LiftedObject()));
    EXPECT_EQ(popup->SelectedColdRelicID(), "CR#RLC_1002");
    ASSERT_TRUE(WaitFor("SetRelic"));
    EXPECT_EQ(Lifted(), "MountButton");
    EXPECT_TRUE(reported.empty());
    ASSERT_TRUE(Click(TouchOf(*LiftedObject())));
    EXPECT_EQ(reported, std::vector<std::string>{Tut024::kTutorialID}) << "the display press reports the chapter";
    EXPECT_EQ(rig.server.calls.back().cmd, "gallery/displayRelicV2");
    rig.server.Reply("{}");
    ASSERT_TRUE(WaitFor("AboutRelicSet")) << "the popup closed with the reply";
    ASSERT_TRUE(Click(*Section("AboutRelicSet/NextButton")));
    EXPECT_TRUE(ended);
    EXPECT_FALSE(aborted);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
