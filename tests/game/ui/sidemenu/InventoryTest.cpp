// The inventory: the list order and the stepper's timing as tables, then the screen clicked
// through the event system over the fixture account: the side menu's bag opens it, the filters
// change the list, an information popup and the currency-item popup open from their icons, and
// the currency-item popup's slider, steppers and use call.
#include "game/ui/battle/BattleScreenRig.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/world/WorldFacade.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/grids/InventoryGrids.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/IconInfos.h"
#include "game/meta/AssetPackage.h"
#include "game/ui/menu/BadgeDots.h"
#include "game/ui/gear/RelicDetailInfoPopup.h"
#include "game/ui/sidemenu/Inventory.h"
#include "game/ui/sidemenu/InventoryCards.h"
#include <nlohmann/json.hpp>
#include "game/ui/sidemenu/InventoryRules.h"
#include "game/ui/sidemenu/SideMenuEnv.h"
#include "platform/engine/Controls.h"

namespace {

using namespace UI::SideMenu;

// ---- rules ----

TEST(InventoryRules, ItemsGoByCategoryThenEachCategorysKeys) {
    // The columns are id, category, grade, currency order and clears. The rows are deliberately
    // jumbled, with m_b before m_a and sd_gold_1 before sd_gold_9, so the expected lists cannot
    // come from leaving the input as it is.
    const std::vector<InventoryItem> items = {
        {"m_b", "material", 0, 0, 0},     {"e_low", "enchant", 30, 0, 0},   {"sd_crystal", "stagedrop", 0, 5, 9},
        {"sd_gold_1", "stagedrop", 0, 0, 1}, {"sd_gold_9", "stagedrop", 0, 0, 9}, {"m_a", "material", 0, 0, 0},
        {"gp_epic", "gachapiece", 70, 0, 0}, {"gp_rare", "gachapiece", 40, 0, 0}, {"e_b", "enchant", 60, 0, 0},
        {"e_a", "enchant", 60, 0, 0},       {"all_2", "stagedropall", 0, 0, 2}, {"all_5", "stagedropall", 0, 0, 5},
        {"hidden", "hidden", 0, 0, 0},      {"pt", "gearpoint", 10, 0, 0},     {"box", "valubox", 0, 0, 0}};
    // The order comes back as two blocks. The first holds stagedropall, stagedrop, valubox,
    // gachapiece and material, in that order; the second holds enchant, then gearpoint. More
    // clears go first within one currency, yet sd_crystal with 9 clears still follows sd_gold_1
    // with 1, because currency is compared before clears. Gacha pieces run from the higher grade
    // down, and materials by ascending id, the reverse of the enchants' tie-break.
    const InventoryBlocks b = InventoryItemOrder(items);
    // Stage drops by currency first (gold 0 before crystal 5), only then by clears; hidden left out.
    EXPECT_EQ(b.first, (std::vector<std::string>{"all_5", "all_2", "sd_gold_9", "sd_gold_1", "sd_crystal", "box", "gp_epic", "gp_rare", "m_a",
                                                 "m_b"}));
    // Enchants by grade, then by id descending.
    EXPECT_EQ(b.second, (std::vector<std::string>{"e_b", "e_a", "e_low", "pt"}));
    // The lookup answers 100 for every type other than crystal and essence, so any further type
    // that was considered for the list would show up in the result.
    const auto listed = InventoryCurrencies([](const std::string& t) -> std::int64_t { return t == "crystal" ? 1 : t == "essence" ? 0 : 100; });
    EXPECT_EQ(listed, (std::vector<std::string>{"crystal"})) << "gold and diamonds are never listed; essence at 0 is not";
}

// The input order matters in both tables, because rows with equal keys must come out in the order
// they went in.
TEST(InventoryRules, StoredRelicsAndGearGoByTheirKeysInTurnAndTiesKeepTheirOrder) {
    // eid, grade, region, wise man, part.
    const std::vector<StoredRelic> relics = {{1, 40, 2, 0, 0}, {2, 70, 3, 1, 1}, {3, 40, 1, 2, 2},
                                             {4, 40, 1, 0, 2}, {5, 40, 1, 0, 1}, {6, 40, 1, 0, 1}};
    // Grade descends and the other keys ascend. Relic 2 leads with grade 70; relic 1 is last
    // because region 2 follows region 1. Within region 1, wise man 0 puts 4, 5 and 6 before 3, and
    // part 1 puts 5 and 6 before 4. Relics 5 and 6 match on every key, so they stay in input
    // order.
    EXPECT_EQ(StoredRelicOrder(relics), (std::vector<std::int32_t>{2, 5, 6, 4, 3, 1}));
    // eid, grade, region, specialty, part, upgrade, enchanted.
    const std::vector<StoredGear> gears = {
        {1, 40, 1, 0, 0, 3, false}, {2, 40, 1, 0, 0, 3, true},  {3, 40, 1, 0, 0, 5, false}, {4, 40, 1, 0, 1, 9, true},
        {5, 40, 1, 1, 0, 9, true},  {6, 40, 0, 2, 2, 0, false}, {7, 70, 9, 9, 9, 0, false}, {8, 40, 1, 0, 0, 3, false}};
    // Gear 7 wins on grade and 6 on region. Then specialty and part ascend, upgrade descends, and
    // enchanted goes before plain. Gear 3 with upgrade 5 therefore beats the enchanted 2 with
    // upgrade 3, and 1 and 8 tie. Gears 4 and 5 have upgrade 9 but come last, since part and
    // specialty are compared before upgrade.
    EXPECT_EQ(StoredGearOrder(gears), (std::vector<std::int32_t>{7, 6, 3, 2, 1, 8, 4, 5}));
}

TEST(InventoryRules, ATapStepsOnReleaseAndAHoldRepeatsAfterTheDelay) {
    const float frame = 1.0f / 60.0f;
    // Presses, ticks frame by frame for the given time, then releases and ticks once more. The
    // pair holds the steps made during the hold and the steps made by the tick after the release.
    // That extra tick is needed because Up returns nothing itself: the step of a tap is collected
    // by the next Tick.
    auto run = [&](float held) {
        RepeatTimer t;
        t.Down();
        int steps = 0;
        for (float s = 0; s < held; s += frame) steps += t.Tick(frame);
        const int beforeUp = steps;
        t.Up();
        steps += t.Tick(frame);
        return std::pair{beforeUp, steps - beforeUp};
    };
    EXPECT_EQ(run(0.3f), (std::pair{0, 1})) << "a tap: one step, on release";
    // Just short of the one-second delay still counts as a tap, so no repeat has started and the
    // single step comes on release.
    EXPECT_EQ(run(0.99f), (std::pair{0, 1}));
    // Two seconds leave one second after the delay, and 1 / 0.16 is 6.25, so six steps fit. The
    // range of 5 to 6 leaves room for frame rounding.
    const auto held = run(2.0f);
    EXPECT_GE(held.first, 5) << "about one step each 0.16 s after the first second";
    EXPECT_LE(held.first, 6);
    EXPECT_EQ(held.second, 0) << "no step on the release of a hold";
    RepeatTimer off;
    off.SetInteractable(false);
    off.Down();
    off.Up();
    EXPECT_EQ(off.Tick(frame), 0) << "a disabled stepper ignores presses";
    // Once enabled again, a full press and release gives exactly one step, so nothing of the
    // ignored press is carried over.
    off.SetInteractable(true);
    off.Down();
    off.Up();
    EXPECT_EQ(off.Tick(frame), 1);
    // The arguments are the least amount, a rate, a time and a count. The rate times the time is
    // 12.5 * 60 = 750, and the least amount of 1000 replaces it.
    EXPECT_EQ(StageDropExpected(1000, 12.5, 60, 1), 1000) << "750 is below the least amount";
    // The least amount applies to each use before the count multiplies it: 3 * 1000 = 3000, where
    // three times the raw 750 would give only 2250.
    EXPECT_EQ(StageDropExpected(1000, 12.5, 60, 3), 3000);
    // Here 750 is above the least amount of 10, so the raw figure is used: 2 * 750 = 1500.
    EXPECT_EQ(StageDropExpected(10, 12.5, 60, 2), 1500);
}

// ---- the screen ----

class InventoryScreen : public BattleScreenTest::ScreenFixture {
protected:
    // The base ports are bound first, and then the side menu's toast and reward outputs are
    // redirected into this fixture's lists, so a test can read what the screen asked for.
    void BindPorts() override {
        ScreenFixture::BindPorts();
        Override<SideMenuEnv>([&](SideMenuEnv& env) {
            env.toast = [this](const std::string& id) { toasts.push_back(id); };
            env.openRewards = [this](const std::vector<ZR::Res::AddValuResult>& r) { rewards.push_back(r.size()); };
            env.clock = &clock;
        });
    }
    // Opens the inventory as a player does, by clicking the bag in the side menu. It returns null
    // when the bag is absent, the click fails or no menu is on top, so callers assert the result
    // before using it. The check inside is an EXPECT because a gtest ASSERT cannot be used in a
    // function that returns a value.
    UIInventroy* Open() {
        Frame();
        Engine::SceneObject* side = UI::FindDeep(*hub->gameObject(), "SideMenu");
        Engine::SceneObject* bag = side != nullptr ? side->Find("NormalPanel/SideMenu/Slot/Inventory") : nullptr;
        EXPECT_NE(bag, nullptr);
        if (bag == nullptr || !Click(*bag)) return nullptr;
        Frame();
        return hub->TopMenu() != nullptr ? hub->TopMenu()->gameObject()->GetComponent<UIInventroy>() : nullptr;
    }
    // Gives one label per shown entry, in list order, so a position in the result is also the
    // entry's index in the grid. Items give their id and currencies "CRN " plus their type; other
    // entries, such as relics and gear, give only their class name and so cannot be told apart by
    // label.
    std::vector<std::string> Kinds(const UIInventroy& inv) {
        std::vector<std::string> out;
        for (const auto& i : inv.Shown()) {
            if (auto* item = dynamic_cast<const UI::IconInfos::InvenIconInfo*>(i.get())) out.push_back(item->_itemID);
            else if (auto* crn = dynamic_cast<const UI::IconInfos::CurrencyIconInfo*>(i.get()))
                out.push_back("CRN " + crn->_type);
            else out.push_back(i->ClassName());
        }
        return out;
    }
    // A tap on the bag's icon of an entry, scrolling its grid to it first.
    bool ClickIcon(UIInventroy& inv, int index) {
        auto* grid = inv.gameObject()->GetComponentInChildren<UI::IconGrids::InvenIconGrid>(true);
        EXPECT_NE(grid, nullptr);
        return grid != nullptr && ClickGridIcon(*grid, index);
    }
    // Returns the index of the first entry with that label. An absent label gives the number of
    // entries, one past the last index, rather than -1; tests for a missing item compare against
    // the list size.
    int IndexOf(const UIInventroy& inv, const std::string& id) {
        const auto k = Kinds(inv);
        return static_cast<int>(std::find(k.begin(), k.end(), id) - k.begin());
    }
    std::vector<std::string> toasts;
    // Only the number of results in each rewards call is kept, one element per call.
    std::vector<std::size_t> rewards;
};

// The offered card-slot grid over a slot template read through the registry: each valuable gets
// a slot with its inventory card first, a press gives the valuable back, a gacha piece's badge
// follows the held count against its use count, the content grows by rows after the first, and
// a second set-up destroys what the first made.
TEST_F(InventoryScreen, TheCardSlotGridMakesASlotPerValuableAndMarksAUsableGachaPiece) {
    using ZR::Types::Valu::ValuObj;
    Frame();
    // The slot component finds its button and badge through the child names given in its fields,
    // so the names in the JSON must match. Each slot is instantiated from this template, which has
    // to outlive the calls to Add below.
    const auto slotTemplate =
        Meta::SceneObjectFromJson(nlohmann::json::parse(R"({"name": "InventoryCardSlot", "components": [
        {"type": "RectTransform", "sizeDelta": [90, 90]},
        {"type": "UI.Inventory.InventoryCardSlot", "Button": "Button", "BadgeDot": "Badge"}],
        "children": [{"name": "Button", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
                     {"name": "Badge", "components": [{"type": "RectTransform"}, {"type": "UI.Badge.BadgeDot"}]}]})"));
    // The previous instantiate function is captured before the override replaces it. Only the slot
    // template's path is answered here; every other path goes on to the earlier function, or gives
    // null if there was none.
    Override<SideMenuEnv>([&, base = SideMenuEnv::Of(&ui->Services()).instantiate](SideMenuEnv& env) {
        env.instantiate = [&, base](const std::string& subPath, Engine::SceneObject& parent) -> Engine::SceneObject* {
            if (subPath == InventoryCardSlotGrid::kSlotTemplate)
                return &Engine::Instantiate(*slotTemplate, parent, false);
            return base ? base(subPath, parent) : nullptr;
        };
    });
    // One fixed column makes each card its own row, which the height check below relies on. The
    // starting height of 80 and y of -20 are the values the later checks measure from.
    Engine::SceneObject& holder =
        hub->gameObject()->AddChild(Meta::SceneObjectFromJson(nlohmann::json::parse(R"({"name": "Cards",
        "components": [{"type": "RectTransform", "sizeDelta": [300, 80], "anchoredPosition": [0, -20]},
                       {"type": "GridLayoutGroup", "constraint": "FixedColumnCount", "constraintCount": 1},
                       {"type": "UI.Inventory.InventoryCardSlotGrid", "m_fValuCardSlotScale": 0.5}]})")));
    auto* grid = holder.GetComponent<InventoryCardSlotGrid>();
    ASSERT_NE(grid, nullptr);
    std::vector<std::string> pressed;
    grid->Initialize([&](const ValuObj& v) { pressed.push_back(v.ITM ? v.ITM->itemID : v.category); });
    // The held count is set before the cards are added, so the badge starts just under the piece's
    // use count of 10.
    rig.f().GetItemEntity("GP_HERO")->ReplaceWorldInvenItemCount(9);
    // The same id three times still makes three slots: the grid does not merge duplicates.
    for (const char* id : {"GP_HERO", "GP_HERO", "GP_HERO"}) grid->Add(*ValuObj::CreateValuITM(id, 1));
    ASSERT_EQ(grid->CardCount(), 3u);
    ASSERT_EQ(holder.childCount(), 3u);
    Engine::SceneObject& slotObject = *holder.children()[0];
    auto* slot = slotObject.GetComponent<InventoryCardSlot>();
    ASSERT_NE(slot, nullptr);
    // The scale comes from m_fValuCardSlotScale on the grid and replaces the template's own.
    EXPECT_EQ(slotObject.GetComponent<Engine::RectTransform>()->localScale, (Engine::Vector2{0.5f, 0.5f}));
    EXPECT_NE(slotObject.children()[0]->GetComponent<UI::ValuCard>(), nullptr) << "the card goes first";
    auto* badge = slotObject.Find("Badge")->GetComponent<UI::Badge::BadgeDot>();
    EXPECT_EQ(badge->ShownCount(), 0) << "9 held, 10 to use";
    // Only the entity's count changes here. The badge follows on the next frame without any call
    // to the grid or the slot.
    rig.f().GetItemEntity("GP_HERO")->ReplaceWorldInvenItemCount(10);
    rig.Frame();
    EXPECT_EQ(badge->ShownCount(), 1);
    // The handler is invoked directly, without going through the event system. One press reports
    // one valuable, although three slots hold the same id.
    slotObject.Find("Button")->GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_EQ(pressed, std::vector<std::string>{"GP_HERO"});
    // The height starts at 80, and the two rows beyond the first add another 80, giving 160.
    grid->UpdateContentSize();
    EXPECT_FLOAT_EQ(holder.GetComponent<Engine::RectTransform>()->height(), 160.0f)
        << "three rows: two beyond the first";
    // The content is moved away first, so the check shows that UpdateContentPosition brings back
    // the y of -20 the holder was built with.
    holder.GetComponent<Engine::RectTransform>()->anchoredPosition.y = -300;
    grid->UpdateContentPosition();
    EXPECT_FLOAT_EQ(holder.GetComponent<Engine::RectTransform>()->anchoredPosition.y, -20.0f);
    // The slots leave the holder within this call; the counts are read without a frame in between.
    grid->Initialize({});
    EXPECT_EQ(grid->CardCount(), 0u);
    EXPECT_EQ(holder.childCount(), 0u);
}

TEST_F(InventoryScreen, TheBagListsCurrenciesAndItemsInOrderAndTheFiltersChangeIt) {
    UIInventroy* inv = Open();
    ASSERT_NE(inv, nullptr);
    const auto all = Kinds(*inv);
    // Guards the direct indexing of the first entries below.
    ASSERT_GE(all.size(), 4u);
    // Crystal and essence (held), the stage drop before the value box before the materials.
    EXPECT_EQ(all[0], "CRN crystal");
    EXPECT_EQ(all[1], "CRN essence");
    EXPECT_LT(IndexOf(*inv, "sd_gold_2h"), IndexOf(*inv, "vb_gold_small"));
    EXPECT_LT(IndexOf(*inv, "vb_gold_small"), IndexOf(*inv, "HOLY_BRANCH"));
    EXPECT_EQ(IndexOf(*inv, "pass_1"), static_cast<int>(all.size())) << "a pass item is not listed";
    EXPECT_EQ(IndexOf(*inv, "dungeoncoin"), static_cast<int>(all.size())) << "none held";
    EXPECT_FALSE(inv->gameObject()->Find("EmptyText")->activeSelf());
    // Only the filter shown wears the selected look.
    auto marked = [inv] {
        std::vector<std::string> on;
        for (const char* b : {"AllButton", "ItemButton", "GearButton"}) {
            Engine::SceneObject* mark = inv->gameObject()->Find(std::string("Filters/") + b + "/ButtonPanel/Highlight");
            EXPECT_NE(mark, nullptr) << b;
            if (mark != nullptr && mark->activeSelf()) on.push_back(b);
        }
        return on;
    };
    EXPECT_EQ(marked(), std::vector<std::string>{"AllButton"});
    ASSERT_TRUE(Press(*inv->gameObject()->Find("Filters/GearButton")));
    EXPECT_EQ(inv->Filter(), EInventoryFilter::GEAR);
    EXPECT_EQ(marked(), std::vector<std::string>{"GearButton"});
    // Gear has neither an item id nor a currency type, so Kinds falls back to its class name.
    for (const auto& k : Kinds(*inv)) EXPECT_EQ(k, "ArmoryIconInfo");
    ASSERT_TRUE(Press(*inv->gameObject()->Find("Filters/ItemButton")));
    EXPECT_EQ(marked(), std::vector<std::string>{"ItemButton"});
    for (const auto& k : Kinds(*inv)) EXPECT_NE(k, "ArmoryIconInfo");
    PressBack();
    Frame();
    EXPECT_EQ(hub->TopMenu(), nullptr);
}

TEST_F(InventoryScreen, AValueBoxIsUsedWithTheSliderAndTheSteppers) {
    UIInventroy* inv = Open();
    ASSERT_NE(inv, nullptr);
    ASSERT_TRUE(ClickIcon(*inv, IndexOf(*inv, "vb_gold_small")));
    // Its new mark is cleared first.
    EXPECT_EQ(Sent().back(), "inven/unsetNewAdded");
    // The server's reply comes first and then half a second of unscaled time, before the popup is
    // looked for on top of the modal stack.
    Answer();
    AdvanceUnscaled(0.5f);
    auto* popup = hub->TopModal() != nullptr ? hub->TopModal()->gameObject()->GetComponent<UIInventoryCurruncyItemPopup>() : nullptr;
    ASSERT_NE(popup, nullptr);
    Engine::SceneObject& go = *popup->gameObject();
    // The popup starts at its maximum, all three boxes, rather than at one. Each box is expected
    // to give 1000, so the amount shown follows the slider: 3000 at three and 2000 at two.
    EXPECT_EQ(popup->Maximum(), 3);
    EXPECT_EQ(popup->Value(), 3);
    EXPECT_EQ(go.Find("CountText")->GetComponent<Engine::Text>()->text, "3/3");
    EXPECT_EQ(popup->Expected(), (std::vector<std::int64_t>{3000}));
    // One expected amount fills one entry, and the next entry is hidden.
    EXPECT_TRUE(go.Find("StageDrops/Entry0")->activeSelf());
    EXPECT_FALSE(go.Find("StageDrops/Entry1")->activeSelf());
    // Plus at the maximum changes nothing; a tap on minus steps once on its release.
    ASSERT_TRUE(Click(*go.Find("PlusButton/ButtonPanel/Touch")));
    AdvanceUnscaled(0.1f);
    EXPECT_EQ(popup->Value(), 3);
    ASSERT_TRUE(Click(*go.Find("MinusButton/ButtonPanel/Touch")));
    AdvanceUnscaled(0.1f);
    EXPECT_EQ(popup->Value(), 2);
    EXPECT_EQ(popup->Expected(), (std::vector<std::int64_t>{2000}));
    // These presses take effect without any time being advanced, unlike the taps on Touch above:
    // the value goes from 2 to 1 to 0.
    EXPECT_TRUE(Press(*popup->gameObject()->Find("MinusButton")));
    EXPECT_TRUE(Press(*popup->gameObject()->Find("MinusButton")));
    EXPECT_EQ(popup->Value(), 0);
    EXPECT_TRUE(Press(*popup->gameObject()->Find("MinusButton")));
    EXPECT_EQ(popup->Value(), 0) << "minus at the minimum changes nothing";
    // At 0 nothing is sent.
    const std::size_t before = Sent().size();
    EXPECT_TRUE(Press(*popup->gameObject()->Find("ConfirmButton")));
    EXPECT_EQ(toasts, (std::vector<std::string>{"TOASTMSG_NOT_SET_AMOUNT_USE_ITEM"}));
    EXPECT_EQ(Sent().size(), before);
    EXPECT_TRUE(Press(*popup->gameObject()->Find("PlusButton")));
    EXPECT_TRUE(Press(*popup->gameObject()->Find("ConfirmButton")));
    ASSERT_EQ(Sent().back(), "inven/useValuBox");
    // The value was raised from 0 to 1 just before, and the request carries the slider's value,
    // not the three boxes held.
    EXPECT_EQ(SentCall(sent.size() - 1).request.at("count"), 1);
    EXPECT_TRUE(hub->IsLoadingWindowOpened(UIInventoryCurruncyItemPopup::kLoadingID));
    // A refusal leaves the popup open; an OK reply closes it and shows the rewards.
    Answer("{\"addValuResults\":[]}", "NOT_ENOUGH_ITEM");
    rig.Frame();
    EXPECT_FALSE(hub->IsLoadingWindowOpened(UIInventoryCurruncyItemPopup::kLoadingID));
    EXPECT_NE(hub->TopModal(), nullptr);
    // The popup pointer is still usable because the refusal left the popup open. Confirming again
    // sends a second call for the next reply to answer.
    EXPECT_TRUE(Press(*popup->gameObject()->Find("ConfirmButton")));
    Answer("{\"addValuResults\":[{}]}");
    rig.Frame();
    Frame();
    // A single element shows that the refused call opened no rewards, since that would have left
    // an entry of its own. The value 1 is the one result in the accepted reply.
    EXPECT_EQ(rewards, (std::vector<std::size_t>{1}));
    EXPECT_EQ(hub->TopModal(), nullptr);
}

TEST_F(InventoryScreen, AMaterialAndACurrencyOpenTheInformationPopup) {
    UIInventroy* inv = Open();
    ASSERT_NE(inv, nullptr);
    ASSERT_TRUE(ClickIcon(*inv, IndexOf(*inv, "CRN crystal")));
    AdvanceUnscaled(0.5f);
    auto* info = hub->TopModal() != nullptr ? hub->TopModal()->gameObject()->GetComponent<UIInventoryItemInfoPopup>() : nullptr;
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->gameObject()->Find("HasCountText")->GetComponent<Engine::Text>()->text, "75");
    EXPECT_FALSE(info->gameObject()->Find("SubNameBg")->activeSelf()) << "a currency has no grade line";
    // Confirm only closes this popup, and the modal is gone without any time being advanced.
    ASSERT_TRUE(Press(*info->gameObject()->Find("ConfirmButton")));
    EXPECT_EQ(hub->TopModal(), nullptr);
    // This entry is an item, not a currency, yet it opens the same popup class. Its count is shown
    // with a thousands separator.
    ASSERT_TRUE(ClickIcon(*inv, IndexOf(*inv, "herocoin")));
    AdvanceUnscaled(0.5f);
    auto* coin = hub->TopModal() != nullptr ? hub->TopModal()->gameObject()->GetComponent<UIInventoryItemInfoPopup>() : nullptr;
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->gameObject()->Find("HasCountText")->GetComponent<Engine::Text>()->text, "1,200");
}

