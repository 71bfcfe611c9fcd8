// The worn equipment panel of the unit detail screen and the equip select popup over the World
// of the fixture login: the knight u-0001 wears a sword (GA, upgrade 3) and no shield or helm;
// the armory stores two tank shields, two tank helms, a plain sword and a dagger of another
// specialty. Driven by clicks at the controls' centres; the server's replies are the test's.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/base/types/Valu.h"
#include "game/meta/GameDataQueries.h"
#include "game/ui/assembly/UnitBindings.h"
#include "game/ui/battle/BattleScreenRig.h"
#include "game/ui/boards/CostBoard.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/cards/ValuCard.h"
#include "game/ui/cards/CardEnv.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/cards/MonsterCardDetail.h"
#include "game/ui/gear/AlchemistHouse.h"
#include "game/ui/gear/ExpandInventoryPopup.h"
#include "game/ui/gear/GearDetailInfoPopup.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/gear/GearEnv.h"
#include "game/ui/gear/GearEquipSelectPopup.h"
#include "game/ui/gear/GearFinder.h"
#include "game/ui/gear/GearMagicEnchant.h"
#include "game/ui/gear/GearUpgradeMenu.h"
#include "game/ui/gear/RelicDetailInfoPopup.h"
#include "game/ui/gear/WornEquipInfo.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/grids/InventoryGrids.h"
#include "game/ui/icons/GearIcons.h"
#include "game/ui/icons/ItemIcons.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldInstService.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/UIControls.h"

namespace {

using GameEnums::GearPart;
using UI::Gear::GearSortKeys;
using UI::Gear::WornEquipInfo;

// Shared base of the gear, expand, enchant, relic and monster card tests below. The environment
// ports that would leave the rig (toasts, sounds, loading marks, analytics, relic sales) are bound
// to the string lists here, so a test reads what the screens asked for as plain values in call
// order. A typical test calls Open, clicks a control, compares Sent() and Request(), hands in a
// reply with Answer, then calls Tick before it looks at the World or the screen.
class GearScreens : public BattleScreenTest::ScreenFixture {
protected:
    // The specialty icons are image templates.
    std::vector<std::string> ExtraPackages() const override { return {"images"}; }
    // One list per port, appended in call order and not emptied between steps. A test that cares
    // about a single step therefore clears the list first or looks at back(). `loading` prefixes
    // its entries with "open " or "close ", so the pair around a call reads as two entries.
    std::vector<std::string> toasts, loading, relicSales, events, sounds;
    // Both pointers are looked up in SetUp and belong to the scene, not to the fixture. They stay
    // null when SetUp fails an assertion, in which case GoogleTest does not run the test body.
    UI::Unit::UnitDetailInfo* detail = nullptr;
    WornEquipInfo* panel = nullptr;

    // The base SetUp has to run first, since the hub asked for the detail screen comes from it.
    // The panel lookup passes true to include inactive objects, because the unit detail screen has
    // not been opened at this point.
    void SetUp() override {
        ScreenFixture::SetUp();
        detail = hub->GetUnitDetailInfoObject()->GetComponent<UI::Unit::UnitDetailInfo>();
        ASSERT_NE(detail, nullptr);
        panel = detail->gameObject()->GetComponentInChildren<WornEquipInfo>(true);
        ASSERT_NE(panel, nullptr) << "the unit detail screen holds the worn equipment panel";
    }
    // The base ports are bound first and the overrides then change single fields of each
    // environment. Derived fixtures repeat the pattern on top of this one and replace a few
    // GearEnv fields; the others bound here, such as toast and the loading pair, keep working in
    // them.
    void BindPorts() override {
        ScreenFixture::BindPorts();
        Override<UI::Unit::UnitEnv>([this](UI::Unit::UnitEnv& u) {
            u.contexts = &rig.contexts;
            u.world = rig.facade.get();
            u.unitHelper = rig.helper.get();
            u.playSound = [](const std::string&) {};
            // The popups go through the real hub, so tests find them with hub->TopModal() and
            // close them with the back key.
            u.pushModal = [this](const std::string& path) { return hub->PushModal(path); };
        });
        Override<UI::Gear::GearEnv>([this](UI::Gear::GearEnv& g) {
            g.contexts = &rig.contexts;
            g.world = rig.facade.get();
            g.unitHelper = rig.helper.get();
            g.playSound = [this](const std::string& id) { sounds.push_back(id); };
            g.toast = [this](const std::string& id) { toasts.push_back(id); };
            g.pushModal = [this](const std::string& path) { return hub->PushModal(path); };
            // Builds a UI part from its template below the given parent. The result is null when
            // the template cannot be loaded or holds no prefab, so a test sees a part that was not
            // made and not an exception.
            g.makeUI = [this](const std::string& path, Engine::SceneObject& parent) -> Engine::SceneObject* {
                auto prefab = assets->LoadAssetPrefabUI(path);
                return prefab && prefab->prefab() ? &prefab->CreateInst(parent, false) : nullptr;
            };
            g.openLoading = [this](const std::string& id) { loading.push_back("open " + id); };
            g.closeLoading = [this](const std::string& id) { loading.push_back("close " + id); };
            g.unscaledDeltaTime = [this] { return clock.UnscaledDeltaTime(); };
            g.openRelicSale = [this](const std::string& relicID) { relicSales.push_back(relicID); };
            g.logEvent = [this](const std::string& category, const std::string& item) { events.push_back(category + "/" + item); };
            // Turns the price into text such as "not enough gold 800" and puts it among the
            // toasts. The tests can then check the currency and the amount asked for, and not just
            // that a shortage was reported.
            g.notEnoughToast = [this](const ZR::Types::Valu::ValuObj& price) {
                toasts.push_back("not enough " + price.GetTypeNameInCategory() + " " + std::to_string(price.GetCount()));
            };
        });
        // The cards (the monster card's detail among them) read the same World, as in the client.
        Override<UI::CardEnv>([this](UI::CardEnv& e) { e.facade = rig.facade.get(); });
        // The icon grids' refusals (the upgrade materials') are toasts as well.
        Override<UI::IconGrids::IconGridHub>([this](UI::IconGrids::IconGridHub& h) {
            h.openToastMessage = [this](const std::string& id) { toasts.push_back(id); };
        });
    }
    // One step of the screens followed by one step of the rig's World. The order matters to tests
    // that change an entity directly: the World's listeners hear of the change in the rig's frame,
    // so the screen is checked after a Tick and not right after the Replace call.
    void Tick() {
        Frame();
        rig.Frame();
    }
    // Dereferences the lookup without a check, so the guid has to be one the World holds.
    WorldEntity& Unit(const std::string& guid) { return *ContextsExtensions::GetEntityWithWorldUnitGuid(rig.w(), guid); }
    // Opens the unit detail screen for a unit and switches it to the gear tab, where the worn
    // equipment panel is active. A failed ASSERT inside this helper returns from the helper alone;
    // the calling test goes on with its own checks.
    void Open(const std::string& guid) {
        ASSERT_TRUE(
            UI::Assembly::OpenUnitDetail(&ui->Services(), "Default", Unit(guid).id().Value, nullptr, false, nullptr));
        Tick();
        // The worn equipment panel shows on the gear tab.
        ASSERT_TRUE(Click(*detail->gameObject()->Find("Tabs/GearTabButton/TogglePanel/Touch")));
        // Gives the tab change time to finish before the panel is required to be active in the
        // hierarchy.
        AdvanceUnscaled(0.3f);
        ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
    }
    // Finds a part below the worn panel by path. A wrong path throws with the path in its message,
    // which GoogleTest reports as a failure of that test, instead of a null being dereferenced
    // later.
    Engine::SceneObject& Part(const std::string& path) {
        Engine::SceneObject* o = panel->gameObject()->Find(path);
        if (o == nullptr) throw std::runtime_error("no part " + path);
        return *o;
    }
    // The guid of the gear the unit wears in that part, read from the World and not from the
    // screen. A free part gives "", so tests can compare it directly with an expected guid.
    std::string Worn(const std::string& guid, GearPart part) {
        return World::WorldFacade::GetUnitGearGuidForPart(Unit(guid), part).value_or("");
    }
    // Null when no modal is open and also when the top modal is of another type, so comparing the
    // result with nullptr checks both.
    UI::Gear::UIGearEquipSelectPopup* Popup() { return dynamic_cast<UI::Gear::UIGearEquipSelectPopup*>(hub->TopModal()); }
    // The compact JSON text of the i-th call. There are no blanks around colons and commas, which
    // is why the searched fragments are written like "part":"GA" without spaces.
    std::string Request(std::size_t i) { return SentCall(i).request.dump(); }
    // The shown text of the hit point row. Tests compare it with an earlier reading for a change,
    // so they don't depend on the number's format or on the fixture's stat values.
    std::string HPText() {
        return detail->gameObject()->Find("StatPanel/StatRow2/StatValueText")->GetComponent<Engine::Text>()->text;
    }
};

// Takes one shield from the armory to the unit: free slot, select popup, call, reply, then the
// floating stat change. The World and the popup are checked both before and after Answer, because
// putting on a gear is not predicted ahead of the server.
TEST_F(GearScreens, AStoredShieldGoesOnFromTheFreeSlotWithTheOKReplyAndTheHitPointsShowIt) {
    Open("u-0001");
    EXPECT_FALSE(Part("CommonGear/GearWeapon/EmptySlotButton").activeSelf()) << "the sword is worn";
    // One icon stands for the sword alone; free parts have no icon in this container. After the
    // shield is on, the same check expects two.
    ASSERT_EQ(panel->GetGearIcons().size(), 1u);
    ASSERT_TRUE(Part("CommonGear/GearArmor/EmptySlotButton").activeSelf());
    const std::string hpBefore = HPText();

    ASSERT_TRUE(Click(Part("CommonGear/GearArmor/EmptySlotButton")));
    AdvanceUnscaled(0.5f);
    auto* popup = Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Rows().size(), 2u) << "the two tank shields; the dagger is of another specialty";
    // A row refers to its candidate by World entity id, so the entity is looked up again to read
    // which stack it stands for.
    WorldEntity* best = ContextsExtensions::GetEntityWithId(rig.w(), popup->Rows()[0]->CandidateEid());
    ASSERT_NE(best, nullptr);
    // A stack's id joins the gear type and its upgrade step: "#U1" is the stack at step 1, which
    // matches the upgrade 1 of the gear the reply creates below.
    EXPECT_EQ(best->worldArmoryColdGearID().Value, "GEAR_TNK_GB_SHIELD_3#U1") << "the higher grade first";

    ASSERT_TRUE(Click(*popup->Rows()[0]->gameObject()->Find("EquipButton")));
    ASSERT_EQ(Sent(), std::vector<std::string>{"gear/putOnGearV2"});
    EXPECT_NE(Request(0).find("\"coldGearID\":\"GEAR_TNK_GB_SHIELD_3#U1\""), std::string::npos) << Request(0);
    EXPECT_NE(Request(0).find("\"oldGearGuid\":\"\""), std::string::npos) << "a free part replaces nothing: " << Request(0);
    EXPECT_EQ(Worn("u-0001", GearPart::GB), "") << "nothing changes ahead of the reply";
    EXPECT_EQ(Popup(), popup);

    // The reply carries two changes: one unit leaves the stack and an instance "g-new" already
    // bound to u-0001 is added. newGearGuid names the instance that goes into the part, which is
    // why Worn returns "g-new" afterwards.
    Answer(R"({"wiChanges": [{"keys": ["coldGear", "add"], "deltaColdGear": {"cgID": "GEAR_TNK_GB_SHIELD_3#U1", "delta": -1}},
                             {"keys": ["gear", "add"], "valGear": {"typeID": "GEAR_TNK_GB_SHIELD_3", "guid": "g-new", "upgrade": 1,
                                                                   "point": 0, "unitGuid": "u-0001", "mcItemID": ""}}],
              "newGearGuid": "g-new"})");
    Tick();
    EXPECT_EQ(Worn("u-0001", GearPart::GB), "g-new");
    // The fixture held one shield of this stack, so the delta of -1 leaves the count at 0. The
    // entity itself is still found and can be read.
    EXPECT_EQ(rig.facade->GetColdGearEntity("GEAR_TNK_GB_SHIELD_3#U1")->worldArmoryColdGearCount().Value, 0);
    EXPECT_EQ(Popup(), nullptr) << "the popup closes on the OK reply";
    EXPECT_FALSE(Part("CommonGear/GearArmor/EmptySlotButton").activeSelf());
    EXPECT_EQ(panel->GetGearIcons().size(), 2u);
    EXPECT_EQ(loading, (std::vector<std::string>{"open gear/putOnGearV2", "close gear/putOnGearV2"}));
    // The hit points are allowed a few more frames to travel from the World to the stat rows
    // before they are compared.
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_NE(HPText(), hpBefore) << "the shield's hit points reach the stat rows";
    EXPECT_EQ(panel->ActiveStatLayers(), 1u) << "the change floats once";
    // The rise plays on the effect's animator; its clip's end takes the effect out of the layer.
    auto effects = [this] {
        // Collects the animators of the effects now showing. In an active layer the effects sit
        // under its "Effects" child; for an inactive layer its direct children are walked. The
        // StatChangedEffect check drops objects that are not effects, so the list is empty once
        // the clip has taken its effect away.
        std::vector<Engine::ControllerAnimator*> out;
        for (const auto& layer : panel->gameObject()->Find("StatChangedEffectLayerStack")->children())
            for (const auto& e : layer->activeSelf() ? layer->Find("Effects")->children() : layer->children())
                if (e->activeSelf() && e->GetComponent<UI::Gear::StatChangedEffect>() != nullptr)
                    out.push_back(e->GetComponent<Engine::ControllerAnimator>());
        return out;
    };
    // The effect's state is read after one more frame, and "Increase" is expected because the
    // shield adds hit points. The clip has to end within the next 0.9 seconds, while the layer
    // around it outlives it and is gone after 2 more seconds.
    Tick();
    ASSERT_EQ(effects().size(), 1u);
    EXPECT_EQ(effects()[0]->CurrentState(), "Increase");
    AdvanceUnscaled(0.9f);
    EXPECT_TRUE(effects().empty()) << "the clip ended";
    EXPECT_EQ(panel->ActiveStatLayers(), 1u) << "the layer lives on";
    AdvanceUnscaled(2.0f);
    EXPECT_EQ(panel->ActiveStatLayers(), 0u) << "and ends with its lifetime";
}

