// The console's grant windows on the hub, their calls answered by the local game server: each
// kind of valuable granted changes the account and the window shows it; the set fields'
// refusals and clamps; the lists each window builds from the game data, in their order.
#include "game/debug/contenttest/ConsoleWindowFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/debug/DebugTemplateTypes.h"
#include "game/debug/TestTools.h"
#include "game/debug/contenttest/ContTestValuable.h"
#include "game/debug/contenttest/LocalServerBridge.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/icons/Icon.h"
#include "platform/engine/Controls.h"

namespace ContTestValuableTest {
namespace {

using namespace Debug::ContTest;

// Most tests here go round one cycle: open a window, tap a button, read the call the server
// recorded, then let Answer() have the local server reply before the account and the texts are
// checked. A grant leaves a popup over the window, so it has to be closed before the next tap on
// the window beneath.
class ContTestValu : public ContTestSupport::ConsoleWindowFixture {
protected:
    // The relic sets' lists, as the client's data set-up links them.
    void AfterTools() override { GameData::JsonObject::LinkRelicsToSets(*rig.f().GameData()); }


    // Reads the newest recorded call, so at least one must have been sent. A tap that sends
    // nothing leaves the previous call in place, which is why tests of refusals compare
    // calls.size() instead.
    const ZR::Proto::Json& LastRequest() { return rig.server.calls.back().request; }
    // A child without a "Text" object gives an empty label instead of being skipped, so label i
    // belongs to child i. The item test relies on this when it compares Labels(cats)[c.cat] with
    // what cats.child(c.cat) opened.
    static std::vector<std::string> Labels(Engine::SceneObject& container) {
        std::vector<std::string> labels;
        for (const auto& c : container.children()) {
            Engine::SceneObject* t = c->Find("Text");
            labels.push_back(t != nullptr ? t->GetComponent<Engine::Text>()->text : "");
        }
        return labels;
    }
    // Closes the popup a grant opened over the window.
    void ClosePopup() {
        // Closes whatever modal is on top, so call it only while the popup covers the window;
        // otherwise the window under test would be closed.
        if (hub->TopModal() != nullptr) hub->TopModal()->CloseModal();
        AdvanceUnscaled(0.5f);
    }
};

TEST_F(ContTestValu, CurrencyRowsGrantAndSetBalances) {
    auto* window = Open<ContTestValuCurrency>(ContTestValuCurrency::kPath);
    ASSERT_NE(window, nullptr);
    Engine::SceneObject& rows = *window->gameObject()->Find("Window/CurrencyRows");
    ASSERT_EQ(rows.childCount(), 5u) << "one row per currency of the table";
    Engine::SceneObject& gold = *rows.child(0);
    EXPECT_EQ(gold.GetComponent<ContTestValuCurrencyRow>()->crnT(), CrnType::gold);
    // rfind with start position 0 can match only at the beginning, so a result of 0 means "starts
    // with". The rest of the text is left unchecked.
    EXPECT_EQ(TextOf(gold, "RowDesc").rfind("gold (", 0), 0u);
    // The expected labels go through the same formatter as the buttons, so a change of number
    // format does not break the test. Their order matters: index 2, the 10000 button, is the one
    // tapped below.
    EXPECT_EQ(Labels(*gold.Find("ButtonGridPanel")),
              (std::vector<std::string>{Utilities::ZRInteger::FormattedStr(1), Utilities::ZRInteger::FormattedStr(100),
                                        Utilities::ZRInteger::FormattedStr(10000),
                                        Utilities::ZRInteger::FormattedStr(100000000)}));
    EXPECT_NE(gold.GetComponent<ContTestValuCurrencyRow>()->ValuIcon(), nullptr);
    auto* field = gold.Find("ValueToSet")->GetComponent<Engine::InputField>();
    // Taken before any grant, so the later checks hold whatever balance the fixture account starts
    // with.
    const std::int64_t before = rig.f().GetVaultCurrency(CrnType::gold);
    EXPECT_EQ(field->text(), std::to_string(before));

    // The 10000 button grants through the server; the row shows the new balance.
    Tap(*gold.Find("ButtonGridPanel")->child(2));
    ASSERT_EQ(rig.server.calls.back().cmd, "player/testAddValuable");
    EXPECT_EQ(LastRequest().at("valuTxt"), "gold/10000");
    EXPECT_EQ(LastRequest().at("repeat"), 1);
    // The loading window is tracked by its opener's key: it is open from the tap until the answer
    // arrives, and the same key must close it.
    EXPECT_TRUE(hub->IsLoadingWindowOpened(ContTestValuCurrencyRow::kOpener));
    Answer();
    EXPECT_FALSE(hub->IsLoadingWindowOpened(ContTestValuCurrencyRow::kOpener));
    EXPECT_EQ(rig.f().GetVaultCurrency(CrnType::gold), before + 10000);
    EXPECT_EQ(field->text(), std::to_string(before + 10000));
    // Top yields null when the modal on top is of another type, so null here means that something
    // now lies over the currency window.
    EXPECT_EQ(Top<ContTestValuCurrency>(), nullptr) << "the valuable popup over the window";
    ClosePopup();

    // Set: not a number, below nothing; then a balance past the top sets the top exactly.
    const std::size_t calls = rig.server.calls.size();
    // One entry for each way to fail: no digits at all, a negative number, and digits followed by
    // a stray letter. The last shows that the whole text must parse, not just its start. The toast
    // repeats the entry as typed.
    for (const char* bad : {"abc", "-5", "12x"}) {
        field->SetText(bad);
        Tap(*gold.Find("SetButton"));
        EXPECT_EQ(hub->GetToastMessage()->shownText(), std::string("Invalid Currency Value: ") + bad);
    }
    EXPECT_EQ(rig.server.calls.size(), calls) << "a refused entry sends nothing";
    // This number fits in 64 bits, so it parses and is lowered to the top of 9999999999999999
    // rather than refused.
    field->SetText("99999999999999999");
    Tap(*gold.Find("SetButton"));
    // Checked before Answer(): the set changes the balance as soon as it is sent, and the reply
    // only confirms it. The check after Answer() would catch a reply that added the amount a
    // second time.
    EXPECT_EQ(rig.f().GetVaultCurrency(CrnType::gold), 9999999999999999);
    EXPECT_EQ(hub->GetToastMessage()->shownText(), kValueUpdatedText);
    ASSERT_EQ(rig.server.calls.size(), calls + 1);
    EXPECT_EQ(rig.server.calls.back().cmd, "player/testAddValuablePre");
    EXPECT_EQ(Answer(), std::vector<std::string>{"player/testAddValuablePre"});
    EXPECT_EQ(rig.f().GetVaultCurrency(CrnType::gold), 9999999999999999) << "the pre-change is not applied twice";
    // The same value again sends nothing.
    field->SetText("9999999999999999");
    Tap(*gold.Find("SetButton"));
    EXPECT_EQ(rig.server.calls.size(), calls + 1);
    // Setting below the balance spends the difference.
    field->SetText("7");
    Tap(*gold.Find("SetButton"));
    // The direction of the change picks the command: raising the balance used testAddValuablePre,
    // lowering it uses the spend call. Going from 9999999999999999 to 7 means spending
    // 9999999999999992.
    EXPECT_EQ(rig.server.calls.back().cmd, "player/testSpendValuablePre");
    Answer();
    EXPECT_EQ(rig.f().GetVaultCurrency(CrnType::gold), 7);
    EXPECT_EQ(field->text(), "7");
}

TEST_F(ContTestValu, ItemCategoriesListTheirItemsWithTheirButtons) {
    auto* window = Open<ContTestValuItem>(ContTestValuItem::kPath);
    ASSERT_NE(window, nullptr);
    Engine::SceneObject& cats = *window->gameObject()->Find("Window/ItemCatRows");
    // The order is part of the check, because the cases below pick their category by index: 1 is
    // material and 11 is rewardbundle.
    EXPECT_EQ(Labels(cats), (std::vector<std::string>{"hidden", "material", "enchant", "gearpoint", "unitpiece",
                                                      "gachapiece", "gachaticket", "stagedrop", "stagedropall",
                                                      "valubox", "selectable", "rewardbundle"}));
    // cat is the child index of the category's row, item the row looked for in its popup, and
    // buttons the labels expected on that row, left to right.
    struct Case {
        std::size_t cat;
        const char* item;
        std::vector<std::string> buttons;
    };
    const Case cases[] = {{11, "RBD_ROYAL", {"+1", "+10", "+100"}}, {1, "HOLY_BRANCH", {"+1", "+10", "+1000"}}};
    for (const Case& c : cases) {
        Tap(*cats.child(c.cat));
        auto* popup = Top<ContTestValuItemPopup>();
        ASSERT_NE(popup, nullptr);
        Engine::SceneObject& rows = *popup->gameObject()->Find("Window/List/Viewport/Content");
        EXPECT_EQ(TextOf(*popup->gameObject(), "Window/CategoryName"), Labels(cats)[c.cat]);
        Engine::SceneObject* row = nullptr;
        for (const auto& r : rows.children()) {
            const auto* item = r->GetComponent<ContTestValuItemPopupItem>()->item();
            EXPECT_EQ(item->category, Labels(cats)[c.cat]) << item->id;
            // A borrowed pointer into the popup's list, valid only until the popup closes.
            if (item->id == c.item) row = r.get();
        }
        ASSERT_NE(row, nullptr) << c.item;
        EXPECT_EQ(Labels(*row->Find("AddButtons")), c.buttons);
        EXPECT_EQ(TextOf(*row, "ItemID"), c.item);
        if (std::string(c.item) == "HOLY_BRANCH") {
            const std::int32_t held = rig.f().GetInvenItemCount("HOLY_BRANCH");
            // Child 1 is the "+10" button of this case, hence the "/10" in the request and the
            // held + 10 below.
            Tap(*row->Find("AddButtons")->child(1));
            EXPECT_EQ(LastRequest().at("valuTxt"), "HOLY_BRANCH/10");
            Answer();
            EXPECT_EQ(rig.f().GetInvenItemCount("HOLY_BRANCH"), held + 10);
            // The row found before the grant is read again after the answer, so the popup has to
            // update its rows in place; rebuilding the list would leave this pointer dangling.
            EXPECT_EQ(row->Find("ValueToSet")->GetComponent<Engine::InputField>()->text(), std::to_string(held + 10));
            ClosePopup();
        }
        // The item popup must go before the next case, whose tap is on the category window beneath
        // it.
        popup->CloseModal();
        AdvanceUnscaled(0.5f);
    }
}

TEST_F(ContTestValu, AnItemCountIsSetWithinItsCap) {
    auto* window = Open<ContTestValuItem>(ContTestValuItem::kPath);
    ASSERT_NE(window, nullptr);
    Tap(*window->gameObject()->Find("Window/ItemCatRows")->child(1));  // material
    auto* popup = Top<ContTestValuItemPopup>();
    ASSERT_NE(popup, nullptr);
    Engine::SceneObject* herocoin = nullptr;
    for (const auto& r : popup->gameObject()->Find("Window/List/Viewport/Content")->children())
        if (r->GetComponent<ContTestValuItemPopupItem>()->item()->id == "herocoin") herocoin = r.get();
    ASSERT_NE(herocoin, nullptr);
    auto* field = herocoin->Find("ValueToSet")->GetComponent<Engine::InputField>();
    // Two limits apply in turn. 3000000000 is above 2147483647 and is refused while parsing,
    // whereas 5000000 parses and is then lowered to the cap of 999999.
    field->SetText("3000000000");
    Tap(*herocoin->Find("SetButton"));
    EXPECT_EQ(hub->GetToastMessage()->shownText(), "Invalid Item Value: 3000000000") << "wider than 32 bits";
    field->SetText("5000000");
    Tap(*herocoin->Find("SetButton"));
    EXPECT_EQ(rig.f().GetInvenItemCount("herocoin"), 999999) << "held at the item's cap";
    EXPECT_EQ(hub->GetToastMessage()->shownText(), kValueUpdatedText);
    Answer();
    EXPECT_EQ(field->text(), "999999");
}

TEST_F(ContTestValu, GearRowsLeadToTheGradesOfAGearName) {
    auto* window = Open<ContTestValuGear>(ContTestValuGear::kPath);
    ASSERT_NE(window, nullptr);
    Engine::SceneObject& rows = *window->gameObject()->Find("Window/List/Viewport/Content");
    ASSERT_EQ(rows.childCount(), 9u);
    std::vector<std::string> order;
    // Joins each row's two texts into one key, so a single comparison covers both the grouping by
    // specialty and the order of parts within it.
    for (const auto& r : rows.children()) order.push_back(TextOf(*r, "Specialty") + "_" + TextOf(*r, "Part"));
    EXPECT_EQ(order, (std::vector<std::string>{"TNK_GA", "TNK_GB", "TNK_GC", "FLEX_GA", "FLEX_GB", "FLEX_GC", "SPT_GA",
                                               "SPT_GB", "SPT_GC"}));
    Engine::SceneObject& names = *rows.child(0)->Find("NameButtons");
    ASSERT_EQ(names.childCount(), 1u) << "one button per name, whatever its grades";
    EXPECT_EQ(Labels(names)[0].rfind("SWORD - ", 0), 0u);
    Tap(*names.child(0));
    auto* named = Top<ContTestValuGearGearName>();
    ASSERT_NE(named, nullptr);
    // The title joins the row's specialty and part with the name on the tapped button: TNK, GA and
    // SWORD.
    EXPECT_EQ(TextOf(*named->gameObject(), "Window/TitleText"), "TNK_GA_SWORD");
    Engine::SceneObject& grades = *named->gameObject()->Find("Window/List/Viewport/Content");
    ASSERT_EQ(grades.childCount(), 2u) << "the sword's grades 2 and 4";
    auto* row = grades.child(0)->GetComponent<ContTestValuGearGearGrade>();
    ASSERT_EQ(row->icons().size(), 1u);

    // No count entered: one gear; then the count entered.
    Tap(*row->icons()[0]->gameObject());
    // The count field is still empty, which GearCountOf turns into 1. The "_2" shows that the
    // first row is the lower of the two grades.
    EXPECT_EQ(LastRequest().at("valuTxt"), "GEAR_TNK_GA_SWORD_2/1");
    Answer();
    // The named window must be on top again, as its count field and icon are used for the second
    // grant.
    ClosePopup();
    named->gameObject()->Find("Window/CountInput")->GetComponent<Engine::InputField>()->SetText("3");
    Tap(*row->icons()[0]->gameObject());
    EXPECT_EQ(LastRequest().at("valuTxt"), "GEAR_TNK_GA_SWORD_2/3");
    Answer();
    EXPECT_EQ(Top<ContTestValuGearGearName>(), nullptr) << "the granted gears in the valuable popup";
    EXPECT_TRUE(local.UnknownCommands().empty());
}

TEST_F(ContTestValu, RelicRegionsListTheirSetsAndGrantARelic) {
    auto* window = Open<ContTestValuRelic>(ContTestValuRelic::kPath);
    ASSERT_NE(window, nullptr);
    Engine::SceneObject& regions = *window->gameObject()->Find("Window/RegionRows");
    EXPECT_EQ(Labels(regions), (std::vector<std::string>{"ROYAL", "UNDERDOG", "BAZ", "PORT", "GOLDENDRAGON", "DEL",
                                                         "OUTLAW", "NONE", "NULL_VAL"}));
    // Index 7 is NONE in the list above. A region without sets still opens its window, with an
    // empty list.
    Tap(*regions.child(7));
    auto* none = Top<ContTestValuRelicRegion>();
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(TextOf(*none->gameObject(), "Window/TitleText"), "Relics in NONE");
    EXPECT_EQ(none->gameObject()->Find("Window/List/Viewport/Content")->childCount(), 0u);
    none->CloseModal();
    AdvanceUnscaled(0.5f);

    Tap(*regions.child(0));
    auto* royal = Top<ContTestValuRelicRegion>();
    ASSERT_NE(royal, nullptr);
    Engine::SceneObject& sets = *royal->gameObject()->Find("Window/List/Viewport/Content");
    ASSERT_EQ(sets.childCount(), 1u);
    Engine::SceneObject& relics = *sets.child(0)->Find("RelicButtons");
    ASSERT_GE(relics.childCount(), 1u);
    EXPECT_EQ(TextOf(*relics.child(0), "RelicID"), "RLC_1001");
    Tap(*relics.child(0)->Find("AddButton"));
    // A relic is requested by its id alone, without the "/count" that currencies, items and gears
    // carry.
    EXPECT_EQ(LastRequest().at("valuTxt"), "RLC_1001");
    Answer();
    EXPECT_EQ(Top<ContTestValuRelicRegion>(), nullptr) << "the relic in the valuable popup";
}

TEST_F(ContTestValu, FamiliesLeadToTheirUnitsWhichAreGrantedOneOrAll) {
    auto* window = Open<ContTestValuUnitFamily>(ContTestValuUnitFamily::kPath);
    ASSERT_NE(window, nullptr);
    Engine::SceneObject& families = *window->gameObject()->Find("Window/List/Viewport/Content");
    const auto& data = *rig.f().GameData();
    std::size_t userFamilies = 0;
    // userUnit counts as 0 or 1, so the sum is the number of families the window should list.
    for (const auto* f : data.GetList<GameData::JsonObject::UnitFamily>()) userFamilies += f->userUnit;
    ASSERT_EQ(families.childCount(), userFamilies);
    EXPECT_EQ(Labels(families)[0].rfind("[KNIGHT] ", 0), 0u) << "ordered by uiOrder";
    Tap(*families.child(0));
    auto* units = Top<ContTestValuUnit>();
    ASSERT_NE(units, nullptr);
    Engine::SceneObject& row = *units->gameObject()->Find("Window/List/Viewport/Content")->child(0);
    EXPECT_EQ(TextOf(row, "FamilyID"), "KNIGHT");
    Engine::SceneObject& buttons = *row.Find("UnitAddButtons");
    ASSERT_GE(buttons.childCount(), 2u);
    EXPECT_EQ(Labels(buttons)[0], "Add All KNIGHT") << "the add-all button first";
    std::vector<std::string> ids;
    std::int32_t lastRarity = -1;
    // Starts at 1 because child 0 is the add-all button; the unit of child i therefore ends up in
    // ids[i - 1].
    for (std::size_t i = 1; i < buttons.childCount(); ++i) {
        const auto* unit = buttons.child(i)->GetComponent<ContTestValuUnitAddButton>()->unit();
        EXPECT_TRUE(unit->ownable);
        EXPECT_GE(unit->rarity, lastRarity) << "by rarity";
        lastRarity = unit->rarity;
        ids.push_back(unit->id);
    }
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "KNIGHT_R1"), 1);