// A stored relic's detail closes every earlier modal first; a stored gear's stacks on top.
TEST_F(InventoryScreen, ARelicsDetailClosesTheModalsBeforeItAndAGearsStacks) {
    UIInventroy* inv = Open();
    ASSERT_NE(inv, nullptr);
    // These point into the inventory's own list of shown entries and own nothing, so they are good
    // only while that list keeps those entries.
    const UI::IconInfos::IconInfo* relic = nullptr;
    const UI::IconInfos::IconInfo* gear = nullptr;
    for (const auto& i : inv->Shown()) {
        if (relic == nullptr && dynamic_cast<const UI::IconInfos::DepotIconInfo*>(i.get()) != nullptr) relic = i.get();
        if (gear == nullptr && dynamic_cast<const UI::IconInfos::ArmoryIconInfo*>(i.get()) != nullptr) gear = i.get();
    }
    ASSERT_NE(relic, nullptr) << "the fixture stores relics";
    // Puts an unrelated modal on the stack first, so there is something for the relic's detail to
    // close.
    ASSERT_NE(hub->PushModal(UIInventoryItemInfoPopup::kTemplate), nullptr);
    UIInventroy::OpenPopup(inv->gameObject(), EInventoryPopupType::RELIC_POPUP, *relic);
    Frame();
    // A size of 1 with the relic's detail on top means the earlier modal was removed, not just
    // covered.
    ASSERT_EQ(hub->ModalStack().size(), 1u);
    EXPECT_NE(hub->TopModal()->gameObject()->GetComponent<UI::Gear::RelicDetailInfoPopup>(), nullptr);
    if (gear != nullptr) {
        UIInventroy::OpenPopup(inv->gameObject(), EInventoryPopupType::GEAR_POPUP, *gear);
        Frame();
        EXPECT_EQ(hub->ModalStack().size(), 2u);
    }
}