// Separates two causes of the same number changing. The stat rows must follow any hit point
// change, while the floating effect belongs to a change of gear; a level-up has to reach the first
// and not the second.
TEST_F(GearScreens, HitPointsChangedByALevelUpReachTheRowsButFloatNoGearChange) {
    Open("u-0001");
    // Lets the screen settle after opening, so the text kept in hpBefore is the final one for the
    // old level.
    for (int i = 0; i < 3; ++i) Tick();
    const std::string hpBefore = HPText();
    WorldEntity& unit = Unit("u-0001");
    // The level is raised in the World directly, with no call and no reply, so nothing that a gear
    // change would announce takes part.
    unit.ReplaceWorldUnitFollowLevel(unit.worldUnitFollowLevel().Value + 10);
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_NE(HPText(), hpBefore) << "the stat rows follow the hero's hit points";
    EXPECT_EQ(panel->ActiveStatLayers(), 0u) << "no gear changed: the worn panel floats nothing";
}

// The worn gear's icon shows the upgrade and the enchant made from its detail popup once the
// menu the popup opened closes; the part listener alone never hears of either.
TEST_F(GearScreens, TheWornGearsIconFollowsTheUpgradeOrEnchantMadeFromItsDetail) {
    // A case names the button that opens a menu, the change made to the sword while that menu is
    // up, and how the icon must look afterwards. The sword starts at upgrade 3, so one step more
    // shows as 4. Both cases run on the same sword in turn.
    struct Case {
        const char* button;
        std::function<void(WorldEntity&)> change;
        std::function<bool(const UI::Icons::GearIcon&)> shown;
    } cases[] = {
        {"Box/Buttons/UpgradeButton", [](WorldEntity& g) { g.ReplaceWorldGearUpgrade(g.worldGearUpgrade().Value + 1); },
         [](const UI::Icons::GearIcon& icon) { return icon.Upgrade == 4; }},
        {"Box/Buttons/EnchantButton", [](WorldEntity& g) { g.ReplaceWorldGearMCItemID("MC_GOBLIN"); },
         [](const UI::Icons::GearIcon& icon) { return icon.MCItemID == "MC_GOBLIN"; }},
    };
    Open("u-0001");
    WorldEntity& sword = *ContextsExtensions::GetEntityWithWorldGearGuid(rig.w(), "g-0001");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Kept from before the menu opens, as the reference for both later checks: the top menu
        // has to differ from it after the button and be the same again after the back key.
        const UI::MenuUI* below = hub->TopMenu();
        ASSERT_TRUE(Click(*panel->GetGearIcons().at(GearPart::GA)->gameObject()));
        AdvanceUnscaled(0.5f);
        auto* popup = dynamic_cast<UI::Gear::UIGearDetailInfoPopup*>(hub->TopModal());
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(Click(*popup->gameObject()->Find(c.button)));
        AdvanceUnscaled(0.5f);
        ASSERT_NE(hub->TopMenu(), below) << "the menu opened";
        // Writes straight to the entity, standing in for what the menu's call and reply would have
        // done. The icon must still show the old state here, which proves that the later refresh
        // comes from the menu closing and not from the World's change.
        c.change(sword);
        Tick();
        EXPECT_FALSE(c.shown(*panel->GetGearIcons().at(GearPart::GA))) << "the menu is still open";
        PressBack();
        AdvanceUnscaled(0.5f);
        ASSERT_EQ(hub->TopMenu(), below) << "the menu closed";
        EXPECT_TRUE(c.shown(*panel->GetGearIcons().at(GearPart::GA)));
    }
}

// Once a worn gear's detail popup has closed, a change of the hit points of another cause
// floats nothing.
TEST_F(GearScreens, AHitPointChangeAfterTheWornGearsDetailClosedFloatsNothing) {
    Open("u-0001");
    // Opens the detail and closes it again without using a button. What is checked is the state
    // this leaves behind: a later hit point change must not be taken for the result of something
    // done in that popup.
    ASSERT_TRUE(Click(*panel->GetGearIcons().at(GearPart::GA)->gameObject()));
    AdvanceUnscaled(0.5f);
    ASSERT_NE(hub->TopModal(), nullptr);
    PressBack();
    AdvanceUnscaled(0.5f);
    ASSERT_EQ(hub->TopModal(), nullptr);
    WorldEntity& unit = Unit("u-0001");
    // Ten levels more change the hit points without a gear taking part, the same trigger as in the
    // level-up test above.
    unit.ReplaceWorldUnitFollowLevel(unit.worldUnitFollowLevel().Value + 10);
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_EQ(panel->ActiveStatLayers(), 0u);
    EXPECT_EQ(panel->GetGearIcons().size(), 1u) << "the closed popup's part still shows the worn sword";
}

// A hold on a candidate's gear icon shows that gear's details, as a valuable of its id (with no
// hold effect on the screen the hold ends at once).
TEST_F(GearScreens, HoldingACandidatesGearIconOpensItsDetailAsAValuable) {
    Open("u-0001");
    ASSERT_TRUE(Click(Part("CommonGear/GearArmor/EmptySlotButton")));
    AdvanceUnscaled(0.5f);
    auto* popup = Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(popup->Rows().empty());
    auto* icon = popup->Rows()[0]->gameObject()->GetComponentInChildren<UI::Icons::GearIcon>(true);
    ASSERT_NE(icon, nullptr);
    // The hold's timing depends on who handles its effect event. This pins the precondition that
    // nobody does on this screen, so a failure here explains a later failure of the hold itself.
    ASSERT_EQ(UITest::HubFixture::events.ListenerCount<UI::IHoldEffectAnimationEventHandler>(), 0u)
        << "no hold effect outside the party screen: the hold goes on at once";
    PointerDown(CentreOf(*icon->gameObject()));
    AdvanceUnscaled(3.0f);  // past the hold's delay and its effect
    // Read while the pointer is still down, so it is the hold and not the release that has to have
    // opened the detail. The release follows before the checks, which also shows that letting go
    // does not count as a press on the row.
    auto* detailPopup = dynamic_cast<UI::Gear::UIGearDetailInfoPopup*>(hub->TopModal());
    PointerUp(CentreOf(*icon->gameObject()));
    ASSERT_NE(detailPopup, nullptr) << "the hold opened no gear detail";
    // A gear shown as a valuable has no World entity behind it, so its entity id is -1. Opening
    // the stack itself would give the id of the stack's entity.
    EXPECT_EQ(detailPopup->GearEid(), -1) << "a valuable, not the stack";
    EXPECT_TRUE(Sent().empty()) << "a hold equips nothing";
}

// The counterpart of the accepted pick: the same click path on the helm slot, answered with an
// error code. Popup, worn part and empty slot must all look as they did before the press, while
// the loading mark still has to close.
TEST_F(GearScreens, ARefusedPickLeavesThePopupOpenAndTheGearAsItWas) {
    Open("u-0001");
    ASSERT_TRUE(Click(Part("CommonGear/GearAccessory/EmptySlotButton")));
    AdvanceUnscaled(0.5f);
    auto* popup = Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Click(*popup->Rows()[0]->gameObject()->Find("EquipButton")));
    Answer("{}", "GEAR_NOT_ENOUGH");
    Tick();
    // Compares with the pointer taken before the call, so the same popup must have stayed open;
    // one closed and opened again would not do.
    EXPECT_EQ(Popup(), popup);
    EXPECT_EQ(Worn("u-0001", GearPart::GC), "");
    EXPECT_TRUE(Part("CommonGear/GearAccessory/EmptySlotButton").activeSelf());
    EXPECT_EQ(loading.back(), "close gear/putOnGearV2");
    // The back key closes it.
    PressBack();
    Tick();
    EXPECT_EQ(Popup(), nullptr);
}

// Follows the panel's equip state through one refused call, then covers a unit for which no stack
// is an improvement. The state is what keeps a double press from sending a second call.
TEST_F(GearScreens, AutoEquipSendsTheBetterStacksInPartOrderOnceAndARefusalFreesTheButtons) {
    Open("u-0001");
    ASSERT_TRUE(Click(Part("EquipAllButton")));
    ASSERT_EQ(Sent(), std::vector<std::string>{"gear/putOnGearAutoV2"});
    // The stored plain sword is no better than the worn one of upgrade 3.
    EXPECT_NE(Request(0).find(R"("coldGearIDs":["GEAR_TNK_GB_SHIELD_3#U1","GEAR_TNK_GC_HELM_4#U2"])"), std::string::npos) << Request(0);
    EXPECT_EQ(panel->EquipState(), UI::Gear::EGearEquipState::EQUIPPING);
    // Click returns whether the control was reached, so both presses land on live buttons and are
    // turned down by the panel's EQUIPPING state. The count of calls staying at 1 is the actual
    // check.
    ASSERT_TRUE(Click(Part("EquipAllButton")));
    ASSERT_TRUE(Click(Part("UnequipAllButton")));
    EXPECT_EQ(Sent().size(), 1u) << "presses while the call is out are ignored";
    Answer("{}", "GEAR_NOT_ENOUGH");
    Tick();
    // The refusal has to put the state back to EQUIP_POSSIBLE. If it stayed at EQUIPPING, the
    // panel would go on ignoring both buttons, as it did two presses ago.
    EXPECT_EQ(panel->EquipState(), UI::Gear::EGearEquipState::EQUIP_POSSIBLE);
    EXPECT_EQ(Worn("u-0001", GearPart::GA), "g-0001") << "the worn sword stays on a refusal";

    // A unit whose worn gear beats every stack: the toast and no call.
    auto& unit = Unit("u-0002");
    // One record is reused for the three gears; type and guid change per round, while upgrade 9
    // and the wearer are the same. The step of 9 is what puts them above the stored stacks, which
    // stand at steps 0 to 2 for these kinds.
    ZR::Res::Gear g;
    for (auto [typeID, guid] : {std::pair{"GEAR_TNK_GA_SWORD_4", "t-a"}, {"GEAR_TNK_GB_SHIELD_3", "t-b"}, {"GEAR_TNK_GC_HELM_4", "t-c"}}) {
        g.typeID = typeID;
        g.guid = guid;
        g.upgrade = 9;
        g.unitGuid = "u-0002";
        rig.facade->WI().CreateWorldInstGear(g, true);
    }
    // Creating an instance with a unitGuid is followed by setting the unit's own part, since Worn
    // and the panel read the part from the unit. The guids have to exist in the World first, hence
    // the loop before these lines.
    World::WorldFacade::SetUnitGear(unit, GearPart::GA, std::string("t-a"));
    World::WorldFacade::SetUnitGear(unit, GearPart::GB, std::string("t-b"));
    World::WorldFacade::SetUnitGear(unit, GearPart::GC, std::string("t-c"));
    Open("u-0002");
    ASSERT_TRUE(Click(Part("EquipAllButton")));
    EXPECT_EQ(toasts, std::vector<std::string>{"POPUP_GEAR_NOT_EXIST"});
    // Still the one call from the first half of the test: the list is not cleared, so an unchanged
    // size means that this press sent nothing.
    EXPECT_EQ(Sent().size(), 1u);
}

// An auto-equip that would replace a worn gear announces the replacement; its refusal calls it
// off, so the next gear taken off still shows its change of the stats.
TEST_F(GearScreens, ARefusedReplacingAutoEquipLeavesTheNextUnequipItsStatFeedback) {
    // A stored sword of a higher grade than the worn one.
    rig.facade->ApplyChanges(nlohmann::json::parse(R"({"fec": "OK", "wiChanges": [{"keys": ["coldGear", "add"],
        "deltaColdGear": {"cgID": "GEAR_TNK_GA_SWORD_4#U0", "delta": 1}}]})")
                                 .get<ZR::FuncResBase>());
    // Opened after the better sword has been stored, so the auto-equip already finds a stack of
    // grade 4 against the worn grade 2 and has to ask for a replacement, not just fill the free
    // parts.
    Open("u-0001");
    ASSERT_TRUE(Click(Part("EquipAllButton")));
    ASSERT_EQ(Sent(), std::vector<std::string>{"gear/putOnGearAutoV2"});
    ASSERT_NE(Request(0).find("GEAR_TNK_GA_SWORD_4#U0"), std::string::npos)
        << "the worn sword is replaced: " << Request(0);
    Answer("{}", "GEAR_NOT_ENOUGH");
    // Gives a change announced by mistake the frames it would need to appear, so that the 0 below
    // is meaningful.
    for (int i = 0; i < 3; ++i) Tick();
    ASSERT_EQ(detail->StatChangedEffectLayersShown(), 0u);

    ASSERT_TRUE(Click(*panel->GetGearIcons().at(GearPart::GA)->gameObject()));
    AdvanceUnscaled(0.5f);
    auto* popup = dynamic_cast<UI::Gear::UIGearDetailInfoPopup*>(hub->TopModal());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Click(*popup->gameObject()->Find("Box/Buttons/UnequipButton")));
    // The reply contains just the sword coming back as a stack at its step 3. Freeing the unit's
    // part is done by the client on the OK reply, not by an entry of this list.
    Answer(
        R"({"wiChanges": [{"keys": ["coldGear", "add"], "deltaColdGear": {"cgID": "GEAR_TNK_GA_SWORD_2#U3", "delta": 1}}]})");
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_EQ(Worn("u-0001", GearPart::GA), "");
    // Asks for more than 0 and no exact number, because taking the sword off may change several
    // stats. A replacement still counted as pending from the refused call would keep this at 0.
    EXPECT_GT(detail->StatChangedEffectLayersShown(), 0u) << "the sword's loss of stats shows";
}