    // Counts the KNIGHT units in the world, not the distinct ids, so a second copy of the same
    // unit raises the number. The component is tested before it is read.
    const auto knights = [&] {
        std::size_t n = 0;
        for (WorldEntity* e : rig.contexts.world().GetGroup(WorldMatcher::WorldUnitGuid()).GetEntities())
            n += e->hasWorldGDUnit() && e->worldGDUnit().GDUnit->family == "KNIGHT";
        return n;
    };
    const std::size_t before = knights();
    // The + 1 turns a position in ids back into a child index, past the add-all button: the first
    // unit is child 1.
    const auto r1 = std::find(ids.begin(), ids.end(), "KNIGHT_R1") - ids.begin() + 1;
    Tap(*buttons.child(static_cast<std::size_t>(r1))->Find("AddButton"));
    EXPECT_EQ(LastRequest().at("valuTxt"), "KNIGHT_R1");
    Answer();
    EXPECT_EQ(knights(), before + 1);
    ClosePopup();

    Tap(*buttons.child(0));
    EXPECT_EQ(rig.server.calls.back().cmd, "player/testAddAllUnits");
    EXPECT_EQ(LastRequest().at("family"), "KNIGHT");
    EXPECT_EQ(LastRequest().at("missingOnly"), false);
    EXPECT_TRUE(hub->IsLoadingWindowOpened(kAddAllUnitsLoading));
    Answer();
    EXPECT_FALSE(hub->IsLoadingWindowOpened(kAddAllUnitsLoading));
    // With missingOnly false, units already held are granted again. The total is the starting
    // number, plus the single KNIGHT_R1, plus one of each listed unit, KNIGHT_R1 included.
    EXPECT_EQ(knights(), before + 1 + ids.size());
    EXPECT_EQ(hub->GetToastMessage()->shownText(), "Added " + std::to_string(ids.size()) + " Unit(s).");
}

