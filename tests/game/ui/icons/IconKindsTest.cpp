/*
 * Checks what each icon kind shows for given values by reading the scene objects it builds: names
 * of frames and marks, thumbnail paths, texts and active flags. The tests take icons from the pool
 * into a holder, fill them from a valuable, an icon info or direct setters, and often refill the
 * same icon to see that nothing of the previous content remains. Many checks after a loop rely on
 * its last case, so the order of the case tables matters. A second fixture swaps in its own game
 * data and world for rows the shared fixture does not have.
 */
#include <gtest/gtest.h>

#include "IconTestSupport.h"
#include "game/base/ZRException.h"
#include "game/base/types/Valu.h"
#include "game/meta/TextService.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/icons/GearIcons.h"
#include "game/ui/icons/IconInfos.h"
#include "game/ui/icons/ItemIcons.h"
#include "game/ui/icons/UnitIcons.h"

namespace {

using namespace UI::Icons;
using ZR::Types::Valu::ValuObj;

class IconKinds : public IconTest::IconFixture {
protected:
    // The base set-up has to run first, as the texts and the holder used here belong to it.
    void SetUp() override {
        IconFixture::SetUp();
        // The hub's texts, which the assembly bound for the interface's localised texts.
        texts.Add("LEVEL", "Lv.{0}");
        slot = &Holder("Slot");
    }
    // A missing object and an object without a text both give a marker string, so a wrong path
    // shows up as a readable mismatch and not as a null access.
    static std::string TextOf(const Engine::SceneObject* o) {
        const auto* t = o ? o->GetComponent<Engine::Text>() : nullptr;
        return t ? t->text : "<no text>";
    }
    static std::string NameOf(const Engine::SceneObject* o) { return o ? o->name() : "<none>"; }
    static std::string ThumbOf(const Icon& icon) { return icon.Thumbnail() ? icon.Thumbnail()->AssetImagePath : "<none>"; }
    // Counts direct children by their own active flag, so stars or upgrade marks that exist but
    // are switched off are not counted.
    static int ActiveChildren(const Engine::SceneObject* parent) {
        int n = 0;
        for (const auto& c : parent->children()) n += c->activeSelf() ? 1 : 0;
        return n;
    }
    // Returns the message of a ZRException so tests can compare it as text. Other exception types
    // pass through and fail the test, and a call that does not throw gives "<no failure>".
    template <class T>
    static std::string FailureOf(T&& f) {
        try {
            f();
        } catch (const ZRException& e) {
            return e.what();
        }
        return "<no failure>";
    }