// The lights mark the parts that decide the set's strength: the ones of the lowest grade in a set
// where three parts are worn and all share the unit's region. Example: grades 2, 2 and 4 light GA
// and GB, while 4, 2 and 4 light GB alone. A foreign shield or a free part lights nothing.
TEST_F(GearScreens, TheSetLightsGoOnTheLowestGradePartsOfAFullSetOfTheUnitsRegion) {
    Open("u-0002");  // a royal knight
    struct Case {
        const char* name;
        std::vector<std::string> gears;  // GA, GB, GC ("" for a free part)
        std::vector<GearPart> lit;
    };
    const std::vector<Case> cases = {
        {"three equal grades", {"GEAR_TNK_GA_SWORD_2", "GEAR_TNK_GB_SHIELD_2", "GEAR_TNK_GC_HELM_2"}, {GearPart::GA, GearPart::GB, GearPart::GC}},
        {"two lowest", {"GEAR_TNK_GA_SWORD_2", "GEAR_TNK_GB_SHIELD_2", "GEAR_TNK_GC_HELM_4"}, {GearPart::GA, GearPart::GB}},
        {"the middle one lowest", {"GEAR_TNK_GA_SWORD_4", "GEAR_TNK_GB_SHIELD_2", "GEAR_TNK_GC_HELM_4"}, {GearPart::GB}},
        {"a shield of another region", {"GEAR_TNK_GA_SWORD_2", "GEAR_TNK_GB_SHIELD_3", "GEAR_TNK_GC_HELM_2"}, {}},
        {"a free part", {"GEAR_TNK_GA_SWORD_2", "GEAR_TNK_GB_SHIELD_2", ""}, {}},
    };
    // Runs on through all cases so each created gear gets a guid of its own ("s-1", "s-2" and so
    // on). The instances of earlier cases stay in the World and are merely no longer worn.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GearPart parts[] = {GearPart::GA, GearPart::GB, GearPart::GC};
        for (int i = 0; i < 3; ++i) {
            // Left without a value for an empty entry, and passing that to SetUnitGear frees the
            // part. This is needed because the cases share one unit: the previous case's helm
            // would otherwise still be worn in the case with a free part.
            std::optional<std::string> guid;
            if (!c.gears[i].empty()) {
                ZR::Res::Gear g;
                g.typeID = c.gears[i];
                g.guid = "s-" + std::to_string(++n);
                g.unitGuid = "u-0002";
                rig.facade->WI().CreateWorldInstGear(g, true);
                guid = g.guid;
            }
            World::WorldFacade::SetUnitGear(Unit("u-0002"), parts[i], guid);
        }
        // Called directly to work the lights out now, without waiting for the panel to hear of the
        // three part changes.
        panel->CheckAllPartGearSameRegion();
        EXPECT_EQ(panel->LitParts(), c.lit);
    }
}

// Checks the comparison on bare keys, with no World. In each case the first gear wins on the named
// key and loses on every key after it, so a comparison that looked at the keys in another order
// would turn at least one result round.
TEST(GearOrder, TheSixKeysBreakTiesInTurn) {
    struct Case {
        const char* name;
        GearSortKeys first, second;
    };
    // The arguments follow the fields: power, grade, upgrade, enchanted, of the unit's region,
    // region number. For power, grade and upgrade the larger value goes first and for the two
    // flags the set one does, but for the region number the smaller one: 1 goes before 3.
    const auto k = [](float power, int grade, int upgrade, bool enchanted, bool same, int region) {
        return GearSortKeys{power, grade, upgrade, enchanted, same, region};
    };
    const std::vector<Case> cases = {
        {"power", k(101, 1, 0, false, false, 7), k(100, 9, 9, true, true, 0)},
        {"grade", k(100, 3, 0, false, false, 7), k(100, 2, 9, true, true, 0)},
        {"upgrade", k(100, 2, 5, false, false, 7), k(100, 2, 4, true, true, 0)},
        {"enchanted", k(100, 2, 4, true, false, 7), k(100, 2, 4, false, true, 0)},
        {"the unit's region", k(100, 2, 4, true, true, 7), k(100, 2, 4, true, false, 0)},
        {"the lower region", k(100, 2, 4, false, false, 1), k(100, 2, 4, false, false, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(UI::Gear::GearSortsBefore(c.first, c.second));
        // The reverse comparison must be false. Together with the tie below, which is false as
        // well, this is what a standard sort requires of its comparison.
        EXPECT_FALSE(UI::Gear::GearSortsBefore(c.second, c.first));
    }
    EXPECT_FALSE(UI::Gear::GearSortsBefore(k(1, 1, 1, true, true, 1), k(1, 1, 1, true, true, 1))) << "a tie keeps the order";
}

TEST_F(GearScreens, AStackComesBeforeAnInstanceItTiesWithAndTheWornGearIsNoCandidate) {
    // The plain sword's stack and the unworn plain sword g-0002 tie on all six keys.
    UI::Gear::GearOrColdGearFindSortHelper finder(*rig.facade, Unit("u-0001").id().Value);
    // The candidates for one part of one unit: stacks and loose instances in a single list. The
    // worn gear's guid is passed so that it can be left out.
    const auto order = finder.SortWholeGearData(Unit("u-0001").id().Value, "g-0001", GearPart::GA);
    std::vector<std::string> names;
    // A list entry is either a stack or an instance, and the two carry their name in different
    // components. Reading the guid of a stack would ask for a component it does not have, so the
    // stack's id is tested first.
    for (WorldEntity* e : order) names.push_back(e->hasWorldArmoryColdGearID() ? e->worldArmoryColdGearID().Value : e->worldGearGuid().Value);
    // The position in the order as an index. A name that is not in the list gives names.size(),
    // here 3, which is behind every real position.
    const auto at = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    ASSERT_EQ(names.size(), 3u) << "the stack and the two other swords, not the worn one";
    EXPECT_LT(at("GEAR_TNK_GA_SWORD_2#U0"), at("g-0002"));
    EXPECT_EQ(names.front(), "g-0003") << "the higher grade sword first";
}

}  // namespace

namespace {

// The way back from the unit to the armory: the popup over the worn sword, the call by part, then
// the reply. The sound is counted before and after the reply, so it has to belong to the accepted
// result and not to the press.
TEST_F(GearScreens, TheWornGearsDetailTakesItOffWithTheOKReply) {
    Open("u-0001");
    // The icons are kept by part, and a part without a gear has no entry, so the iterator is
    // checked before the icon is used.
    auto it = panel->GetGearIcons().find(GearPart::GA);
    ASSERT_NE(it, panel->GetGearIcons().end());
    ASSERT_TRUE(Click(*it->second->gameObject()));
    AdvanceUnscaled(0.5f);
    auto* popup = dynamic_cast<UI::Gear::UIGearDetailInfoPopup*>(hub->TopModal());
    ASSERT_NE(popup, nullptr);
    // For a worn gear the popup holds the id of the gear's own entity, unlike the -1 it holds for
    // a valuable.
    EXPECT_EQ(popup->GearEid(), ContextsExtensions::GetEntityWithWorldGearGuid(rig.w(), "g-0001")->id().Value);
    Engine::SceneObject* unequip = popup->gameObject()->Find("Box/Buttons/UnequipButton");
    ASSERT_NE(unequip, nullptr);
    ASSERT_TRUE(Click(*unequip));
    ASSERT_EQ(Sent(), std::vector<std::string>{"gear/takeOffGearV2"});
    EXPECT_NE(Request(0).find(R"("part":"GA")"), std::string::npos) << Request(0);
    EXPECT_EQ(Worn("u-0001", GearPart::GA), "g-0001") << "nothing changes ahead of the reply";
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "UI_UNEQUIP"), 0);
    // The sword was worn at upgrade 3 and so returns as one unit of the stack "#U3". The step is
    // part of the stack's id; it would not join the "#U0" stack of the same sword.
    Answer(R"({"wiChanges": [{"keys": ["coldGear", "add"], "deltaColdGear": {"cgID": "GEAR_TNK_GA_SWORD_2#U3", "delta": 1}}]})");
    Tick();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "UI_UNEQUIP"), 1) << "the sound of a gear taken off";
    EXPECT_EQ(Worn("u-0001", GearPart::GA), "");
    EXPECT_EQ(rig.facade->GetColdGearEntity("GEAR_TNK_GA_SWORD_2#U3")->worldArmoryColdGearCount().Value, 1);
    EXPECT_EQ(hub->TopModal(), nullptr) << "the popup closes";
    EXPECT_TRUE(Part("CommonGear/GearWeapon/EmptySlotButton").activeSelf());
}

}  // namespace

namespace {

// The longest path of the upgrade menu: open from the detail, auto-select, correct by hand, send,
// reply, animation, record. Later steps build on the picks of earlier ones, so the order of the
// blocks matters.
TEST_F(GearScreens, TheUpgradeMenuAutoSelectsJustEnoughAndTheReplysStepReplacesTheGears) {
    Open("u-0001");
    // The sword gets an enchant before the menu is opened, so that the main icon has a card to
    // show further down. It is written to the entity directly, since enchanting is not what is
    // tested here.
    ContextsExtensions::GetEntityWithWorldGearGuid(rig.w(), "g-0001")->ReplaceWorldGearMCItemID("MC_GOBLIN");
    ASSERT_TRUE(Click(*panel->GetGearIcons().at(GearPart::GA)->gameObject()));
    AdvanceUnscaled(0.5f);
    auto* detailPopup = dynamic_cast<UI::Gear::UIGearDetailInfoPopup*>(hub->TopModal());
    ASSERT_NE(detailPopup, nullptr);
    ASSERT_TRUE(Click(*detailPopup->gameObject()->Find("Box/Buttons/UpgradeButton")));
    AdvanceUnscaled(0.5f);
    auto* menu = dynamic_cast<UI::Gear::GearUpgradeMenu*>(hub->TopMenu());
    ASSERT_NE(menu, nullptr) << "the upgrade is a menu";
    EXPECT_EQ(hub->TopModal(), nullptr) << "the detail popup closes under it";
    EXPECT_EQ(uiMainRoot->Find("BattleSceneUI/MenuWinBase/Reinforce"), menu->gameObject())
        << "where the reinforce lesson looks for it";
    ASSERT_FALSE(menu->Materials().empty());
    EXPECT_EQ(menu->Materials().front().id, "GP_SMALL") << "gear-point items come first";
    EXPECT_EQ(menu->Cost(), 0);
    // The gold cost board: "-" against the gold held while nothing is picked.
    auto* costBoard = menu->gameObject()->Find("Box/Cost")->GetComponent<UI::CostBoard>();
    ASSERT_NE(costBoard, nullptr);
    // Returns the text of the single cost panel. With any other number of panels it returns that
    // number in words, so a failed comparison tells what the board held instead of reading past an
    // empty list.
    auto costText = [costBoard] {
        const auto panels = costBoard->Panels();
        if (panels.size() != 1) return std::string("panels: ") + std::to_string(panels.size());
        return panels[0]->CostText.ResolveComponent<Engine::Text>(*panels[0]->gameObject())->text;
    };
    EXPECT_EQ(costText(), "-");
    auto buttonState = [menu] { return menu->gameObject()->Find("Box/ReinforceButton")->GetComponent<UI::ButtonComponents::DarkableButton>()->State(); };
    EXPECT_EQ(buttonState(), UI::ButtonComponents::DarkableButton::ButtonState::Dark) << "nothing picked";
    EXPECT_FALSE(menu->IsReadyToUpgrade());

    // The sword (grade 2) stands at step 3; step 4 takes 50 points: ten 5-point items, the tenth
    // reaching it. 50 points at 10 gold each.
    auto gaugeText = [menu] { return menu->gameObject()->Find("Box/Gauge/PointText")->GetComponent<Engine::Text>()->text; };
    auto menuText = [menu](const char* path) {
        return menu->gameObject()->Find(path)->GetComponent<Engine::Text>()->text;
    };
    // "0/50" is the points already held towards the next step over the points that step takes. The
    // menu counts from the gear's own point value, which is 0 here.
    EXPECT_EQ(gaugeText(), "0/50") << "the gauge shows the gear itself: no point towards step 4";
    const auto* swordRow = ContextsExtensions::GetEntityWithWorldGearGuid(rig.w(), "g-0001")->worldGDGear().GDGear;
    ASSERT_NE(swordRow, nullptr);
    EXPECT_EQ(menuText("Box/GearNameText"), "Iron sword") << "the gear's name heads the menu";
    auto* mainIcon = menu->gameObject()->Find("Box/GearIconBase")->GetComponentInChildren<UI::Icons::GearIcon>(true);
    ASSERT_NE(mainIcon, nullptr);
    EXPECT_EQ(mainIcon->MCItemID, "MC_GOBLIN") << "the main icon shows the gear's enchant";
    ASSERT_TRUE(Click(*menu->gameObject()->Find("Box/AutoSelectButton")));
    // Auto-select stops with the item that reaches the step: 9 items give 45 points and fall
    // short, 10 give exactly 50.
    EXPECT_EQ(menu->Materials().front().picked, 10);
    EXPECT_EQ(menu->Cost(), 500);
    EXPECT_EQ(costText(), "500");
    EXPECT_EQ(buttonState(), UI::ButtonComponents::DarkableButton::ButtonState::Normal);
    EXPECT_TRUE(menu->IsReadyToUpgrade());
    EXPECT_TRUE(menu->gameObject()->Find("Box/Gauge/PreviewBar")->activeSelf()) << "the picks' preview shows";
    Engine::SceneObject* stat = menu->gameObject()->Find("Box/StatBoard/Ability0");
    EXPECT_TRUE(stat->Find("CurrentText")->activeSelf()) << "the sword's first stat at its step";
    EXPECT_TRUE(stat->Find("NextText")->activeSelf()) << "and at the step the picks reach";
    // Current and next value are both visible now, and they have to differ, since the picks carry
    // the sword from step 3 to step 4.
    EXPECT_NE(stat->Find("NextText")->GetComponent<Engine::Text>()->text, stat->Find("CurrentText")->GetComponent<Engine::Text>()->text);
    // The materials are the grid's icons: the first shows its picks, its decrease button takes
    // one back and a press on the icon picks one more.
    UI::IconGrids::ColdGearIconGrid* grid = menu->Grid();
    // The grid's icons stand in the order of Materials(), so icon 0 is the gear-point item at the
    // front of that list and index and entry can be used for each other.
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetIconSlots().size(), menu->Materials().size()) << "every material has its icon";
    auto* first = dynamic_cast<UI::Icons::ItemIcon*>(grid->GetIcon(0));
    ASSERT_NE(first, nullptr) << "the gear-point item's icon";
    Engine::SceneObject* decrease = first->DecreaseButtonObject.Resolve(*first->gameObject());
    ASSERT_NE(decrease, nullptr);
    ASSERT_TRUE(decrease->activeInHierarchy()) << "shown while some are picked";
    ASSERT_TRUE(Click(*decrease));
    EXPECT_EQ(menu->Materials().front().picked, 9);
    // Nine items of 5 points are 45 points, and at 10 gold per point that is 450.
    EXPECT_EQ(menu->Cost(), 450);
    // Picks the tenth item again through the icon itself. Without it the request below would carry
    // a count of 9 and not the expected 10.
    ASSERT_TRUE(Click(*first->gameObject()));
    ASSERT_TRUE(Click(*menu->gameObject()->Find("Box/ReinforceButton")));
    ASSERT_EQ(Sent(), std::vector<std::string>{"gear/upgradeGearV2"});
    EXPECT_NE(Request(0).find(R"("matCGs":[{"cgID":"GP_SMALL","cnt":10}])"), std::string::npos) << Request(0);
    WorldEntity* gear = ContextsExtensions::GetEntityWithWorldGearGuid(rig.w(), "g-0001");
    EXPECT_EQ(gear->worldGearUpgrade().Value, 3) << "nothing changes ahead of the reply";
    // Empties the records before the reply, so the "equip_enhance" record searched for below can
    // only come from this upgrade.
    rig.logs.clear();
    // The reply gives the resulting step and points, not a difference. Nothing in it lists the
    // spent items, and the menu drops its picks by itself.
    Answer(R"({"newUpgrade": 4, "newPoint": 0})");
    Tick();
    EXPECT_EQ(gear->worldGearUpgrade().Value, 4);
    EXPECT_EQ(menu->Cost(), 0) << "the picks are spent";
    EXPECT_EQ(hub->TopMenu(), menu) << "the menu stays for the next step";
    // The reinforce animation: the icon keeps its old marks until the animation's event.
    Engine::SceneObject* flash = menu->gameObject()->Find("Box/GearIconBase/Flash");
    ASSERT_NE(flash, nullptr);
    // The World already says 4 while the icon still says 3. The gap is intended: the icon changes
    // at the animation's event, checked at 0.2 seconds (still 3), at 0.6 (now 4) and at 1.1 (the
    // flash is off again).
    EXPECT_EQ(menu->MainIconUpgrade(), 3);
    AdvanceUnscaled(0.2f);
    EXPECT_TRUE(flash->activeSelf()) << "the animation plays";
    EXPECT_EQ(menu->MainIconUpgrade(), 3);
    AdvanceUnscaled(0.4f);
    EXPECT_EQ(menu->MainIconUpgrade(), 4);
    AdvanceUnscaled(0.5f);
    EXPECT_FALSE(flash->activeSelf()) << "and ends";
    EXPECT_EQ(menu->MainIconUpgrade(), 4);
    // The upgrade's record: the gear before and after, and the items it took.
    auto record = std::find_if(rig.logs.begin(), rig.logs.end(), [](const auto& r) { return r.name == "equip_enhance"; });
    ASSERT_NE(record, rig.logs.end());
    // Both "grade" fields of the record hold the upgrade step, 3 before and 4 after, not the grade
    // of the sword, which is 2.
    EXPECT_EQ(record->data["old_grade"], 3);
    EXPECT_EQ(record->data["cur_grade"], 4);
    EXPECT_EQ(record->data["old_equip_data"][0]["idx"], gear->worldGDGear().GDGear->id);
    // Gear-point items are recorded in pr_data and gears used as material in material_data, so
    // this upgrade fills the first and leaves the second empty.
    EXPECT_EQ(record->data["pr_data"].dump(), R"([{"type":"GP_SMALL","amt":10}])");
    EXPECT_TRUE(record->data["material_data"].empty());
    // Joins the field names in the order the record holds them. Comparing the joined text checks
    // the set of fields and their order at once, so adding, dropping or moving a field changes
    // this expectation.
    std::string keys;
    for (const auto& [key, value] : record->data.items()) keys += key + ",";
    EXPECT_EQ(keys,
              "_time,nid,gnid,server_id,max_story,pl,rsn,old_equip_data,cur_equip_data,material_data,pr_data,old_grade,"
              "cur_grade,old_point,cur_point,")
        << "the game block, then the gear before and after, the materials and the steps";
}