TEST_F(InventoryScreen, PressingAStoredRelicOrGearClearsItsNewMark) {
    UIInventroy* inv = Open();
    ASSERT_NE(inv, nullptr);
    // -1 stands for not found, and the loop keeps the first index of each kind.
    std::int32_t relicAt = -1, gearAt = -1;
    for (std::size_t i = 0; i < inv->Shown().size(); ++i) {
        if (relicAt < 0 && dynamic_cast<const UI::IconInfos::DepotIconInfo*>(inv->Shown()[i].get()))
            relicAt = static_cast<std::int32_t>(i);
        if (gearAt < 0 && dynamic_cast<const UI::IconInfos::ArmoryIconInfo*>(inv->Shown()[i].get()))
            gearAt = static_cast<std::int32_t>(i);
    }
    ASSERT_GE(relicAt, 0) << "the fixture stores relics";
    ASSERT_GE(gearAt, 0) << "the fixture stores gear";
    // Looks the entry up again by index on each call. The index must belong to a relic or a piece
    // of gear: if the entry is not a relic, it is read as gear without a further check.
    const auto entityOf = [&](std::int32_t at) -> WorldEntity* {
        const auto* info = inv->Shown()[static_cast<std::size_t>(at)].get();
        const auto* relic = dynamic_cast<const UI::IconInfos::DepotIconInfo*>(info);
        const auto* gear = dynamic_cast<const UI::IconInfos::ArmoryIconInfo*>(info);
        return ContextsExtensions::GetEntityWithId(rig.w(), relic != nullptr ? relic->_entityID : gear->_entityID);
    };
    for (const std::int32_t at : {relicAt, gearAt}) {
        WorldEntity* e = entityOf(at);
        ASSERT_NE(e, nullptr);
        // The mark is set by hand first, so finding it cleared afterwards must come from the
        // press.
        e->ReplaceWorldConfNewAdded(true);
        inv->OnClickIcon(at);
        Frame();
        EXPECT_FALSE(World::WorldFacade::IsWorldConfNewAdded(*e)) << at;
        // Closes what the relic's press opened, so the gear's press starts with no modals.
        hub->ForceCloseAllModals();
        Frame();
    }
}