TEST_F(ContTestValu, ARefusedGrantClosesTheLoadingWindowAndShowsNothing) {
    auto* window = Open<ContTestValuRelic>(ContTestValuRelic::kPath);
    ASSERT_NE(window, nullptr);
    Tap(*window->gameObject()->Find("Window/RegionRows")->child(0));
    auto* royal = Top<ContTestValuRelicRegion>();
    ASSERT_NE(royal, nullptr);
    Tap(*royal->gameObject()
             ->Find("Window/List/Viewport/Content")
             ->child(0)
             ->Find("RelicButtons/RelicButton/AddButton"));
    EXPECT_TRUE(hub->IsLoadingWindowOpened(ContTestValuRelicButton::kOpener));
    // Marks the calls before the last one as answered, so that the reply below goes to the grant
    // just sent. The reply is written by hand here because the local server would have granted the
    // relic.
    rig.server.answered = rig.server.calls.size() - 1;
    rig.server.Reply("{}", "INVALID_PARAM");
    AdvanceUnscaled(0.3f);
    EXPECT_FALSE(hub->IsLoadingWindowOpened(ContTestValuRelicButton::kOpener));
    // Comparing with the earlier pointer shows that the same region window is still on top,
    // neither closed nor covered.
    EXPECT_EQ(Top<ContTestValuRelicRegion>(), royal) << "no popup";
}