// The upper end of the upgrade steps. Each way to add material or to start the upgrade must answer
// with a toast, pick nothing and send nothing, whether or not the gear still holds points.
TEST_F(GearScreens, AGearAtTheLastStepTakesNoMaterialWithOrWithoutPointsLeftOver) {
    Open("u-0001");
    ASSERT_TRUE(Click(*panel->GetGearIcons().at(GearPart::GA)->gameObject()));
    AdvanceUnscaled(0.5f);
    ASSERT_TRUE(Click(*hub->TopModal()->gameObject()->Find("Box/Buttons/UpgradeButton")));
    AdvanceUnscaled(0.5f);
    auto* menu = dynamic_cast<UI::Gear::GearUpgradeMenu*>(hub->TopMenu());
    ASSERT_NE(menu, nullptr);
    WorldEntity* gear = ContextsExtensions::GetEntityWithWorldGearGuid(rig.w(), "g-0001");
    // The cap is read from the game data, so the test goes with the fixture's value and does not
    // repeat it.
    const std::int32_t last = rig.facade->Constant<std::int32_t>("GEAR_MAX_UPGRADE");
    struct Case {
        // The points left at the last step and the toast a plus press must give for them: with 5
        // points the material counts as full, with 0 the gear counts as fully upgraded.
        std::int32_t point;
        const char* plus;
    };
    for (const Case c : {Case{5, "GEAR_INFO_UPGRADE_MATERIAL_FULL"}, Case{0, "GEAR_INFO_UPGRADE_MAX"}}) {
        SCOPED_TRACE(c.point);
        gear->ReplaceWorldGearUpgrade(last);
        gear->ReplaceWorldGearPoint(c.point);
        // The gear was changed behind the open menu's back, so it is initialized again for the
        // same entity and starts each case from the new step and with no picks.
        menu->Initialize(gear->id().Value);
        toasts.clear();
        // The handler is pressed directly with index 0, the first material. The list is cleared
        // just before, so the comparison below is with this one toast.
        menu->OnClickPlus(0);
        EXPECT_EQ(toasts, std::vector<std::string>{c.plus});
        EXPECT_EQ(menu->Materials().front().picked, 0) << "nothing is picked";
        EXPECT_EQ(menu->Cost(), 0);
        toasts.clear();
        ASSERT_TRUE(Click(*menu->gameObject()->Find("Box/AutoSelectButton")));
        ASSERT_TRUE(Click(*menu->gameObject()->Find("Box/ReinforceButton")));
        // These two toasts are the same in both cases and come in the order of the presses:
        // auto-select reports full material and the reinforce button the reached maximum. The
        // leftover points change the answer of the plus press alone.
        EXPECT_EQ(toasts, (std::vector<std::string>{"GEAR_INFO_UPGRADE_MATERIAL_FULL", "GEAR_INFO_UPGRADE_MAX"}));
        EXPECT_FALSE(menu->gameObject()->Find("Box/Cost")->activeSelf()) << "no step left to pay for";
        EXPECT_TRUE(Sent().empty());
    }
}