TEST_F(InventoryScreen, ATapOnTheStripsDiamondsOpensTheInformationPopupFilled) {
    // Diamonds are never listed in the bag, so the currency strip is the way to their popup here.
    // The seven-digit amount makes the count text need two separators.
    rig.f().SetCrnBase(CrnType::diamond, 1234567, 0, 0);
    texts.Add("CRN_NAME_diamond", "Diamonds");
    Frame();
    Engine::SceneObject* strip = UI::FindDeep(*hub->gameObject(), "ValuBoard");
    ASSERT_NE(strip, nullptr);
    Engine::SceneObject* diamonds = strip->Find("Row/Diamond");
    ASSERT_NE(diamonds, nullptr);
    ASSERT_TRUE(Click(*diamonds));
    AdvanceUnscaled(0.5f);
    auto* info = hub->TopModal() != nullptr ? hub->TopModal()->gameObject()->GetComponent<UIInventoryItemInfoPopup>() : nullptr;
    ASSERT_NE(info, nullptr);
    // The currency part is optional and is checked before it is read on the next line.
    ASSERT_TRUE(info->Valu().CRN);
    EXPECT_EQ(info->Valu().CRN->type, "diamond");
    auto text = [&](const char* path) { return info->gameObject()->Find(path)->GetComponent<Engine::Text>()->text; };
    EXPECT_EQ(text("ItemNameText"), "Diamonds");
    EXPECT_EQ(text("InfoText"), rig.f().Text("CRN_DESC_diamond"));
    // The comparison above would also hold if both texts were empty, so the description is checked
    // to have content.
    EXPECT_FALSE(text("InfoText").empty());
    EXPECT_EQ(text("HasCountText"), "1,234,567");
    EXPECT_NE(info->gameObject()->Find("CardSlot")->GetComponentInChildren<UI::Icons::Icon>(true), nullptr) << "the valuable's icon";
}