    Engine::SceneObject* slot = nullptr;
};

TEST_F(IconKinds, UnitRarityNamesTheFrameAndLightsTranscendStars) {
    auto& unit = TakeIcon<UnitIcon>("UnitIcon", *slot);
    struct Case {
        int rarity;
        const char* frame;
        int stars;
    };
    // Transcend starts at rarity 9 and lights rarity minus 9 stars: 9 gives none, 11 gives two, 14
    // gives five. Below 0 and above 14 there is no frame. The -1 case comes right after 14, so it
    // also shows that five lit stars are put out again.
    const Case cases[] = {{0, "Uncommon", 0}, {8, "MythicPlus", 0}, {9, "Transcend0", 0}, {11, "Transcend2", 2}, {14, "Transcend5", 5},
                          {-1, "<none>", 0}, {15, "<none>", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rarity);
        unit.SetRarity(c.rarity);
        EXPECT_EQ(NameOf(unit.Frame()), c.frame);
        EXPECT_EQ(ActiveChildren(unit.gameObject()->Find("Stars")), c.stars);
    }
}

TEST_F(IconKinds, UnitIconsFromValuablesAndIds) {
    auto& unit = TakeIcon<UnitIcon>("UnitIcon", *slot);
    Engine::SceneObject* level = unit.gameObject()->Find("Level");
    // The "level" property shows from 2 up.
    struct Case {
        std::optional<int> level;
        bool shown;
    };
    // An unset level counts as not shown, just like level 1. The level 2 case must stay last,
    // because the text check after the loop reads what it left.
    for (const Case& c : {Case{std::nullopt, false}, Case{1, false}, Case{2, true}}) {
        auto valu = ValuObj::CreateValuUNT("KNIGHT_R3");
        if (c.level) valu->SetValuProp("level", *c.level);
        unit.InitWithValu(*valu);
        EXPECT_EQ(level->activeSelf(), c.shown);
    }
    EXPECT_EQ(TextOf(level), "Lv.2");
    EXPECT_EQ(ThumbOf(unit), "Unit/knight_a");
    EXPECT_EQ(NameOf(unit.Frame()), "Epic");
    EXPECT_EQ(NameOf(unit.RegionIcon()), "ROYAL");
    unit.SetLevelSynced(true);
    EXPECT_EQ(level->GetComponent<Engine::Text>()->color, unit.LevelTextColorSync);

    unit.Init("", 0, false, std::nullopt);
    EXPECT_EQ(unit.Thumbnail(), nullptr);
    EXPECT_EQ(unit.Frame(), nullptr);
    EXPECT_EQ(unit.RegionIcon(), nullptr);
    // -1 is the rarity that draws no frame and no stars, as in the rarity test's table.
    EXPECT_EQ(unit.Rarity, -1);
    EXPECT_EQ(ActiveChildren(unit.gameObject()->Find("Stars")), 0);

    // rfind with position 0 tests for a prefix, so only the start of the message is fixed and the
    // description of the valuable may vary.
    EXPECT_EQ(FailureOf([&] { unit.InitWithValu(*ValuObj::CreateValuCRN(CrnType::gold, 5)); }).rfind("setting UnitIcon with ", 0), 0u);
}

TEST_F(IconKinds, UnitMarksAlertAndCleanUp) {
    auto& unit = TakeIcon<UnitIcon>("UnitIcon", *slot);
    unit.Init("ARCHER_R1", 5, false, std::nullopt);
    unit.SetActiveMemberMark(true);
    unit.SetActiveBannedMark(true);
    unit.SetActiveSelectableAnimation(true);
    unit.SetActiveSelectedMark(true);
    EXPECT_EQ(NameOf(unit.MemberMark()), "MemberMark");
    EXPECT_EQ(NameOf(unit.BannedMark()), "BannedMark");
    EXPECT_EQ(NameOf(unit.SelectableAnimation()), "FX_Hikari");
    EXPECT_EQ(NameOf(unit.SelectedMark()), "SelectedUnit");
    unit.SetBadgeAlert(true);
    // The pointer is kept to show below that switching the alert off hides this same dot and does
    // not replace it.
    UI::Badge::BadgeDot* dot = unit.BadgeDotShown();
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(IconTest::DotVisible(*dot));
    unit.SetBadgeAlert(false);
    EXPECT_EQ(unit.BadgeDotShown(), dot);  // kept, hidden
    EXPECT_FALSE(IconTest::DotVisible(*dot));

    // Switched off on purpose, so that the active panel found after the return proves the pool's
    // clean-up turned it back on.
    unit.SetTouchPanelActive(false);
    // The icon is still read after this call, which relies on the pool parking it and not
    // destroying it. The marks and the badge are gone by then, while the unit id stays.
    IconPool::Return(&unit);
    EXPECT_EQ(unit.MemberMark(), nullptr);
    EXPECT_EQ(unit.BannedMark(), nullptr);
    EXPECT_EQ(unit.SelectableAnimation(), nullptr);
    EXPECT_EQ(unit.BadgeDotShown(), nullptr);
    EXPECT_TRUE(unit.TouchPanelObject()->activeSelf());
    EXPECT_EQ(unit.UnitID, "ARCHER_R1");  // kept until the next initialisation
}

TEST_F(IconKinds, AccountAndMonsterIcons) {
    auto& account = TakeIcon<AccountIcon>("AccountIcon", *slot);
    account.Init("UP_KNIGHT");
    EXPECT_EQ(ThumbOf(account), "Unit/knight_a");
    // An unknown portrait clears the knight's picture set just before and raises no error.
    account.SetPortrait("UP_NOBODY");
    EXPECT_EQ(account.Thumbnail(), nullptr);
    account.SetActiveSelectedMark(true);
    EXPECT_EQ(NameOf(account.SelectedMark()), "SelectedAccountIcon");

    auto& monster = TakeIcon<MonsterIcon>("MonsterIcon", Holder("Slot2", {150, 0}));
    struct Case {
        const char* unitID;
        const char* frame;
        const char* region;
    };
    // A unit whose monster type is NONE is framed as a normal monster.
    for (const Case& c : {Case{"ORC_BOSS", "M_BOSS", "<none>"}, Case{"GOBLIN_A", "M_NORMAL", "<none>"}, Case{"PRIEST_R1", "M_NORMAL", "BAZ"}}) {
        monster.Init(c.unitID, 0);
        EXPECT_EQ(NameOf(monster.Frame()), c.frame) << c.unitID;
        EXPECT_EQ(NameOf(monster.RegionIcon()), c.region) << c.unitID;
    }
    // The level text shows even for level 0.
    EXPECT_EQ(TextOf(monster.gameObject()->Find("Level")), "Lv.0");
}

TEST_F(IconKinds, ItemCountsStacksAndSelection) {
    auto& item = TakeIcon<ItemIcon>("ItemIcon", *slot);
    item.InitWithValu(*ValuObj::CreateValuITM("herocoin", 1));
    EXPECT_EQ(item.CountTextValue(), "");
    item.InitWithValu(*ValuObj::CreateValuITM("herocoin", 25));
    EXPECT_EQ(item.CountTextValue(), "25");
    EXPECT_EQ(ThumbOf(item), "Item/material/herocoin");
    EXPECT_EQ(NameOf(item.Frame()), "DEFAULT");
    EXPECT_EQ(NameOf(item.Background()), "DEFAULT");

    // A full stack shows only for inventory entries, never for a valuable.
    Engine::SceneObject* full = item.gameObject()->Find("FullStack");
    // The same count of 999999 is used for the valuable and for the inventory entry, so the source
    // alone decides whether the mark shows.
    item.InitWithValu(*ValuObj::CreateValuITM("herocoin", 999999));
    EXPECT_FALSE(full->activeSelf());
    WorldEntity* itemE = world.f().GetItemEntity("herocoin");
    // The entity needs its id before the icon info below can be built from it.
    itemE->AddId(41);
    itemE->ReplaceWorldInvenItemCount(999999);
    UI::IconInfos::InvenIconInfo info;
    info.Init(&world.f(), itemE->id().Value);
    EXPECT_EQ(info._itemID, "herocoin");
    item.InitWithIconInfo(info);
    EXPECT_TRUE(full->activeSelf());
    EXPECT_TRUE(item.IsIconFor(info));
    // Only the count changes here, so the mismatch shows that an icon matches an info by its count
    // as well as by its item.
    info._count = 3;
    EXPECT_FALSE(item.IsIconFor(info));

    Engine::SceneObject* decrease = item.gameObject()->Find("Decrease");
    struct Case {
        int selected, owned;
        const char* text;
        bool decrease;
    };
    // A selection of 3 out of 10 reads "3/10", none selected leaves just the owned 10, and a
    // single owned item has no text at all. The decrease button follows the selected number alone,
    // so it shows for 1 of 1 even without a text.
    for (const Case& c : {Case{3, 10, "3/10", true}, Case{0, 10, "10", false}, Case{1, 1, "", true}}) {
        item.SetCount(c.selected, c.owned);
        EXPECT_EQ(item.CountTextValue(), c.text);
        EXPECT_EQ(decrease->activeSelf(), c.decrease);
    }

    // The decrease button raises its own event and calls back with the icon's index.
    item.Index = 4;
    std::vector<int> increased, decreased;
    item.SetupButtonListener([&](int i) { increased.push_back(i); }, [&](int i) { decreased.push_back(i); });
    // A selected count above zero keeps the decrease button active, so it can be clicked.
    item.SetCount(2, 10);
    Frame();
    Click(*decrease);
    Click(*item.TouchPanelObject());
    // One entry in each list: a press on the decrease button must not count as a press on the icon
    // beneath it as well.
    EXPECT_EQ(decreased, std::vector<int>{4});
    EXPECT_EQ(increased, std::vector<int>{4});

    // An item the game data does not know (a reply or a mail naming one) is an empty icon.
    EXPECT_EQ(FailureOf([&] { item.SetItemID("NO_ITEM"); }), "<no failure>");
    EXPECT_EQ(ThumbOf(item), "<none>");
    EXPECT_EQ(NameOf(item.Frame()), "<none>");
    EXPECT_EQ(NameOf(item.Background()), "<none>");
    EXPECT_EQ(FailureOf([&] { item.InitWithValu(*ValuObj::CreateValuCRN(CrnType::gold, 5)); }).rfind("setting ItemIcon with ", 0), 0u);
    UI::IconInfos::CurrencyIconInfo crnInfo("gold", 5);
    EXPECT_EQ(FailureOf([&] { item.InitWithIconInfo(crnInfo); }), "IconInfo(CurrencyIconInfo) is not InvenIconInfo");
}

TEST_F(IconKinds, NewBadgesFollowTheInventoryEntity) {
    auto& item = TakeIcon<ItemIcon>("ItemIcon", *slot);
    WorldEntity* itemE = world.f().GetItemEntity("HOLY_BRANCH");
    itemE->AddId(42);
    itemE->ReplaceWorldInvenItemCount(2);
    UI::IconInfos::InvenIconInfo info;
    info.Init(&world.f(), itemE->id().Value);
    item.InitWithIconInfo(info);
    // The flag is set after the icon and its info were filled, and the info is not built again.
    // The badge can only appear if the update reads the entity.
    itemE->ReplaceWorldConfNewAdded(true);
    item.UpdateBadgeForHaving(info);
    ASSERT_NE(item.BadgeDotShown(), nullptr);
    EXPECT_EQ(item.BadgeDotShown()->GetViewType(), UI::Badge::ViewType::New);
    EXPECT_TRUE(IconTest::DotVisible(*item.BadgeDotShown()));
    UI::IconInfos::BadgeIDsToTurnOff ids;
    // Collected while the new flag is still set; the icon adds its own item id to the set.
    item.AddIDToBadgeList(ids);
    EXPECT_EQ(ids.itemIDs, std::set<std::string>{"HOLY_BRANCH"});
    itemE->ReplaceWorldConfNewAdded(false);
    // The call gets the same info as before, so the entity's cleared flag is what hides the dot.
    item.UpdateBadgeForHaving(info);
    EXPECT_FALSE(IconTest::DotVisible(*item.BadgeDotShown()));
}

TEST_F(IconKinds, CurrencyAndHeroExperienceAmounts) {
    auto& crn = TakeIcon<CurrencyIcon>("CurrencyIcon", *slot);
    Engine::SceneObject* count = crn.gameObject()->Find("Count");
    struct Case {
        CrnType type;
        const char* text;
    };
    // Both diamond kinds are written out with separators, while gold is cut to whole thousands:
    // 1234567 becomes 1234 and a K, dropping the 567. Gold is last because the thumbnail and match
    // checks below expect it.
    for (const Case& c : {Case{CrnType::paiddia, "1,234,567"}, Case{CrnType::diamond, "1,234,567"}, Case{CrnType::gold, "1234<i>K</i>"}}) {
        crn.InitWithValu(*ValuObj::CreateValuCRN(c.type, 1234567));
        EXPECT_EQ(TextOf(count), c.text);
    }
    EXPECT_EQ(ThumbOf(crn), "Currency/gold");
    // The info must agree in currency and in amount: the same gold with an amount of 1 is another
    // icon.
    EXPECT_TRUE(crn.IsIconFor(UI::IconInfos::CurrencyIconInfo("gold", 1234567)));
    EXPECT_FALSE(crn.IsIconFor(UI::IconInfos::CurrencyIconInfo("gold", 1)));
    crn.InitWithValu(*ValuObj::CreateValuCRN(CrnType::gold, 1, true));
    EXPECT_FALSE(count->activeSelf());

    auto& xp = TakeIcon<HeroXPIcon>("HeroXPIcon", Holder("Slot2", {150, 0}));
    xp.InitWithValu(*ValuObj::CreateValuHXP(25000));
    EXPECT_EQ(TextOf(xp.gameObject()->Find("XP")), "25<i>K</i>");
}

TEST_F(IconKinds, ColdStacksCountTextsAndLimits) {
    auto& gear = TakeIcon<ColdGearIcon>("ColdGearIcon", *slot);
    Engine::SceneObject* count = gear.gameObject()->Find("Count");
    Engine::SceneObject* full = gear.gameObject()->Find("FullStack");
    Engine::SceneObject* decrease = gear.gameObject()->Find("Decrease");
    struct Case {
        int count, selected;
        const char* text;
        bool full, decrease;
    };
    // The fixture's GEAR_MAX_STACK_COUNT is 999.
    const Case cases[] = {{1, 0, "", false, false}, {12000, 0, "12<i>K</i>", true, false}, {5, 2, "2 / 5", false, true},
                          {999, 0, "999", true, false}, {998, 0, "998", false, false}};
    const ZR::Types::ColdGearID cg("GEAR_TNK_GA_SWORD_2", 3, 0, "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // The same icon runs through all cases, so each call also has to switch off what the one
        // before it turned on, such as the decrease button after the third case.
        gear.InitWithColdGear(cg, c.count, c.selected);
        EXPECT_EQ(TextOf(count), c.text);
        EXPECT_EQ(full->activeSelf(), c.full);
        EXPECT_EQ(decrease->activeSelf(), c.decrease);
    }
    EXPECT_EQ(gear.Upgrade, 3);
    EXPECT_EQ(ActiveChildren(gear.gameObject()->Find("Upgrades")), 3);
    EXPECT_EQ(NameOf(gear.Frame()), "Rare");
    EXPECT_EQ(NameOf(gear.RegionIcon()), "ROYAL");
    EXPECT_TRUE(gear.gameObject()->Find("RegionBase")->activeSelf());

    // Built to equal the last case, upgrade 3 and count 998. Raising only the upgrade to 4 must
    // break the match.
    UI::IconInfos::ArmoryIconInfo info;
    info._coldGearID = cg;
    info._count = 998;
    EXPECT_TRUE(gear.IsIconFor(info));
    info._coldGearID.upgrade = 4;
    EXPECT_FALSE(gear.IsIconFor(info));

    auto& relic = TakeIcon<ColdRelicIcon>("ColdRelicIcon", Holder("Slot2", {150, 0}));
    relic.InitWithColdRelic(ZR::Types::ColdRelicID("RLC_1001"), 99, 0);  // RELIC_MAX_STACK_COUNT 99
    EXPECT_TRUE(relic.gameObject()->Find("FullStack")->activeSelf());
    EXPECT_EQ(NameOf(relic.WisemanIcon()), "Wiseman_Spiritus");
    EXPECT_EQ(NameOf(relic.RegionIcon()), "ROYAL");
    EXPECT_EQ(ThumbOf(relic), "Score/SCORE_RA");
    // Reuses the gear info above as the wrong kind of info for a relic.
    EXPECT_EQ(FailureOf([&] { relic.InitWithIconInfo(info); }), "IconInfo(ArmoryIconInfo) is not DepotIconInfo");
}

TEST_F(IconKinds, GearIconsRebuildOnlyForAnotherGear) {
    auto& gear = TakeIcon<GearIcon>("GearIcon", *slot);
    gear.InitWithValu(*ValuObj::CreateValuGER("GEAR_TNK_GA_SWORD_4", 2));
    EXPECT_EQ(gear.GearID, "GEAR_TNK_GA_SWORD_4");
    EXPECT_EQ(TextOf(gear.gameObject()->Find("Count")), "2");
    EXPECT_EQ(NameOf(gear.Frame()), "Epic");
    EXPECT_EQ(ThumbOf(gear), "Gear/TNK_GA_SWORD");
    // Setting the same gear id again must keep this very frame object. The parked count of 0 adds
    // that no Epic frame was put aside in the pool meanwhile.
    Engine::SceneObject* frame = gear.Frame();
    gear.SetGearID("GEAR_TNK_GA_SWORD_4");
    EXPECT_EQ(gear.Frame(), frame);
    EXPECT_EQ(UI::Asset::StatelessPrefabAssetPool::ParkedCount(UI::Asset::BundleAndPath{"ui", "IconComponent/GearIconComponent/Frames/Epic"}), 0u);
    gear.SetUpgrade(3);
    EXPECT_EQ(ActiveChildren(gear.gameObject()->Find("Upgrades")), 3);
    gear.SetMCItemID(std::string("ENCHANT"));
    EXPECT_TRUE(gear.gameObject()->Find("Enchanted")->activeSelf());
    // Compares gear id, upgrade and enchant item together, so all three setters above have to have
    // taken effect.
    EXPECT_TRUE(gear.IsShowingGear("GEAR_TNK_GA_SWORD_4", 3, "ENCHANT"));

    // A gear without a region shows no region icon and hides its base.
    gear.SetValuObj(*ValuObj::CreateValuGER("GEAR_FLEX_GB_BOW_2", 1));
    EXPECT_EQ(gear.RegionIcon(), nullptr);
    EXPECT_FALSE(gear.gameObject()->Find("RegionBase")->activeSelf());
    // A count of 1 leaves the text empty, which also shows that the "2" of the first gear was
    // replaced.
    EXPECT_EQ(TextOf(gear.gameObject()->Find("Count")), "");
    EXPECT_EQ(FailureOf([&] { gear.SetValuObj(*ValuObj::CreateValuCRN(CrnType::gold, 1)); }).rfind("setting GearIcon with ", 0), 0u);

    gear.CleanUp();
    EXPECT_EQ(gear.Frame(), nullptr);
    // This is the bow that was shown before the clean-up. Setting an unchanged id normally
    // rebuilds nothing, so CleanUp has to lift that shortcut or the icon would stay without a
    // frame.
    gear.SetGearID("GEAR_FLEX_GB_BOW_2");  // rebuilt after clean-up
    EXPECT_EQ(NameOf(gear.Frame()), "Rare");
    EXPECT_EQ(gear.Upgrade, 3);  // left as it was

    // An icon without upgrade marks keeps its upgrade value.
    auto& relic = TakeIcon<RelicIcon>("RelicIcon", Holder("Slot2", {150, 0}));
    relic.InitWithValu(*ValuObj::CreateValuRLC("RLC_1002"));
    EXPECT_EQ(NameOf(relic.WisemanIcon()), "Wiseman_Ignis");
    EXPECT_TRUE(relic.IsShowingRelic("RLC_1002"));
    gear.CleanUp();
    relic.CleanUp();
}

}  // namespace