// Plain functions without a window or server, so no fixture is needed.
TEST(ContTestValuRules, SetEntriesAndGearCounts) {
    struct Case {
        const char* text;
        bool wide;
        std::optional<std::int64_t> value;
    };
    // wide chooses between the 64-bit and the 32-bit range: 2147483648 is refused when narrow and
    // accepted when wide, while 9223372036854775808 is one past the 64-bit maximum and fails even
    // then. Spaces around the number and a leading plus are accepted; a space inside, an empty
    // text or a negative number gives no value.
    const Case cases[] = {{"42", true, 42},
                          {" 42 ", true, 42},
                          {"+7", false, 7},
                          {"0", false, 0},
                          {"-1", true, std::nullopt},
                          {"", true, std::nullopt},
                          {"4 2", true, std::nullopt},
                          {"2147483647", false, 2147483647},
                          {"2147483648", false, std::nullopt},
                          {"2147483648", true, 2147483648},
                          {"9223372036854775808", true, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(ParseSetValue(c.text, c.wide), c.value) << c.text;
    // Where ParseSetValue gives no value, a gear count falls back to 1, so an empty or unreadable
    // field still grants one gear.
    EXPECT_EQ(GearCountOf(""), 1);
    EXPECT_EQ(GearCountOf("five"), 1);
    EXPECT_EQ(GearCountOf("5"), 5);
}

}  // namespace
}  // namespace ContTestValuableTest