// Walks the reasons for which the reinforce button does not send: nothing picked, too little gold,
// and an epic material not yet confirmed. Between them it checks that the list follows the armory
// and that a stack cannot be picked beyond its count.
TEST_F(GearScreens, TheUpgradeMenusRefusalsToastAndAnEpicMaterialAsksFirst) {
    Open("u-0001");
    ASSERT_TRUE(Click(*panel->GetGearIcons().at(GearPart::GA)->gameObject()));
    AdvanceUnscaled(0.5f);
    ASSERT_TRUE(Click(*hub->TopModal()->gameObject()->Find("Box/Buttons/UpgradeButton")));
    AdvanceUnscaled(0.5f);
    auto* menu = dynamic_cast<UI::Gear::GearUpgradeMenu*>(hub->TopMenu());
    ASSERT_NE(menu, nullptr);
    // Opening the menu is not under test, so whatever it may have put among the toasts is dropped
    // before the exact comparison.
    toasts.clear();
    ASSERT_TRUE(Click(*menu->gameObject()->Find("Box/ReinforceButton")));
    EXPECT_EQ(toasts, std::vector<std::string>{"GEAR_INFO_UPGRADE_MATERIAL_NONE_SELECT"});
    // The epic helm stack (one held): a second unit is refused.
    const auto& materials = menu->Materials();
    // Searches afresh at each call and matches the start of the id, so the stack's step suffix
    // does not matter. The list is built anew when a stack changes, and an iterator kept from
    // before would then no longer be valid.
    auto findHelm = [&materials] {
        return std::find_if(materials.begin(), materials.end(),
                            [](const auto& m) { return m.id.rfind("GEAR_TNK_GC_HELM_4", 0) == 0; });
    };
    ASSERT_NE(findHelm(), materials.end());
    // A stored stack that changes while the menu is open is listed anew.
    const std::string helmID = findHelm()->id;
    WorldEntity* helmStack = rig.facade->GetColdGearEntity(helmID);
    // First 2 and then back to 1. The second round both shows that a falling count is followed and
    // restores the single helm which the refused second pick further down relies on.
    for (const std::int32_t count : {2, 1}) {
        helmStack->ReplaceWorldArmoryColdGearCount(count);
        helmStack->ReplaceWorldArmoryColdGearID(helmID);
        Tick();  // the World's listeners hear of it in its frame
        ASSERT_NE(findHelm(), materials.end());
        EXPECT_EQ(findHelm()->owned, count);
    }
    // Taken after the last rebuild of the list. The index is the iterator's distance from the
    // front, the form in which the menu's handler wants its material.
    const auto helm = findHelm();
    // (its row is below the list's visible part: the menu's own handler is pressed)
    const auto helmIndex = static_cast<std::size_t>(helm - materials.begin());
    // The first press picks the one helm held. The second would need two and gets the toast, so
    // the pick stays at 1, as the request at the end shows.
    menu->OnClickPlus(helmIndex);
    menu->OnClickPlus(helmIndex);
    EXPECT_EQ(toasts.back(), "ITEM_SELECT_MAX");
    // Too little gold: the not-enough toast of the gold the picks cost, and nothing is sent.
    const std::int64_t gold = rig.facade->GetVaultCrnValue(CrnType::gold).now;
    // Sets the gold held to 0 while the helm stays picked, so gold is the one thing lacking. The
    // former amount is put back afterwards, since the rest of the test needs the upgrade to be
    // affordable.
    rig.facade->GetVaultCrnValue(CrnType::gold).now = 0;
    ASSERT_TRUE(Click(*menu->gameObject()->Find("Box/ReinforceButton")));
    EXPECT_EQ(toasts.back(), "not enough gold " + std::to_string(menu->Cost()));
    EXPECT_FALSE(menu->IsReadyToUpgrade());
    rig.facade->GetVaultCrnValue(CrnType::gold).now = gold;
    // An epic stack asks first: closing sends nothing, confirming sends the upgrade.
    ASSERT_TRUE(Click(*menu->gameObject()->Find("Box/ReinforceButton")));
    auto* alert = dynamic_cast<UI::Gear::UIGearUpgradeAlertPopup*>(hub->TopModal());
    ASSERT_NE(alert, nullptr);
    AdvanceUnscaled(0.5f);
    // Closing the question returns to the menu with the helm still picked: the next press on the
    // button asks again without a new pick, and the request sent in the end carries that helm
    // once.
    ASSERT_TRUE(Click(*alert->gameObject()->Find("Box/CloseButton")));
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(hub->TopModal(), nullptr);
    EXPECT_EQ(hub->TopMenu(), menu);
    EXPECT_TRUE(Sent().empty());
    ASSERT_TRUE(Click(*menu->gameObject()->Find("Box/ReinforceButton")));
    alert = dynamic_cast<UI::Gear::UIGearUpgradeAlertPopup*>(hub->TopModal());
    ASSERT_NE(alert, nullptr);
    AdvanceUnscaled(0.5f);
    ASSERT_TRUE(Click(*alert->gameObject()->Find("Box/ConfirmButton")));
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(hub->TopModal(), nullptr);
    ASSERT_EQ(Sent(), std::vector<std::string>{"gear/upgradeGearV2"});
    EXPECT_NE(Request(0).find(R"("cgID":"GEAR_TNK_GC_HELM_4#U2","cnt":1)"), std::string::npos) << Request(0);
}

}  // namespace

namespace {

// Two enchants of the same sword. The first goes onto a sword without a card and is accepted; the
// second would replace that card, so it passes the question and is then refused. The blocker is
// followed through both, because it is lowered at different moments: after the animation on
// success, at once on a refusal.
TEST_F(GearScreens, EnchantPutsThePickedCardOnAndTheBlockerStaysUpUntilTheAnimationEnds) {
    Open("u-0001");
    ASSERT_TRUE(Click(*panel->GetGearIcons().at(GearPart::GA)->gameObject()));
    AdvanceUnscaled(0.5f);
    auto* detailPopup = dynamic_cast<UI::Gear::UIGearDetailInfoPopup*>(hub->TopModal());
    ASSERT_NE(detailPopup, nullptr);
    ASSERT_TRUE(Click(*detailPopup->gameObject()->Find("Box/Buttons/EnchantButton")));
    AdvanceUnscaled(0.5f);
    auto* menu = dynamic_cast<UI::Gear::GearMagicEnchant*>(hub->TopMenu());
    ASSERT_NE(menu, nullptr) << "the enchant is a menu";
    EXPECT_EQ(hub->TopModal(), nullptr) << "the detail popup closes under it";
    // Asks the menu again at each call, since the list is built anew when the inventory or the
    // sword's card changes.
    const auto ids = [menu] { return menu->MonsterItemIDs(); };
    ASSERT_EQ(ids(), (std::vector<std::string>{"MC_ORC", "MC_GOBLIN"})) << "by id, descending";
    // The cards follow the inventory while the menu is open.
    WorldEntity* orc = rig.f().GetItemEntity("MC_ORC");
    const std::int32_t orcs = orc->worldInvenItemCount().Value;
    // A card with a count of 0 leaves the list although its entity still exists. Its old count is
    // written back afterwards, which must bring it back to its former place in front of the
    // goblin.
    orc->ReplaceWorldInvenItemCount(0);
    Tick();  // the World's listeners hear of it in its frame
    EXPECT_EQ(ids(), std::vector<std::string>{"MC_GOBLIN"});
    orc->ReplaceWorldInvenItemCount(orcs);
    Tick();
    ASSERT_EQ(ids(), (std::vector<std::string>{"MC_ORC", "MC_GOBLIN"}));
    // The cards are the enchant grid's icons, in the list's order.
    UI::IconGrids::GearEnchantIconGrid* grid = menu->GetIconGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetIconSlots().size(), 2u);
    // Fetched from the grid each time and not kept, because the grid is rebuilt after an enchant
    // and the old icon objects are then no longer the shown ones.
    const auto icon = [grid](std::int32_t i) { return grid->GetIcon(i); };
    // An icon's mark is made when first shown.
    const auto marked = [](Engine::SceneObject* mark) { return mark != nullptr && mark->activeSelf(); };
    auto shown = [menu](const char* path) { return menu->gameObject()->Find(path)->activeSelf(); };
    auto text = [menu](const char* path) { return menu->gameObject()->Find(path)->GetComponent<Engine::Text>()->text; };
    auto button = [menu] {
        return menu->gameObject()
            ->Find("ReinforcePanel/TabMenu/TabBtn/Btn_Reinforce")
            ->GetComponent<UI::ButtonComponents::DarkableButton>()
            ->State();
    };
    // The expected effect text of a card, built from the game data: one line per enchant effect,
    // with a line break between lines and none at the end.
    auto effectLines = [this](const std::string& id) {
        std::string lines;
        for (const auto* e : rig.f().GameData()->Get<GameData::JsonObject::Item>(id)->ECEffects())
            lines += (lines.empty() ? "" : "\n") + e->GetEffectTextFull().value_or("");
        return lines;
    };
    // The sword carries no card: its before panel says so; nothing picked, no arrow or after panel.
    EXPECT_TRUE(shown("Box/Before"));
    EXPECT_TRUE(shown("Box/Before/NoneText"));
    EXPECT_FALSE(shown("Box/Arrow"));
    EXPECT_FALSE(shown("Box/After"));
    EXPECT_EQ(button(), UI::ButtonComponents::DarkableButton::ButtonState::Dark);
    EXPECT_FALSE(menu->IsReadyToEnchant());

    // Index 1 is the goblin and index 0 the orc, following the list checked above.
    ASSERT_TRUE(Click(*icon(1)->gameObject()));
    EXPECT_EQ(menu->Picked(), "MC_GOBLIN");
    EXPECT_TRUE(marked(icon(1)->SelectedMark())) << "the picked card is checked";
    EXPECT_FALSE(marked(icon(0)->SelectedMark()));
    // A first card: the after panel alone, with the card's icon and effect lines.
    EXPECT_FALSE(shown("Box/Before"));
    EXPECT_FALSE(shown("Box/Arrow"));
    EXPECT_TRUE(shown("Box/After"));
    EXPECT_FALSE(shown("Box/After/NoneText"));
    EXPECT_EQ(text("Box/After/StatText"), effectLines("MC_GOBLIN"));
    // One icon exactly: a second pick has to replace the card's icon in this panel and not add
    // another beside it.
    EXPECT_EQ(menu->gameObject()->Find("Box/After/IconBase")->GetComponentsInChildren<UI::Icons::Icon>(false).size(), 1u);
    EXPECT_EQ(button(), UI::ButtonComponents::DarkableButton::ButtonState::Normal);
    EXPECT_TRUE(menu->IsReadyToEnchant());
    rig.logs.clear();
    ASSERT_TRUE(Click(*menu->gameObject()->Find("ReinforcePanel/TabMenu/TabBtn/Btn_Reinforce")));
    ASSERT_EQ(Sent(), std::vector<std::string>{"gear/enchantGear"});
    EXPECT_NE(Request(0).find(R"("itemID":"MC_GOBLIN")"), std::string::npos) << Request(0);
    // The blocker is already up while the call is out, before there is a reply.
    EXPECT_TRUE(menu->Blocked());
    // The reply names just the card now on the gear. The sword's entity changes with it at once,
    // while the screen stays blocked until the animation is over.
    Answer(R"({"mcItemID": "MC_GOBLIN"})");
    Tick();
    WorldEntity* gear = ContextsExtensions::GetEntityWithWorldGearGuid(rig.w(), "g-0001");
    EXPECT_EQ(gear->worldGearMCItemID().Value, "MC_GOBLIN");
    EXPECT_TRUE(menu->Blocked()) << "the blocker waits for the enchant animation";
    auto* effect = menu->gameObject()->Find("Box/EnchantEffect")->GetComponent<Engine::ControllerAnimator>();
    ASSERT_NE(effect, nullptr);
    // At 0.6 seconds the animator is in "Enchant" and the menu is blocked; at 1.4 seconds in total
    // the clip has ended and the blocker is down. A clip of another length needs these two waits
    // adjusted.
    AdvanceUnscaled(0.6f);
    EXPECT_EQ(effect->CurrentState(), "Enchant") << "the reply's trigger plays it";
    EXPECT_TRUE(menu->Blocked());
    AdvanceUnscaled(0.8f);
    EXPECT_FALSE(menu->Blocked()) << "lowered by the animation's end";
    auto record = std::find_if(rig.logs.begin(), rig.logs.end(), [](const auto& r) { return r.name == "equip_enchant"; });
    ASSERT_NE(record, rig.logs.end());
    // The sword had no card before, and the record says so with null and not with an empty string.
    EXPECT_TRUE(record->data["old_effect"].is_null());
    EXPECT_EQ(record->data["cur_effect"], "MC_GOBLIN");
    EXPECT_EQ(record->data["enchant_data"].dump(), R"([{"type":"ITM","idx":"MC_GOBLIN","amt":1}])");
    EXPECT_EQ(events, std::vector<std::string>{"blacksmith/blacksmith_buuf"});
    // The card now carried fills the before panel; picking another shows both with the arrow.
    EXPECT_EQ(text("Box/Before/StatText"), effectLines("MC_GOBLIN"));
    EXPECT_FALSE(shown("Box/After"));

    // The carried card is listed last, inactive; picking it is refused.
    EXPECT_EQ(ids().back(), "MC_GOBLIN");
    EXPECT_TRUE(marked(icon(1)->InactiveMark()));
    EXPECT_FALSE(marked(icon(1)->SelectedMark())) << "the rebuilt grid checks nothing";
    // The click reaches the icon, but the card is the one already on the sword, so the toast comes
    // and Picked() stays empty.
    ASSERT_TRUE(Click(*icon(1)->gameObject()));
    EXPECT_EQ(toasts, std::vector<std::string>{"TOASTMSG_CAN_NOT_ENCHANT_SAME_ITEM"});
    EXPECT_EQ(menu->Picked(), "");

    // Over a carried card the alert asks first; a refused reply gives the menu back at once.
    ASSERT_TRUE(Click(*icon(0)->gameObject()));
    EXPECT_TRUE(shown("Box/Before"));
    EXPECT_TRUE(shown("Box/Arrow"));
    EXPECT_TRUE(shown("Box/After"));
    EXPECT_EQ(text("Box/After/StatText"), effectLines("MC_ORC"));
    // This time the sword carries a card, so the button opens the question and the call goes out
    // after the confirmation. The count of 2 below includes the first enchant.
    ASSERT_TRUE(Click(*menu->gameObject()->Find("ReinforcePanel/TabMenu/TabBtn/Btn_Reinforce")));
    AdvanceUnscaled(0.5f);
    auto* alert = dynamic_cast<UI::Gear::UIEnchantAlertPopup*>(hub->TopModal());
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(Click(*alert->gameObject()->Find("Box/ConfirmButton")));
    AdvanceUnscaled(0.3f);
    ASSERT_EQ(Sent().size(), 2u);
    Answer("{}", "NOT_ENOUGH_CRN");
    Tick();
    // No animation follows a refusal that could lower the blocker, so the refusal has to do it
    // itself. Otherwise the menu would stay locked.
    EXPECT_FALSE(menu->Blocked());
    EXPECT_EQ(gear->worldGearMCItemID().Value, "MC_GOBLIN");
}

// The gold of an enchant is the picked card's price (the goblin card 500, the orc card 800 in the
// fixture's items): the cost board shows it, and an account holding less is refused with the
// shortage toast of that price, sending nothing.
TEST_F(GearScreens, EnchantAsksTheGoldOfThePickedCardAndRefusesAnAccountHoldingLess) {
    Open("u-0001");
    ASSERT_TRUE(Click(*panel->GetGearIcons().at(GearPart::GA)->gameObject()));
    AdvanceUnscaled(0.5f);
    auto* detailPopup = dynamic_cast<UI::Gear::UIGearDetailInfoPopup*>(hub->TopModal());
    ASSERT_NE(detailPopup, nullptr);
    ASSERT_TRUE(Click(*detailPopup->gameObject()->Find("Box/Buttons/EnchantButton")));
    AdvanceUnscaled(0.5f);
    auto* menu = dynamic_cast<UI::Gear::GearMagicEnchant*>(hub->TopMenu());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->MonsterItemIDs(), (std::vector<std::string>{"MC_ORC", "MC_GOBLIN"}));
    auto* board = menu->gameObject()->Find("Box/Cost")->GetComponent<UI::CostBoard>();
    ASSERT_NE(board, nullptr);
    // The amount asked for on the board's single panel. -1 stands for any other number of panels,
    // a value no price in this test has.
    auto goldAsked = [board]() -> std::int64_t {
        const auto panels = board->Panels();
        return panels.size() == 1 ? panels[0]->CostValuObj.GetCount() : -1;
    };
    UI::IconGrids::GearEnchantIconGrid* grid = menu->GetIconGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(Click(*grid->GetIcon(1)->gameObject()));
    EXPECT_EQ(goldAsked(), 500);
    ASSERT_TRUE(Click(*grid->GetIcon(0)->gameObject()));
    EXPECT_EQ(goldAsked(), 800);

    // A reference into the account's vault, so the assignments below change the gold the menu
    // reads, with no further call.
    auto& gold = rig.facade->GetVaultCrnValue(CrnType::gold).now;
    // One gold short of the orc card's 800, then exactly 800: the two sides of the comparison.
    // Holding just the price is enough.
    gold = 799;
    EXPECT_FALSE(menu->IsReadyToEnchant());
    ASSERT_TRUE(Click(*menu->gameObject()->Find("ReinforcePanel/TabMenu/TabBtn/Btn_Reinforce")));
    EXPECT_EQ(toasts, std::vector<std::string>{"not enough gold 800"});
    EXPECT_TRUE(Sent().empty());
    gold = 800;
    EXPECT_TRUE(menu->IsReadyToEnchant());
    ASSERT_TRUE(Click(*menu->gameObject()->Find("ReinforcePanel/TabMenu/TabBtn/Btn_Reinforce")));
    // The complete list of calls, so it also proves that the press with 799 gold sent none. No
    // question comes in between, because the sword carries no card here.
    EXPECT_EQ(Sent(), std::vector<std::string>{"gear/enchantGear"});
}

}  // namespace

namespace {

// The expand popup over the fixture's "SLOT_UNIT": 2 of 3 steps bought (slot rows 70 and 80),
// VIP level 2 adds 10 slots, the last step costs 300 diamonds and the account holds 300.
class ExpandPopup : public GearScreens {
protected:
    // Shortages get their own list in this fixture, without the "not enough " prefix used by the
    // base, so the plain toasts can be compared separately.
    std::vector<std::string> notEnough;
    // Count the popup's two events. `expanded` goes up for a step bought; `finished` goes up when
    // the popup closes after at least one step was bought.
    int expanded = 0, finished = 0;

    void BindPorts() override {
        GearScreens::BindPorts();
        Override<UI::Gear::GearEnv>([this](UI::Gear::GearEnv& g) {
            g.logEvent = [this](const std::string& category, const std::string& item) { events.push_back(category + "/" + item); };
            g.notEnoughToast = [this](const ZR::Types::Valu::ValuObj& price) { notEnough.push_back(price.GetTypeNameInCategory() + " " + std::to_string(price.GetCount())); };
        });
    }
    // Pushes the popup, sets it up for "SLOT_UNIT" and connects the two counters, then waits until
    // its opening has passed so that clicks land. Returns null when the template could not be
    // opened or holds no popup component, and the tests assert on that.
    UI::Gear::ExpandInventoryPopup* OpenPopup() {
        Engine::SceneObject* o = hub->PushModal(UI::Gear::ExpandInventoryPopup::kTemplate);
        auto* popup = o != nullptr ? o->GetComponent<UI::Gear::ExpandInventoryPopup>() : nullptr;
        if (popup == nullptr) return nullptr;
        popup->Init("SLOT_UNIT", "");
        popup->ExpandedEvent = [this] { ++expanded; };
        popup->ExpandFinishedEvent = [this] { ++finished; };
        AdvanceUnscaled(0.5f);
        return popup;
    }
    static Engine::SceneObject& At(UI::Gear::ExpandInventoryPopup& p, const std::string& path) {
        Engine::SceneObject* o = p.gameObject()->Find(path);
        if (o == nullptr) throw std::runtime_error("no part " + path);
        return *o;
    }
    static std::string TextAt(UI::Gear::ExpandInventoryPopup& p, const std::string& path) {
        return At(p, path).GetComponent<Engine::Text>()->text;
    }
    // Reads the id of the localized text and not what is displayed, so the check does not depend
    // on a language table.
    static std::string TextIDAt(UI::Gear::ExpandInventoryPopup& p, const std::string& path) {
        return At(p, path).GetComponent<UI::LocalizedText>()->TextID;
    }
    std::int64_t Diamonds() { return rig.facade->GetVaultCrnValue(CrnType::diamond).now; }
};

// Buys the third and last step. The popup shows 80 now (70 by the steps and 10 by the VIP level)
// and 90 after the step (80 and 10). Once the step is bought, 90 is the current size, and the
// amount, cost and buy button give way to the alarm panel.
TEST_F(ExpandPopup, TheLastStepBoughtTurnsThePopupToTheFullyExpandedAlarm) {
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(TextAt(*popup, "Box/Current/CountText").find("80"), std::string::npos) << TextAt(*popup, "Box/Current/CountText") << ": 70 and the VIP level's 10";
    EXPECT_NE(TextAt(*popup, "Box/Amount/CountText").find("90"), std::string::npos);
    EXPECT_TRUE(At(*popup, "Box/Amount").activeSelf());
    auto* board = At(*popup, "Box/CostBoard").GetComponent<UI::CostBoard>();
    ASSERT_EQ(board->Panels().size(), 1u);
    EXPECT_TRUE(At(*popup, "Box/CostBoard").activeSelf());
    EXPECT_EQ(TextIDAt(*popup, "Box/DescText"), "EXPAND_INVENTORY_WANNA_EXPAND");
    EXPECT_TRUE(At(*popup, "Box/ExpandButtonPanel").activeSelf());
    EXPECT_FALSE(At(*popup, "Box/UnexpandableAlarmPanel").activeSelf());

    ASSERT_TRUE(Click(At(*popup, "Box/ExpandButtonPanel/ExpandButton")));
    ASSERT_EQ(Sent(), std::vector<std::string>{"hero/expandSlotLimit"});
    EXPECT_NE(Request(0).find(R"("slotLimitID":"SLOT_UNIT")"), std::string::npos) << Request(0);
    EXPECT_EQ(Diamonds(), 300) << "nothing is spent ahead of the reply";
    // The vault's new state, 0 diamonds after spending 300, comes with the change; newSlotExpand
    // is the total number of steps bought, 3, and not the one step added.
    Answer(R"({"wiChanges": [{"keys": ["currency", "diamond"], "deltaCrn": {"crn": {"now": 0, "added": 300, "spent": 300}, "delta": -300}}],
              "newSlotExpand": 3})");
    Tick();
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_EQ(rig.facade->GetSlotLimitEntity("SLOT_UNIT")->worldHeroSlotExpandCount().Value, 3);
    EXPECT_EQ(loading, (std::vector<std::string>{"open HeroExpandSlotLimit", "close HeroExpandSlotLimit"}));
    EXPECT_NE(TextAt(*popup, "Box/Current/CountText").find("90"), std::string::npos);
    EXPECT_FALSE(At(*popup, "Box/Amount").activeSelf());
    EXPECT_FALSE(At(*popup, "Box/CostBoard").activeSelf());
    EXPECT_TRUE(board->Panels().empty()) << "the diamond cost is unset";
    // The blank at the end belongs to the id and is compared as well.
    EXPECT_EQ(TextIDAt(*popup, "Box/DescText"), "EXPAND_INVENTORY_MAX_DESC ");
    EXPECT_FALSE(At(*popup, "Box/ExpandButtonPanel").activeSelf());
    EXPECT_TRUE(At(*popup, "Box/UnexpandableAlarmPanel").activeSelf());
    EXPECT_EQ(expanded, 1);
    // The step is done but the popup is still open. The finish event waits for the close below,
    // where it is counted once.
    EXPECT_EQ(finished, 0) << "not before the popup closes";