// A bag whose last row is short starts that row under the first column, as a list reads, rather
// than centring it under the full rows.
TEST_F(InventoryScreen, TheBagsShortLastRowStartsUnderTheFirstColumn) {
    UIInventroy* inv = Open();
    ASSERT_NE(inv, nullptr);
    auto* grid = inv->gameObject()->GetComponentInChildren<UI::IconGrids::InvenIconGrid>(true);
    ASSERT_NE(grid, nullptr);
    const int count = static_cast<int>(Kinds(*inv).size());
    const int columns = grid->GetIconSlotCount().first;
    ASSERT_GT(columns, 0);
    // With a full last row there would be nothing to tell left alignment from centring, so the
    // fixture's item count must not divide evenly by the columns.
    ASSERT_NE(count % columns, 0) << "the bag's last row is short";
    Engine::SceneObject* first = grid->GetIconObject(0);
    // Rounds the count down to a whole number of rows, which gives the index of the last row's
    // first icon. With 14 entries in 4 columns, 14 % 4 is 2 and the index is 12.
    Engine::SceneObject* lastRow = grid->GetIconObject(count - count % columns);
    ASSERT_TRUE(first != nullptr && lastRow != nullptr);
    EXPECT_NEAR(CentreOf(*lastRow).x, CentreOf(*first).x, 0.5f);
}