namespace {

// Rows the fixture game data lacks: a gacha-piece item and a relic without a region.
class IconKindsCustomData : public IconKinds {
protected:
    // The base set-up comes first and the icons' environment is then overridden, so icons in these
    // tests look up rows and held counts in the custom world.
    void SetUp() override {
        IconKinds::SetUp();
        custom = std::make_unique<WorldAreaTest::AreaFixture>(WorldAreaTest::Tables{
            {"Item", R"([{"id": "GP_1", "category": "gachapiece", "gpCount": 10}, {"id": "GP_0", "category": "gachapiece", "gpCount": 0}])"},
            {"Relic", R"([{"id": "RLC_X", "region": "NULL_VAL", "grade": 4, "part": "RA", "wisemanIcon": "Ligo"}])"}});
        Override<UI::Icons::IconEnv>([this](UI::Icons::IconEnv& env) {
            // The game data is looked up on each call, while the world below is a plain pointer
            // taken once. Both need the custom fixture to exist already and to stay in place while
            // icons use them.
            env.gameData = [this] { return custom->f().GameData(); };
            env.world = custom->facade.get();
        });
    }
    // Owns the world and the game data that the overridden environment points into.
    std::unique_ptr<WorldAreaTest::AreaFixture> custom;
};

TEST_F(IconKindsCustomData, GachaPiecesBadgeWholeSetsAndRelicsWithoutRegion) {
    auto& item = TakeIcon<ItemIcon>("ItemIcon", *slot);
    struct Case {
        const char* itemID;
        int held;
        bool visible;
        int number;
    };
    // The badge number is the count of whole sets: 25 pieces at 10 per set give 2, and 9 pieces
    // give 0 and a hidden dot. A set size of 0 must give no badge, however many pieces are held,
    // so it cannot simply be divided by.
    for (const Case& c : {Case{"GP_1", 25, true, 2}, Case{"GP_1", 9, false, 0}, Case{"GP_0", 50, false, 0}}) {
        SCOPED_TRACE(c.held);
        // The held count goes into the entity as well as the info, so the two agree whichever one
        // the icon reads.
        custom->f().GetItemEntity(c.itemID)->ReplaceWorldInvenItemCount(c.held);
        UI::IconInfos::InvenIconInfo info;
        info._itemID = c.itemID;
        info._count = c.held;
        item.InitWithIconInfo(info);
        item.UpdateBadgeForHaving(info);
        ASSERT_NE(item.BadgeDotShown(), nullptr);
        EXPECT_EQ(item.BadgeDotShown()->GetViewType(), UI::Badge::ViewType::Alert);
        EXPECT_EQ(IconTest::DotVisible(*item.BadgeDotShown()), c.visible);
        EXPECT_EQ(item.BadgeDotShown()->ManualNum(), c.number);
    }

    auto& relic = TakeIcon<RelicIcon>("RelicIcon", Holder("Slot2", {150, 0}));
    relic.InitWithValu(*ValuObj::CreateValuRLC("RLC_X"));
    // Grade 4 still gets its frame by name, although the row has no region and its wiseman name
    // yields no icon.
    EXPECT_EQ(NameOf(relic.Frame()), "Epic");
    EXPECT_EQ(relic.RegionIcon(), nullptr);
    EXPECT_EQ(relic.WisemanIcon(), nullptr);
}

}  // namespace