    ASSERT_TRUE(Click(At(*popup, "Box/UnexpandableAlarmPanel/AlarmButton")));
    EXPECT_EQ(toasts, std::vector<std::string>{"EXPAND_INVENTORY_POPUP_FULLY_EXPANDED"});
    EXPECT_EQ(Sent().size(), 1u) << "no step is left to buy";
    PressBack();
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(hub->TopModal(), nullptr);
    EXPECT_EQ(finished, 1);
}

// Three ways to end up with nothing bought: one diamond short, the shop offer declined, and a
// refusal by the server. The step count stays at 2, and neither event may be raised, not even when
// the popup is closed at the end.
TEST_F(ExpandPopup, TooFewDiamondsOrARefusalBuyNothingAndClosingAfterNoStepRaisesNoFinish) {
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    // One below the price of 300, so the popup stops the purchase by itself and no call goes out.
    rig.facade->GetVaultCrnValue(CrnType::diamond).now = 299;
    ASSERT_TRUE(Click(At(*popup, "Box/ExpandButtonPanel/ExpandButton")));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(notEnough, std::vector<std::string>{"diamond 300"});
    // The diamond shop is offered over the popup; the back key declines it.
    auto* offer = dynamic_cast<UI::MsgPopup*>(hub->TopModal());
    ASSERT_NE(offer, nullptr) << "the lack-of-diamond offer";
    PressBack();
    AdvanceUnscaled(0.5f);
    // The same popup has to be on top again: the back key closed the offer and not the popup
    // beneath it.
    ASSERT_EQ(hub->TopModal(), popup);
    EXPECT_TRUE(Sent().empty());

    rig.facade->GetVaultCrnValue(CrnType::diamond).now = 300;
    ASSERT_TRUE(Click(At(*popup, "Box/ExpandButtonPanel/ExpandButton")));
    ASSERT_EQ(Sent().size(), 1u);
    // The account holds enough as far as the client knows, so the call is sent and the refusal has
    // to come from the server. The loading mark closes on that path too.
    Answer("{}", "NOT_ENOUGH_CRN");
    Tick();
    EXPECT_EQ(rig.facade->GetSlotLimitEntity("SLOT_UNIT")->worldHeroSlotExpandCount().Value, 2);
    EXPECT_TRUE(At(*popup, "Box/ExpandButtonPanel").activeSelf());
    EXPECT_EQ(loading.back(), "close HeroExpandSlotLimit");
    EXPECT_EQ(hub->TopModal(), popup) << "the popup stays open";
    EXPECT_EQ(expanded, 0);
    PressBack();
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(hub->TopModal(), nullptr);
    EXPECT_EQ(finished, 0);
}

}  // namespace