TEST_F(InventoryScreen, ABagTallerThanItsViewScrollsToItsLastIcon) {
    UIInventroy* inv = Open();
    ASSERT_NE(inv, nullptr);
    // The view cut to one row: the last entries lie below it until the player drags the list up.
    Engine::SceneObject* view = inv->gameObject()->Find("GridView");
    ASSERT_NE(view, nullptr);
    auto* rect = view->GetComponent<Engine::RectTransform>();
    // With both anchors at one point, sizeDelta is the view's actual size instead of an offset
    // from its parent's, so the next line really makes it 110 high.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = {1200, 110};
    Frame();
    const int last = static_cast<int>(Kinds(*inv).size()) - 1;
    ASSERT_GT(last, 12);
    auto* grid = inv->gameObject()->GetComponentInChildren<UI::IconGrids::InvenIconGrid>(true);
    ASSERT_NE(grid, nullptr);
    // The grid may have no object for an entry outside the view. A null, an inactive object and
    // one that a hit at its centre does not reach all count as out of view.
    Engine::SceneObject* before = grid->GetIconObject(last);
    EXPECT_FALSE(before != nullptr && before->activeInHierarchy() && HitsAt(CentreOf(*before), *before)) << "out of view at first";
    // ClickIcon scrolls the grid to the entry before tapping, so this succeeds only if the
    // scrolling reaches the very last icon.
    ASSERT_TRUE(ClickIcon(*inv, last));
}

}  // namespace