namespace {

// The region lines of the gear detail: the region, its buff and the region's set effect, for a
// worn gear of the royal knight u-0002 in each of several sets, and for gear not worn.
TEST_F(GearScreens, TheDetailsRegionLinesFollowTheWearersRegionAndTheLowestGradeOfAFullSet) {
    Open("u-0002");
    // The two colours of the lines: white for a buff that is in force, grey for one that is merely
    // described.
    const Engine::Color grey{0.6f, 0.6f, 0.6f, 1.0f}, white{1, 1, 1, 1};
    // What the detail must show for one worn part of a set. Two questions are kept apart: whether
    // the gear's region is the wearer's (buffWhite) and whether the set effect is in force
    // (setInForce). With sword 4, shield 2 and helm 2, the sword's region buff is white, but its
    // grade is not the lowest, so its set line reads NONE.
    struct Case {
        const char* name;
        std::vector<std::string> gears;  // GA, GB, GC ("" for a free part)
        int shown;                       // the part whose detail opens
        std::string region, buff;        // the region's and the buff line's texts
        // The set line can carry its title and still be grey. That is the case for a royal sword
        // beside a foreign shield or beside a free part: the set it could form is described, but
        // it is not complete.
        bool buffWhite, setInForce;
        std::string set;                 // the start of the set effect line
    };
    const std::string royalSword = "GEAR_TNK_GA_SWORD_2", royalShield = "GEAR_TNK_GB_SHIELD_2", royalHelm = "GEAR_TNK_GC_HELM_2";
    const std::vector<Case> cases = {
        {"a full royal set of one grade", {royalSword, royalShield, royalHelm}, 1, "UNIT_REGION_ROYAL", "GEAR_REGION_BUFF_DESC", true, true, "GEAR_REGION_SET_BUFF_TITLE"},
        {"the lowest grade of a full set", {royalSword, royalShield, "GEAR_TNK_GC_HELM_4"}, 0, "UNIT_REGION_ROYAL", "GEAR_REGION_BUFF_DESC", true, true, "GEAR_REGION_SET_BUFF_TITLE"},
        {"a higher grade than another part", {"GEAR_TNK_GA_SWORD_4", royalShield, royalHelm}, 0, "UNIT_REGION_ROYAL", "GEAR_REGION_BUFF_DESC", true, false, "GEAR_REGION_SET_BUFF_NONE"},
        {"a set with a shield of another region", {royalSword, "GEAR_TNK_GB_SHIELD_3", royalHelm}, 0, "UNIT_REGION_ROYAL", "GEAR_REGION_BUFF_DESC", true, false, "GEAR_REGION_SET_BUFF_TITLE"},
        {"the shield of another region", {royalSword, "GEAR_TNK_GB_SHIELD_3", royalHelm}, 1, "UNIT_REGION_PORT", "GEAR_REGION_BUFF_DESC", false, false, "GEAR_REGION_SET_BUFF_NONE"},
        {"two parts of a set", {royalSword, royalShield, ""}, 0, "UNIT_REGION_ROYAL", "GEAR_REGION_BUFF_DESC", true, false, "GEAR_REGION_SET_BUFF_TITLE"},
        {"a gear without a region", {"", "GEAR_FLEX_GB_BOW_2", ""}, 1, "GEAR_REGION_NONE", "GEAR_REGION_BUFF_NONE", false, false, "GEAR_REGION_SET_BUFF_NONE"},
    };
    const GearPart parts[] = {GearPart::GA, GearPart::GB, GearPart::GC};
    int n = 0;
    const auto text = [](UI::Gear::UIGearDetailInfoPopup& p, const char* path) -> Engine::Text& {
        return *p.gameObject()->Find(path)->GetComponent<Engine::Text>();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The guid of the gear in the part the case wants to see, caught while the set is created.
        // The case must have a gear at index `shown`, otherwise the lookup below finds no entity.
        std::string shownGuid;
        for (int i = 0; i < 3; ++i) {
            std::optional<std::string> guid;
            if (!c.gears[i].empty()) {
                ZR::Res::Gear g;
                g.typeID = c.gears[i];
                g.guid = "rg-" + std::to_string(++n);
                g.unitGuid = "u-0002";
                rig.facade->WI().CreateWorldInstGear(g, true);
                guid = g.guid;
                if (i == c.shown) shownGuid = g.guid;
            }
            // Written for all three parts in each case, with no value for a free one, so nothing
            // of the previous case's set stays on the unit.
            World::WorldFacade::SetUnitGear(Unit("u-0002"), parts[i], guid);
        }
        auto* popup = hub->PushModal("Gear/GearDetailInfoPopup")->GetComponent<UI::Gear::UIGearDetailInfoPopup>();
        ASSERT_NE(popup, nullptr);
        // The third argument is the wearer. Region buff and set effect are judged by this unit;
        // the tests below pass -1 for it where there is none.
        popup->Initialize(UI::Gear::EGearDetailInfoType::GEAR, ContextsExtensions::GetEntityWithWorldGearGuid(rig.w(), shownGuid)->id().Value,
                          Unit("u-0002").id().Value);
        EXPECT_EQ(text(*popup, "Box/Region/NameText").text, c.region);
        EXPECT_EQ(popup->gameObject()->Find("Box/Region/IconBase")->activeSelf(), c.region != "GEAR_REGION_NONE");
        EXPECT_EQ(text(*popup, "Box/RegionBuff/Text").text, c.buff);
        EXPECT_EQ(text(*popup, "Box/RegionBuff/Text").color, c.buffWhite ? white : grey);
        const Engine::Text& set = text(*popup, "Box/SetEffect/Text");
        // Just the beginning is compared, because the title is followed by text of the set itself.
        // The expected start still tells TITLE from NONE.
        EXPECT_EQ(set.text.substr(0, c.set.size()), c.set);
        // In force is checked as "not grey", which leaves the exact highlight colour open.
        EXPECT_EQ(set.color != grey, c.setInForce);
        // Closed before the next round, so each case opens its detail over the unit screen and not
        // over the previous one.
        popup->CloseModal();
        Tick();
    }
}

// Checks the text function alone. The bonus is the upgraded value minus the base, plus the
// region's percentage of the base: for 36.3 with 10 percent that is 6.3 and 3 (10 percent of 30,
// not of 36.3), 9.3 together. A bonus of zero leaves the green part out, and a negative one
// changes the sign shown.
TEST_F(GearScreens, AStatRowShowsTheBaseValueThenTheBonusInGreenWithItsSign) {
    const auto* found = rig.f().GameData()->GetPE("PE_GEAR_SWORD");
    ASSERT_NE(found, nullptr);
    const auto& effect = *found;
    ASSERT_EQ(effect.GetEffectMajorValue(), 30.0) << "the fixture sword's attack";
    // The expected texts are built by the effect's own formatter, so the test fixes the arithmetic
    // and the colouring and not the number format. The differences are written as float
    // expressions because 36.3f - 30.0f is not exactly 6.3f.
    const std::string base = effect.GetEffectTextWithoutValue(30.0);
    struct Case {
        const char* name;
        float upgraded, regionPct;
        std::string bonus;  // the green part after the base text
    };
    const std::vector<Case> cases = {
        {"no upgrade and no region share", 30.0f, 0.0f, ""},
        {"two upgrades", 36.3f, 0.0f, "<color=#008000ff> + " + effect.GetEffectTextWithoutValue(36.3f - 30.0f) + "</color>"},
        {"the region's share alone", 30.0f, 10.0f, "<color=#008000ff> + " + effect.GetEffectTextWithoutValue(3.0f) + "</color>"},
        {"upgrades and the share", 36.3f, 10.0f, "<color=#008000ff> + " + effect.GetEffectTextWithoutValue(36.3f - 30.0f + 3.0f) + "</color>"},
        {"a value below the base", 26.0f, 0.0f, "<color=#008000ff> - " + effect.GetEffectTextWithoutValue(-4.0f) + "</color>"},
    };
    for (const Case& c : cases) EXPECT_EQ(UI::Gear::GearStatValueText(effect, c.upgraded, c.regionPct), base + c.bonus) << c.name;
}

// The same row text seen through the popup: a sword at step 2 worn by a hero of its region against
// the stack of that sword at step 0. It ties the popup to GearStatValueText, whose arithmetic the
// test above covers.
TEST_F(GearScreens, AWornSwordsRowsCarryItsUpgradesAndTheWearersRegionAndAStackNever) {
    Open("u-0002");
    const auto* data = rig.f().GameData();
    const auto* sword = data->Get<GameData::JsonObject::Gear>("GEAR_TNK_GA_SWORD_2");
    ASSERT_NE(sword, nullptr);
    const auto* effect = data->GetPE("PE_GEAR_SWORD");
    ASSERT_NE(effect, nullptr);
    const Meta::GameDataQueries* queries = rig.f().Queries();
    ZR::Res::Gear g;
    g.typeID = "GEAR_TNK_GA_SWORD_2";
    g.guid = "rg-up2";
    g.upgrade = 2;
    g.unitGuid = "u-0002";
    rig.facade->WI().CreateWorldInstGear(g, true);
    World::WorldFacade::SetUnitGear(Unit("u-0002"), GearPart::GA, std::optional<std::string>("rg-up2"));
    const auto row = [](UI::Gear::UIGearDetailInfoPopup& p) {
        return p.gameObject()->Find("Box/Stats/Row0/Value")->GetComponent<Engine::Text>()->text;
    };
    // Worn by a royal hero: the two upgrades and the region's 10 percent of the base.
    auto* worn = hub->PushModal("Gear/GearDetailInfoPopup")->GetComponent<UI::Gear::UIGearDetailInfoPopup>();
    ASSERT_NE(worn, nullptr);
    worn->Initialize(UI::Gear::EGearDetailInfoType::GEAR, ContextsExtensions::GetEntityWithWorldGearGuid(rig.w(), "rg-up2")->id().Value,
                     Unit("u-0002").id().Value);
    // The value at step 2 comes from the same game data queries the World uses, so a change of the
    // fixture's upgrade rates does not break the test.
    const float upgraded = queries->GetGearPassiveEffectStatValue(*sword, "PE_GEAR_SWORD", 2, false);
    EXPECT_EQ(row(*worn), UI::Gear::GearStatValueText(*effect, upgraded, 10.0f));
    EXPECT_NE(row(*worn).find("<color=#008000ff> + "), std::string::npos) << row(*worn);
    EXPECT_EQ(worn->gameObject()->Find("Box/Stats/Row0/Title")->GetComponent<Engine::Text>()->text, effect->GetEffectTextHead());
    EXPECT_FALSE(worn->gameObject()->Find("Box/Stats/Row1")->activeSelf()) << "the sword has one effect";
    // The stored stack of the same sword at step 0: the base alone, no region share.
    auto* stack = hub->PushModal("Gear/GearDetailInfoPopup")->GetComponent<UI::Gear::UIGearDetailInfoPopup>();
    // -1 says that nobody wears it. With no wearer and no upgrade there is no bonus, and the row
    // must equal the bare base text without a colour tag.
    stack->Initialize(UI::Gear::EGearDetailInfoType::COLD_GEAR, rig.facade->GetColdGearEntity("GEAR_TNK_GA_SWORD_2#U0")->id().Value, -1);
    EXPECT_EQ(row(*stack), effect->GetEffectTextWithoutValue(effect->GetEffectMajorValue()));
}

// The panel's icon must be right after its tab was hidden, although the gear changed in between.
// Without a redraw when it is shown again, the old step would remain.
TEST_F(GearScreens, ThePanelShownAgainDrawsAGearUpgradedWhileItWasHidden) {
    Open("u-0001");
    // Finds out which part holds g-0001 and does not take GA for granted; the assertion after the
    // loop catches the case that none does.
    GearPart worn = GearPart::GA;
    for (GearPart part : {GearPart::GA, GearPart::GB, GearPart::GC})
        if (Worn("u-0001", part) == "g-0001") worn = part;
    ASSERT_EQ(Worn("u-0001", worn), "g-0001");
    // The step drawn on the icon, or -1 when the part has no icon, so that a lost icon fails the
    // comparison and does not crash the test. It looks the icon up anew each time, since the panel
    // may have replaced it.
    auto shown = [&] {
        auto it = panel->GetGearIcons().find(worn);
        return it != panel->GetGearIcons().end() && it->second != nullptr ? it->second->Upgrade : -1;
    };
    WorldEntity* gear = ContextsExtensions::GetEntityWithWorldGearGuid(rig.w(), "g-0001");
    const std::int32_t before = gear->worldGearUpgrade().Value;
    EXPECT_EQ(shown(), before);
    // Another tab hides the panel. The assertion that it is no longer active in the hierarchy
    // makes sure the upgrade really happens while it is hidden.
    ASSERT_TRUE(Click(*detail->gameObject()->Find("Tabs/HeroTabButton/TogglePanel/Touch")));
    AdvanceUnscaled(0.3f);
    ASSERT_FALSE(panel->gameObject()->activeInHierarchy());
    gear->ReplaceWorldGearUpgrade(before + 2);
    Tick();
    ASSERT_TRUE(Click(*detail->gameObject()->Find("Tabs/GearTabButton/TogglePanel/Touch")));
    AdvanceUnscaled(0.3f);
    ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
    EXPECT_EQ(shown(), before + 2);
}

// The power shown on the unit screen depends on the worn gears, so it must be read again when one
// of them changes without any menu of this screen taking part. Two changes follow each other, an
// upgrade and an enchant, each checked against the last text.
TEST_F(GearScreens, TheUnitDetailsPowerFollowsAGearUpgradeOrEnchantMadeElsewhere) {
    Open("u-0001");
    auto power = [this] { return detail->gameObject()->Find("PowerPanel/PowerText")->GetComponent<Engine::Text>()->text; };
    // Calculated anew at each call by the unit helper and formatted like the label, so the
    // expectation moves along with the gear.
    auto expected = [this] {
        return Utilities::ZRInteger::FormattedStr(rig.helper->CalcAndGetUnitPowerV3(Unit("u-0001").id().Value, "Default"));
    };
    const std::string before = power();
    EXPECT_EQ(before, expected());
    WorldEntity* gear = ContextsExtensions::GetEntityWithWorldGearGuid(rig.w(), "g-0001");
    gear->ReplaceWorldGearUpgrade(gear->worldGearUpgrade().Value + 4);
    Tick();
    EXPECT_NE(power(), before) << "the sword's upgrade raises the wearer's power";
    EXPECT_EQ(power(), expected());
    const std::string upgraded = power();
    gear->ReplaceWorldGearMCItemID("MC_GOBLIN");
    Tick();
    EXPECT_EQ(power(), expected());
    EXPECT_NE(power(), upgraded) << "the card's power counts";
    // The note of no additional ability: no V3 passive skill and one synergy.
    const auto* record = Unit("u-0001").worldGDUnit().GDUnit;
    // The expected state of the note is derived from the unit's record, so the check holds
    // whichever way the fixture's unit is set up: the panel is active exactly when both conditions
    // are true.
    const bool none = rig.f().Queries()->GetV3PassiveSkillsByUnit(record->id).empty() && record->GetUnitStat()->synergyIDs.size() == 1;
    EXPECT_EQ(detail->gameObject()->Find("Top/AdditionalAbilityPanel/EmptyAdditionalAbilityTextPanel")->activeSelf(),
              none);
}

// The unit detail screen hears a worn gear updated in place and reads the power again; the
// handler goes with the unit it was set for.
TEST_F(GearScreens, AWornGearUpdateReadsThePowerAgain) {
    Open("u-0001");
    auto* power = detail->gameObject()->Find("PowerPanel/PowerText")->GetComponent<Engine::Text>();
    const std::string shown = power->text;
    // A marker text put into the label by hand. If the handler reads the power again, the marker
    // is overwritten with the former text; if it does nothing, the marker stays. This makes a
    // refresh visible although the power itself has not changed.
    power->text = "stale";
    // Called directly with a null entity and empty options: the handler has to refresh from the
    // panel's unit and not from its arguments.
    panel->OnWorldGearSubOption(nullptr, {});
    EXPECT_EQ(power->text, shown);
    // After the clean-up the panel has no unit, and the same call must leave the marker alone. A
    // handler still attached here would go on writing to the screen of a unit that was let go.
    panel->CleanUp();
    power->text = "stale";
    panel->OnWorldGearSubOption(nullptr, {});
    EXPECT_EQ(power->text, "stale") << "the unit was let go";
}

// Opens the gear detail in its three kinds, as worn gear, stack and valuable, and compares which
// parts are visible. The enchant board depends on the grade and not on the stack kind; the button
// row belongs to worn gear.
TEST_F(GearScreens, TheDetailsEnchantBoardButtonsAndSpecialtyIconFollowTheKindAndTheGrade) {
    Open("u-0002");
    // An epic sword worn with an enchant card, beside the rare sword of the fixture.
    ZR::Res::Gear g;
    g.typeID = "GEAR_TNK_GA_SWORD_4";
    g.guid = "epic-mc";
    g.upgrade = 10;
    g.unitGuid = "u-0002";
    g.mcItemID = "MC_GOBLIN";
    rig.facade->WI().CreateWorldInstGear(g, true);
    World::WorldFacade::SetUnitGear(Unit("u-0002"), GearPart::GA, std::optional<std::string>("epic-mc"));
    // Opens one more popup and leaves it open. The five popups of the table therefore lie on top
    // of each other in the table's order, with the last one on top, which the end of the test
    // makes use of.
    auto open = [&](UI::Gear::EGearDetailInfoType type, std::int32_t gearEid, std::int32_t unitEid, const std::string& id = "") {
        auto* p = hub->PushModal("Gear/GearDetailInfoPopup")->GetComponent<UI::Gear::UIGearDetailInfoPopup>();
        p->Initialize(type, gearEid, unitEid, id);
        return p;
    };
    // Looks at the object's own switch and not at its parents. That is why a stack can report an
    // active upgrade button in the table although the row around it is off.
    auto active = [](UI::Gear::UIGearDetailInfoPopup* p, const char* path) { return p->gameObject()->Find(path)->activeSelf(); };
    const std::int32_t epicEid = ContextsExtensions::GetEntityWithWorldGearGuid(rig.w(), "epic-mc")->id().Value;
    const std::int32_t rareEid = ContextsExtensions::GetEntityWithWorldGearGuid(rig.w(), "g-0001")->id().Value;
    using T = UI::Gear::EGearDetailInfoType;
    // The expected visibility per popup: the enchant board, the whole button row, and the two
    // buttons in it. The rare sword shows what differs by grade: its row and buttons are on, but
    // the board is off.
    struct Case {
        const char* name;
        UI::Gear::UIGearDetailInfoPopup* popup;
        bool board, buttons, enchantButton, upgradeButton;
    };
    const Case cases[] = {
        {"worn epic", open(T::GEAR, epicEid, Unit("u-0002").id().Value), true, true, true, true},
        {"worn rare: below the enchant grade", open(T::GEAR, rareEid, Unit("u-0001").id().Value), false, true, true, true},
        {"stored epic stack", open(T::COLD_GEAR, rig.facade->GetColdGearEntity("GEAR_TNK_GC_HELM_4#U2")->id().Value, -1), false, false, false, true},
        {"epic valuable", open(T::VALU_OBJ, -1, -1, "GEAR_TNK_GC_HELM_4"), true, false, false, true},
        {"rare valuable", open(T::VALU_OBJ, -1, -1, "GEAR_TNK_GA_SWORD_2"), false, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(active(c.popup, "Box/Enchant"), c.board) << c.name;
        EXPECT_EQ(active(c.popup, "Box/Buttons"), c.buttons) << c.name;
        // The enchant button is checked only where the row is shown; in a hidden row its own
        // switch says nothing about what the player sees.
        if (c.buttons) {
            EXPECT_EQ(active(c.popup, "Box/Buttons/EnchantButton"), c.enchantButton) << c.name;
        }
        EXPECT_EQ(c.popup->gameObject()->Find("Box/SpecialtyIconBase")->children().size(), 1u) << c.name << ": the tank icon";
    }
    // The epic sword's enchant: the card's icon, its name and its effect lines; the sword is at
    // its last step, so the upgrade badge is off and the upgrade button only toasts.
    UI::Gear::UIGearDetailInfoPopup* epic = cases[0].popup;
    EXPECT_FALSE(active(epic, "Box/Enchant/EmptySlot"));
    EXPECT_EQ(epic->gameObject()->Find("Box/Enchant/IconBase")->GetComponentsInChildren<UI::Icons::Icon>(true).size(), 1u)
        << epic->gameObject()->Find("Box/Enchant/IconBase")->children().size();
    const auto* card = rig.f().GameData()->Get<GameData::JsonObject::Item>("MC_GOBLIN");
    // The name ends with one line break and each effect line starts with another, so a blank line
    // separates the name from the first effect.
    std::string lines = "MC_GOBLIN\n";
    for (const auto* effect : card->ECEffects()) lines += "\n" + effect->GetEffectTextFull().value_or("");
    EXPECT_EQ(epic->gameObject()->Find("Box/Enchant/NameText")->GetComponent<Engine::Text>()->text, lines);
    EXPECT_FALSE(active(epic, "Box/Buttons/UpgradeButton/BadgeDot"));
    // The badge needs both a step left and material to use. The rare sword at step 3 has them,
    // while the epic one at step 10 has no step left.
    EXPECT_TRUE(active(cases[1].popup, "Box/Buttons/UpgradeButton/BadgeDot")) << "a step left and gear points held";
    toasts.clear();
    // The handler is called directly because four other popups lie over this one and would take
    // the click.
    epic->OnClickUpgradeButton();
    EXPECT_EQ(toasts, std::vector<std::string>{"GEAR_DETAIL_INFO_MAX_UPGRADED_GEAR"});
    EXPECT_EQ(hub->TopModal(), cases[4].popup) << "nothing opens at the cap";
}

// Neither kind has a wearer, so region and set are described but cannot be in force: the title
// texts are there, and both lines stay grey even though the gears belong to a real region.
TEST_F(GearScreens, AStoredStackAndAGearValuableNeverShowTheBuffOrTheSetInForce) {
    auto* stack = hub->PushModal("Gear/GearDetailInfoPopup")->GetComponent<UI::Gear::UIGearDetailInfoPopup>();
    ASSERT_NE(stack, nullptr);
    stack->Initialize(UI::Gear::EGearDetailInfoType::COLD_GEAR, rig.facade->GetColdGearEntity("GEAR_TNK_GB_SHIELD_2#U0")->id().Value, -1);
    auto* valuable = hub->PushModal("Gear/GearDetailInfoPopup")->GetComponent<UI::Gear::UIGearDetailInfoPopup>();
    valuable->Initialize(UI::Gear::EGearDetailInfoType::VALU_OBJ, -1, -1, "GEAR_TNK_GA_SWORD_2");
    const Engine::Color grey{0.6f, 0.6f, 0.6f, 1.0f};
    for (auto* popup : {stack, valuable}) {
        const auto& buff = *popup->gameObject()->Find("Box/RegionBuff/Text")->GetComponent<Engine::Text>();
        const auto& set = *popup->gameObject()->Find("Box/SetEffect/Text")->GetComponent<Engine::Text>();
        EXPECT_EQ(buff.text, "GEAR_REGION_BUFF_DESC");
        EXPECT_EQ(buff.color, grey);
        EXPECT_EQ(set.text.rfind("GEAR_REGION_SET_BUFF_TITLE", 0), 0u) << set.text;
        EXPECT_EQ(set.color, grey);
        EXPECT_EQ(popup->gameObject()->Find("Box/Region/NameText")->GetComponent<Engine::Text>()->text, "UNIT_REGION_ROYAL");
    }
}

}  // namespace

namespace {

// The relic detail of each stored crown relic: its lines by part, one effect line filled and the
// second emptied, the set's lines; the sell button asks for the sale of that relic kind.
TEST_F(GearScreens, TheRelicDetailShowsItsKindsLinesAndItsSellButtonAsksForTheSale) {
    // The three relics share region, set and effects and differ in name and part, so the cases
    // hold those two. The remaining expectations are read once from RLC_1001 and used for all
    // three.
    struct Case {
        const char* relic;
        const char* name;
        const char* part;
    };
    const std::vector<Case> cases = {{"RLC_1001", "RELIC_CROWN_RA", "ITEM_MUSIC_PART_FIRST"},
                                     {"RLC_1002", "RELIC_CROWN_RB", "ITEM_MUSIC_PART_MIDDLE"},
                                     {"RLC_1003", "RELIC_CROWN_RC", "ITEM_MUSIC_PART_LAST"}};
    const auto* gameData = rig.facade->GameData();
    const auto* relic = gameData->Get<GameData::JsonObject::Relic>("RLC_1001");
    const auto* set = gameData->Get<GameData::JsonObject::RelicSet>("RLS_CROWN");
    // The expectations below rest on exactly one effect for the relic and one for the set. If the
    // fixture gained a second one, this would fail here and not at the emptied lines.
    ASSERT_TRUE(relic != nullptr && set != nullptr && relic->Effects.size() == 1 && set->Effects.size() == 1);
    const std::string effect = relic->Effects[0]->GetEffectTextFull().value_or("");
    const std::string setEffect = set->Effects[0]->GetEffectTextFull().value_or("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relic);
        Engine::SceneObject* o = hub->PushModal(UI::Gear::RelicDetailInfoPopup::kTemplate);
        auto* popup = o != nullptr ? o->GetComponent<UI::Gear::RelicDetailInfoPopup>() : nullptr;
        ASSERT_NE(popup, nullptr);
        popup->Init(c.relic);
        // Made anew in each round for that round's popup, as the pointer is captured by value.
        const auto text = [o](const char* path) { return o->Find(path)->GetComponent<Engine::Text>()->text; };
        EXPECT_EQ(text("Box/NameText"), c.name);
        EXPECT_EQ(text("Box/PartText"), c.part);
        EXPECT_EQ(text("Box/Region/NameText"), "UNIT_REGION_ROYAL");
        EXPECT_EQ(o->Find("Box/Region/IconPanel")->children().size(), 1u) << "the region's icon";
        EXPECT_EQ(text("Box/Set/NameText"), "RLS_CROWN");
        EXPECT_EQ(text("Box/Effects/Effect0"), effect);
        EXPECT_EQ(text("Box/Effects/Effect1"), "") << "the relic has one effect";
        EXPECT_EQ(text("Box/SetEffects/Title"), "POPUP_INFO_MUSIC_SET_EFFECT_NAME");
        EXPECT_EQ(text("Box/SetEffects/Effect0"), setEffect);
        EXPECT_EQ(text("Box/SetEffects/Effect1"), "");
        // Skips the 12 characters of "RELIC_CROWN_", so "RELIC_CROWN_RA" leaves "RA" and the
        // expected id becomes "RELIC_BACKSTORY_CROWN_RA". The names in the table must keep that
        // prefix.
        EXPECT_EQ(text("Box/BackstoryText"), std::string("RELIC_BACKSTORY_CROWN_") + (c.name + 12));
        AdvanceUnscaled(0.5f);
        ASSERT_TRUE(Click(*o->Find("Box/SellButtonPanel/SellButton")));
        EXPECT_EQ(relicSales.back(), c.relic);
        // The sale port merely records the request here, so the detail is still open after the
        // press and has to be closed by the back key before the next case.
        PressBack();
        Tick();
        EXPECT_EQ(hub->TopModal(), nullptr) << "the back key closes the detail";
    }
    // Together with the check of back() in the loop: one request per press, none of them doubled.
    EXPECT_EQ(relicSales.size(), 3u);
}

}  // namespace

namespace {

using UI::CardSlots::SortOrderType;
using UI::CardSlots::SortType;

// Checks the ordering on bare keys. The entries are given as goblin, orc, bat, an order that none
// of the class, name or date cases expects, so an untouched list would not pass them.
TEST(MonsterCardOrder, EachSortKeyAndItsOrderWithTheNameAsTieBreak) {
    // Goblin: Rare, got last; Orc: Epic, got first; Bat: Rare, got in between.
    const std::vector<UI::Gear::MonsterCardKey> cards = {
        {"MC_GOBLIN", 40, "Goblin", 300}, {"MC_ORC", 60, "Orc", 100}, {"MC_BAT", 40, "Bat", 200}};
    struct Case {
        SortType type;
        SortOrderType order;
        std::vector<std::string> ids;
    };
    // Class in ascending order begins with the largest class number: the orc (60), then bat and
    // goblin (both 40) by name. Descending is the exact reverse, tie-break included, so the goblin
    // comes before the bat. Dates ascend from the oldest. Power is no key of a card, and the list
    // keeps the order it came in.
    const std::vector<Case> cases = {
        {SortType::Class, SortOrderType::Ascend, {"MC_ORC", "MC_BAT", "MC_GOBLIN"}},
        {SortType::Class, SortOrderType::Descend, {"MC_GOBLIN", "MC_BAT", "MC_ORC"}},
        {SortType::Name, SortOrderType::Ascend, {"MC_BAT", "MC_GOBLIN", "MC_ORC"}},
        {SortType::Name, SortOrderType::Descend, {"MC_ORC", "MC_GOBLIN", "MC_BAT"}},
        {SortType::AcquireTime, SortOrderType::Ascend, {"MC_ORC", "MC_BAT", "MC_GOBLIN"}},
        {SortType::AcquireTime, SortOrderType::Descend, {"MC_GOBLIN", "MC_BAT", "MC_ORC"}},
        {SortType::Power, SortOrderType::Descend, {"MC_GOBLIN", "MC_ORC", "MC_BAT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ZR::EnumToString(c.type) + " " + ZR::EnumToString(c.order));
        EXPECT_EQ(UI::Gear::SortMonsterCards(cards, c.type, c.order), c.ids);
    }
    // Equal dates fall back to the name.
    EXPECT_EQ(UI::Gear::SortMonsterCards({{"B", 0, "B", 5}, {"A", 0, "A", 5}}, SortType::AcquireTime, SortOrderType::Ascend),
              (std::vector<std::string>{"A", "B"}));
}

// The fixture account holds two goblin cards (150 gold each) and an orc card (400).
class MonsterCardSale : public GearScreens {
protected:
    // Set by OpenSale and null before it. Grid, Pick, Price and SellEnabled go through this
    // pointer, so OpenSale has to come first in a test that uses them.
    UI::Gear::MonsterCardSellPopup* popup = nullptr;
    // One entry per opening of the reward popup, holding the number of results it was given. {"1"}
    // thus means opened once with a single result.
    std::vector<std::string> rewards;
    void BindPorts() override {
        GearScreens::BindPorts();
        Override<UI::Gear::GearEnv>([this](UI::Gear::GearEnv& g) {
            g.openRewards = [this](const std::vector<ZR::Res::AddValuResult>& r) { rewards.push_back(std::to_string(r.size())); };
            g.logEvent = [this](const std::string& category, const std::string& item) { events.push_back(category + "/" + item); };
        });
    }
    // Hides the list of the same name in the base fixture. The logEvent bound in BindPorts above
    // writes to this one, and the tests of this fixture read this one too.
    std::vector<std::string> events;
    // Opens the sale popup directly by its template and waits until it has opened. The assertion
    // returns from this helper only, as in Open above.
    void OpenSale() {
        Engine::SceneObject* o = hub->PushModal(UI::Gear::MonsterCardSellPopup::kTemplate);
        popup = o != nullptr ? o->GetComponent<UI::Gear::MonsterCardSellPopup>() : nullptr;
        ASSERT_NE(popup, nullptr);
        popup->Init();
        AdvanceUnscaled(0.5f);
    }
    UI::Gear::MonsterCardSlotGrid& Grid() { return *popup->gameObject()->Find("Box/Scroll/Viewport/Content")->GetComponent<UI::Gear::MonsterCardSlotGrid>(); }
    // Presses the card of an item in the grid, which both picks and unpicks it. False means that
    // no cell holds the card or that the click did not reach its button. The function returns
    // straight after the click and does not go on through the cells, which the press may have
    // changed.
    bool Pick(const std::string& itemID) {
        for (const auto& [cell, slot] : Grid().GetCells())
            if (UI::MonsterCard* card = slot->GetMonsterCard(); card != nullptr && card->GetMonsterID() == itemID) {
                const bool reached = Click(*card->Button.Resolve(*card->gameObject()));
                AdvanceUnscaled(0.3f);
                return reached;
            }
        return false;
    }
    std::string Price() { return popup->gameObject()->Find("Box/PriceText")->GetComponent<Engine::Text>()->text; }
    bool SellEnabled() { return popup->gameObject()->Find("Box/SellButton")->GetComponent<Engine::Button>()->interactable; }
    std::int64_t Gold() { return rig.facade->GetVaultCurrency(CrnType::gold); }
};

// A sale is shown before the server answers: cards and gold change with the press, and the reply
// confirms them. What is kept back until then is the reward popup.
TEST_F(MonsterCardSale, WholeStacksGoInTheOrderPickedAndShowAtOnce) {
    OpenSale();
    EXPECT_EQ(Grid().AllMonsterID().size(), 2u);
    EXPECT_FALSE(SellEnabled()) << "nothing picked";
    EXPECT_EQ(Price(), "0");
    ASSERT_TRUE(Pick("MC_ORC"));
    ASSERT_TRUE(Pick("MC_GOBLIN"));
    // 400 for the orc and twice 150 for the two goblins. Picking a card always takes its whole
    // stack.
    EXPECT_EQ(Price(), "700") << "the whole goblin stack counts";
    ASSERT_TRUE(Pick("MC_GOBLIN"));
    EXPECT_EQ(Price(), "400") << "a second touch unpicks the stack";
    // Picked again, the goblin goes to the end of the selection, behind the orc. The request below
    // lists the items in that order.
    ASSERT_TRUE(Pick("MC_GOBLIN"));
    EXPECT_EQ(popup->Selected(), (std::vector<std::string>{"MC_ORC", "MC_GOBLIN"}));
    const std::int64_t gold = Gold();
    ASSERT_TRUE(Click(*popup->gameObject()->Find("Box/SellButton")));
    ASSERT_EQ(Sent(), std::vector<std::string>{"inven/sellItems"});
    // The complete body is compared, so the order of the keys counts as well. Items and counts are
    // parallel lists: one MC_ORC and two MC_GOBLIN.
    EXPECT_EQ(Request(0), R"({"itemIDs":["MC_ORC","MC_GOBLIN"],"counts":[1,2]})");
    EXPECT_EQ(Gold(), gold + 700) << "the gold shows before the reply";
    EXPECT_EQ(rig.facade->GetInvenItemCount("MC_GOBLIN"), 0);
    Tick();
    EXPECT_TRUE(Grid().AllMonsterID().empty());
    EXPECT_TRUE(popup->gameObject()->Find("Box/EmptyAlarm")->activeSelf());
    EXPECT_FALSE(SellEnabled());
    EXPECT_TRUE(rewards.empty()) << "the gold popup waits for the reply";
    // A reply without changes. The gold must stay at the sum already shown, so the predicted 700
    // is neither lost nor added a second time.
    Answer(R"({"wiChanges": []})");
    Tick();
    EXPECT_EQ(rewards, std::vector<std::string>{"1"});
    EXPECT_EQ(Gold(), gold + 700);
}

TEST_F(MonsterCardSale, AnAnsweredSaleWritesTheItemAndGoldRecordsOfItsChangesAndTheAnalyticsEvent) {
    OpenSale();
    ASSERT_TRUE(Pick("MC_GOBLIN"));
    const std::int64_t gold = Gold();
    ASSERT_TRUE(Click(*popup->gameObject()->Find("Box/SellButton")));
    // The press itself may write records, so the search below begins with the ones written after
    // this point, when the reply is handled.
    const std::size_t logsBefore = rig.logs.size();
    // The server's entries of the predicted changes come as pre-changes: only their records.
    Answer(R"({"preWICs": [
        {"keys": ["item", "MC_GOBLIN"], "deltaItem": {"item": {"itemID": "MC_GOBLIN", "now": 0, "added": 0, "spent": 2, "lastAddDate": 0,
         "newAdded": false}, "delta": -2}, "logData": {"rsn": "alchemy"}, "skipLog": false},
        {"keys": ["currency", "gold"], "deltaCrn": {"crn": {"now": )" + std::to_string(gold + 300) +
           R"(, "added": 0, "spent": 0}, "delta": 300}, "logData": {"rsn": "alchemy"}}]})");
    Tick();
    std::vector<std::string> names;
    for (std::size_t i = logsBefore; i < rig.logs.size(); ++i) names.push_back(rig.logs[i].name);
    EXPECT_NE(std::find(names.begin(), names.end(), "item"), names.end()) << "the cards' record";
    EXPECT_NE(std::find(names.begin(), names.end(), "common_gamemoney"), names.end()) << "the gold's record";
    // The analytics event is sent once for the whole sale and not per card; two cards were sold
    // here.
    EXPECT_EQ(events, std::vector<std::string>{"alchemy/alchemy_sell"});
    EXPECT_EQ(rig.facade->GetInvenItemCount("MC_GOBLIN"), 0);
    // The reply repeats the 300 as a change already made. If it were applied like an ordinary one,
    // the account would show 600 more and not 300.
    EXPECT_EQ(Gold(), gold + 300) << "the reply's gold is the gold shown at once";
}

// The undoing of the prediction: the cards are gone between press and reply, and the refusal must
// bring back the stack, the gold and the grid's entry, without opening the reward popup.
TEST_F(MonsterCardSale, ARefusedSaleGivesTheCardsAndTheGoldBack) {
    OpenSale();
    ASSERT_TRUE(Pick("MC_GOBLIN"));
    const std::int64_t gold = Gold();
    ASSERT_TRUE(Click(*popup->gameObject()->Find("Box/SellButton")));
    EXPECT_EQ(rig.facade->GetInvenItemCount("MC_GOBLIN"), 0);
    Answer("{}", "ITEM_NOT_ENOUGH");
    Tick();
    EXPECT_EQ(rig.facade->GetInvenItemCount("MC_GOBLIN"), 2);
    EXPECT_EQ(Gold(), gold);
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(Grid().AllMonsterID().size(), 2u) << "the stack is back in the grid";
}

// Opens the card detail by itself, without the sale popup. The count comes from the account, which
// holds two goblin cards, and the rows from the card's enchant effects; rows beyond the last
// effect are switched off.
TEST_F(MonsterCardSale, TheDetailShowsTheCardsCountNameAndOneRowPerEnchantEffect) {
    Engine::SceneObject* o = hub->PushModal(UI::MonsterCardDetailInfo::kTemplate);
    auto* detail = o != nullptr ? o->GetComponent<UI::MonsterCardDetailInfo>() : nullptr;
    ASSERT_NE(detail, nullptr);
    detail->Init("MC_GOBLIN");
    const auto text = [o](const char* path) { return o->Find(path)->GetComponent<Engine::Text>()->text; };
    EXPECT_EQ(text("MainPanel/CountText"), "x2");
    EXPECT_EQ(text("MainPanel/NameText"), "ITMN_MC_GOBLIN");
    EXPECT_EQ(text("MainPanel/UsableTargetText"), "MONSTER_CARD_DETAIL_INFO_USABLE_TARGET_GEAR");
    EXPECT_TRUE(o->Find("MainPanel/Abilities/Row0")->activeSelf());
    EXPECT_FALSE(o->Find("MainPanel/Abilities/Row1")->activeSelf()) << "the goblin card has one effect";
    EXPECT_EQ(o->Find("MainPanel/TypeIconPanel")->children().size(), 1u);
    PressBack();
    Tick();
    EXPECT_EQ(hub->TopModal(), nullptr);
}

}  // namespace
