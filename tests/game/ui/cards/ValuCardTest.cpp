// The value cards: the first-fit card factory and its failures, the grid's grants (units and
// relics of a reply), the gear, relic, pot, monster and simple cards' rules, and the region
// filter's toggles.
#include <algorithm>
#include <stdexcept>

#include "game/base/ZRException.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/base/types/Valu.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldListeners.h"
#include "game/protocol/FuncRes.h"
#include "game/ui/cards/CardRig.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/ValuCardGrid.h"

namespace {

using ZR::Types::Valu::ValuObj;
using ZR::Types::Valu::ValuPtr;

// Each test gets a fresh copy of this fixture: the card rig plus one "Grid" object under the
// canvas root, which holds the grid under test. The grid's slot template and slot scale are set by
// hand here, so the checks on slots rest on these two values.
struct ValuCardTest : CardsTest::CardRig {
    void SetUp() override {
        CardRig::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // lines below would go on with a rig that is half built.
        if (HasFatalFailure()) return;
        gridObject = &canvasRoot->AddChild(std::make_unique<Engine::SceneObject>("Grid"));
        gridObject->AddComponent<Engine::RectTransform>();
        grid = &gridObject->AddComponent<UI::ValuCardGrid>();
        grid->_pfValuCardSlot = "Common/Valu/ValuCardSlot";
        // The factor is one half so that a scaled slot can be told from an unscaled one; the grid
        // test looks for exactly {0.5, 0.5}.
        grid->_valuCardSlotScale = 0.5f;
    }
    // The callers mostly write *Item(...) inside an argument; the temporary pointer then lives
    // until the end of that whole statement, which covers the call.
    static ValuPtr Item(const std::string& id, int count) { return ValuObj::CreateValuITM(id, count); }
    // Both pointers only observe: the canvas root takes ownership of the object through the
    // unique_ptr, and the object holds the grid component.
    Engine::SceneObject* gridObject = nullptr;
    UI::ValuCardGrid* grid = nullptr;
};

// Each row is put through two calls: the lookup, which gives a template path or nothing, and the
// factory, which builds under a parent or throws. Checking both on the same valuable keeps them in
// step, so a new kind of card needs a row here with its path.
TEST_F(ValuCardTest, TheFactoryTakesTheFirstRowThatFits) {
    struct Row {
        ValuPtr valu;
        const char* card;  // empty: no card
    } rows[] = {
        {ValuObj::CreateValuCRN(CrnType::gold, 100), "Common/Valu/CurrencyCard"},
        {Item("fp_knight", 2), "Common/Valu/FamilyPieceCard"},
        {Item("rp_royal", 2), "Common/Valu/RegionPieceCard"},
        {Item("herocoin", 3), "Common/Valu/CurrencyCard"},  // a material
        {Item("mc_goblin", 1), "Common/Valu/MonsterCard"},
        {Item("up_knight", 1), "Common/Valu/InventoryCard"},
        {Item("gp_box", 1), "Common/Valu/InventoryCard"},
        {Item("gt_ticket", 1), "Common/Valu/InventoryCard"},
        {Item("sd_gold_2h", 1), "Common/Valu/InventoryCard"},
        {Item("sda_all", 1), "Common/Valu/InventoryCard"},
        {Item("vb_box", 1), "Common/Valu/InventoryCard"},
        {Item("sel_box", 1), "Common/Valu/InventoryCard"},
        {Item("gpoint", 1), ""},   // gearpoint: no row
        {Item("pass_1", 1), ""},   // bmpass
        {Item("no_such_item", 1), ""},
        {ValuObj::CreateValuUNT("KNIGHT_R1"), "UnitCard/UnitCard"},
        {ValuObj::CreateValuGER("GEAR_TNK_GA_SWORD_2", 2), "Common/Valu/GearCard"},
        {ValuObj::CreateValuRLC("RLC_1001"), "Common/Valu/RelicCard"},
        {ValuObj::CreateValuHXP(30), "Common/Valu/HeroXPCard"},
    };
    // The cards get a parent of their own and not the grid, so its child count changes only
    // through what the factory attaches.
    Engine::SceneObject& parent = canvasRoot->AddChild(std::make_unique<Engine::SceneObject>("Parent"));
    for (const Row& r : rows) {
        // The item id joins the trace only when the valuable has an ITM part, since the pointer is
        // null for the other kinds and must not be followed.
        SCOPED_TRACE(r.valu->category + (r.valu->ITM ? "/" + r.valu->ITM->itemID : std::string()));
        const auto templ = UI::ValuCardGrid::CardTemplateFor(&ui->Services(), *r.valu);
        // An empty optional becomes "", which is how the table writes "no card", so one comparison
        // serves both kinds of row.
        EXPECT_EQ(templ.value_or(""), r.card);
        const std::size_t before = parent.childCount();
        // A zero first character means the empty string, so this branch takes the rows for which
        // the factory must refuse.
        if (*r.card == 0) {
            // A plain try is used instead of EXPECT_THROW because the message is checked too. If
            // nothing is thrown, the next line records the failure; an exception of another type
            // leaves the test body and fails the test there.
            try {
                UI::ValuCardGrid::CreateValuCard(*r.valu, parent);
                ADD_FAILURE() << "no card expected";
            } catch (const std::out_of_range& e) {
                // The message names the category only, so two items without a card, such as gpoint
                // and pass_1, give the same text. The trace above tells them apart.
                EXPECT_EQ(std::string(e.what()), "no valu card defined for " + r.valu->category);
            }
            // The refusal has to come before anything is attached; a card built first and rejected
            // later would leave the count one higher.
            EXPECT_EQ(parent.childCount(), before) << "nothing is built";
        } else {
            Engine::SceneObject* card = UI::ValuCardGrid::CreateValuCard(*r.valu, parent);
            // This has to be an ASSERT, as the next line follows the pointer.
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->parent(), &parent);
        }
    }
    // Here the category itself is unknown and no part of the valuable is filled in, so the factory
    // has to refuse it from the category, without reaching into a part that is null.
    ValuObj unknown;
    unknown.category = "XYZ";
    EXPECT_THROW(UI::ValuCardGrid::CreateValuCard(unknown, parent), std::out_of_range);

    // The inventory's factory takes currencies and four item categories only.
    EXPECT_EQ(UI::ValuCardGrid::CreateValuCardByInventory(*ValuObj::CreateValuGER("GEAR_TNK_GA_SWORD_2", 1), parent), nullptr);
    // This factory answers a refusal with a null pointer where the general one throws. The same
    // up_knight gets an InventoryCard from the general factory above, so the two are not
    // interchangeable and a caller here must test the result.
    EXPECT_EQ(UI::ValuCardGrid::CreateValuCardByInventory(*Item("up_knight", 1), parent), nullptr);
    EXPECT_NE(UI::ValuCardGrid::CreateValuCardByInventory(*Item("gt_ticket", 1), parent), nullptr);
    EXPECT_NE(UI::ValuCardGrid::CreateValuCardByInventory(*ValuObj::CreateValuCRN(CrnType::diamond, 5), parent), nullptr);

    // The pieces show their piece picture, name and count.
    cardAssets.Stub("ui_image", "RegionPieceIcons/ROYAL");
    Engine::SceneObject* piece = UI::ValuCardGrid::CreateValuCard(*Item("rp_royal", 2), parent);
    EXPECT_TRUE(cardAssets.Asked("ui_image|RegionPieceIcons/ROYAL"));
    EXPECT_EQ(piece->Find("Thumbnail")->childCount(), 1u);
    EXPECT_EQ(piece->Find("Count")->GetComponent<Engine::Text>()->text, "x2");
    // The expected name is the text id itself, ITMN_ followed by the item id, so the check does
    // not hang on a translation.
    EXPECT_EQ(piece->Find("Name")->GetComponent<Engine::Text>()->text, "ITMN_rp_royal");
    UI::ValuCardGrid::CreateValuCard(*Item("fp_knight", 0), parent);
    EXPECT_TRUE(cardAssets.Asked("ui_image|FamilyPieceIcons/KNIGHT"));
    // The new card is read back as the parent's last child, which relies on children being kept in
    // the order they were added.
    EXPECT_FALSE(parent.children().back()->Find("Count")->activeSelf()) << "no count for 0";
}

// One batch of three goes in: gold 1500, three herocoin and hero experience 0. The card list keeps
// the order of the batch, so the indices 0, 1 and 2 below stand for those three.
TEST_F(ValuCardTest, TheGridMakesOneScaledSlotPerCardAndStartsOver) {
    grid->Add(std::vector<ValuObj>{*ValuObj::CreateValuCRN(CrnType::gold, 1500), *Item("herocoin", 3), *ValuObj::CreateValuHXP(0)});
    // The indexing below needs three cards, so a wrong count ends the test here.
    ASSERT_EQ(grid->GetAllValuCard().size(), 3u);
    EXPECT_EQ(gridObject->childCount(), 3u);
    Engine::SceneObject* slot = gridObject->child(0);
    // The nesting is grid, slot, the slot's inner "Slot" object, card. The scale sits on the inner
    // object, so the slot's own root is not where to look for it.
    EXPECT_EQ(slot->Find("Slot")->GetComponent<Engine::RectTransform>()->localScale, (Engine::Vector2{0.5f, 0.5f}));
    Engine::SceneObject* gold = grid->GetAllValuCard()[0];
    EXPECT_EQ(gold->parent(), slot->Find("Slot"));
    // The expected text comes from the same formatter the game has, so the check holds whatever
    // way 1500 is grouped. The braces with std::int64_t settle which overload is called.
    EXPECT_EQ(gold->Find("Amount")->GetComponent<Engine::Text>()->text, Utilities::ZRInteger::FormattedStr(std::int64_t{1500}));
    EXPECT_EQ(gold->Find("Name")->GetComponent<Engine::Text>()->text, "CRN_NAME_gold");
    Engine::SceneObject* material = grid->GetAllValuCard()[1];
    EXPECT_EQ(material->Find("Name")->GetComponent<Engine::Text>()->text, "ITMN_herocoin") << "a material shows its item's name";
    EXPECT_EQ(material->Find("Amount")->GetComponent<Engine::Text>()->text, "3");
    EXPECT_TRUE(cardAssets.Asked("UIImage/ValuIcons/herocoin"));
    EXPECT_FALSE(grid->GetAllValuCard()[2]->Find("Amount")->activeSelf()) << "hero experience 0 hides its amount";

    // A valuable without a card adds no slot.
    EXPECT_THROW(grid->Add(*Item("gpoint", 1)), std::out_of_range);
    EXPECT_EQ(gridObject->childCount(), 3u);
    // Init must clear the slots and the card list together; a list left filled would hand out
    // pointers to cards that the grid no longer shows.
    grid->Init();
    EXPECT_EQ(gridObject->childCount(), 0u);
    EXPECT_TRUE(grid->GetAllValuCard().empty());
}

// The same knight goes in by three routes. The popup route gives a card with the unit's entity and
// the mark, the gacha route gives the entity without the mark, and a grant without a guid gives
// neither.
TEST_F(ValuCardTest, UnitGrantsShowTheNewMarkOnlyFromTheRewardPopup) {
    WorldEntity& unit = MakeUnit("KNIGHT_R1");
    WorldEntity& stats = HeroStats("KNIGHT_R1");
    // The record is copied, changed and handed back through Replace, so the change goes through
    // the component and the values held until then are not edited in place.
    auto values = std::make_shared<ContextRecord::HeroStatsUnitValues>(*stats.worldHeroStatsUnitValues().Value);
    // The flag stays true for all three cards, so the absent mark on the gacha card comes from its
    // route and not from the hero's data.
    values->firstGot = true;
    stats.ReplaceWorldHeroStatsUnitValues(values);

    ZR::Res::AddValuBase grant;
    grant.valuObj = ValuObj::CreateValuUNT("KNIGHT_R1");
    // The valuable says only which unit was granted; the guid says which entity it became, and
    // through it the card finds the unit.
    grant.addedRes.unitGuid = unit.worldUnitGuid().Value;
    std::vector<ZR::Res::AddValuBase> grants{grant};
    grid->AddByCommonValuPopup(grants);
    grid->AddByGacha(grants);
    // The copy differs from the first grant in nothing but the guid, so the different card it
    // gives can only come from that.
    ZR::Res::AddValuBase bare = grant;
    bare.addedRes.unitGuid.clear();
    // Although true is passed here, the card must come out without the mark, as the last check
    // shows.
    grid->Add(bare, true);
    const auto cards = grid->GetAllValuCard();
    // The three lines below index the list and look up a component on each card, so the count has
    // to be right first.
    ASSERT_EQ(cards.size(), 3u);
    auto* popupCard = cards[0]->GetComponent<UI::UnitCard::UnitCard>();
    auto* gachaCard = cards[1]->GetComponent<UI::UnitCard::UnitCard>();
    auto* plainCard = cards[2]->GetComponent<UI::UnitCard::UnitCard>();
    EXPECT_EQ(popupCard->GetUnitEntity(), &unit);
    EXPECT_TRUE(cards[0]->Find("NewPanel")->activeSelf());
    EXPECT_EQ(gachaCard->GetUnitEntity(), &unit);
    EXPECT_FALSE(cards[1]->Find("NewPanel")->activeSelf());
    EXPECT_EQ(plainCard->GetUnitEntity(), nullptr) << "no guid: a card from the game data";
    EXPECT_EQ(plainCard->GetUnitData(), Unit("KNIGHT_R1"));
    EXPECT_FALSE(cards[2]->Find("NewPanel")->activeSelf());
}

// The first half fills a card from a valuable, which has no entity. The second binds a card to a
// gear entity by id and sets a second gear beside it, to prove that the card reacts to its own
// gear alone.
TEST_F(ValuCardTest, GearCardFollowsOnlyItsOwnGear) {
    // From a valuable: void icons, the count, the level text, the lock panel as authored.
    Engine::SceneObject& fromValu = Instance("Common/Valu/GearCard");
    auto* valuCard = fromValu.GetComponent<UI::GearCard>();
    valuCard->Init(*ValuObj::CreateValuGER("GEAR_TNK_GA_SWORD_2", 4));
    // With no gear entity behind the card, its entity id reads -1.
    EXPECT_EQ(valuCard->GetGearEid(), -1);
    // The void icons stand in for a value the gear does not have. Both show here; on the bound
    // card further down, one gives way to "+3" and the other to the enchant icon.
    EXPECT_TRUE(fromValu.Find("VoidUpgrade")->activeSelf());
    EXPECT_TRUE(fromValu.Find("VoidEnchant")->activeSelf());
    EXPECT_FALSE(fromValu.Find("Enchant")->activeSelf());
    EXPECT_FALSE(fromValu.Find("Lock")->activeSelf());
    EXPECT_EQ(fromValu.Find("Count")->GetComponent<Engine::Text>()->text, "x4");
    EXPECT_EQ(fromValu.Find("Level")->GetComponent<Engine::Text>()->text, "LEVEL 00");
    ASSERT_NE(fromValu.Find("Name")->GetComponent<UI::GearNameText>(), nullptr) << "the card's name component";
    EXPECT_FALSE(fromValu.Find("Name")->GetComponent<Engine::Text>()->text.empty()) << "the gear's name";
    EXPECT_EQ(fromValu.Find("Frame")->child(0)->name(), "Rare") << "grade 2";
    EXPECT_TRUE(cardAssets.Asked("UIImage/GearThumbnails/TNK_GA_SWORD"));
    EXPECT_TRUE(cardAssets.Asked("Images/Specialties/tnk"));

    // Both gears share this one record, so the card cannot tell them apart by their data, only by
    // entity.
    const auto* gd = rig.holder->Get<GameData::JsonObject::Gear>("GEAR_TNK_GA_SWORD_2");
    // The components are all added up front, with upgrade 0, an empty item id and locked, so each
    // Replace below is a change from a known value.
    auto makeGear = [&] {
        WorldEntity& g = MakeEntity();
        g.AddWorldGDGear(gd);
        g.AddWorldGearUpgrade(0);
        g.AddWorldGearMCItemID("");
        g.AddWorldConfLocked(true);
        return &g;
    };
    WorldEntity* own = makeGear();
    WorldEntity* other = makeGear();
    Engine::SceneObject& bound = Instance("Common/Valu/GearCard");
    auto* card = bound.GetComponent<UI::GearCard>();
    // Init with an id shows the gear's present state at once: the lock is visible in the next
    // check without a Step in between.
    card->Init(own->id().Value);
    EXPECT_TRUE(bound.Find("Lock")->activeSelf());
    EXPECT_FALSE(bound.Find("Count")->activeSelf());
    // Upgrade changes are heard through a listener for any gear, so this one concerns the card too
    // and it has to compare the gear with its own. Without that comparison the text would become
    // "+5".
    other->ReplaceWorldGearUpgrade(5);
    Step();
    EXPECT_EQ(bound.Find("Upgrade")->GetComponent<Engine::Text>()->text, "") << "another gear's upgrade";
    // The change reaches the card only when Step runs, so each check on the card has to come after
    // one.
    own->ReplaceWorldGearUpgrade(3);
    Step();
    EXPECT_EQ(bound.Find("Upgrade")->GetComponent<Engine::Text>()->text, "+3");
    EXPECT_FALSE(bound.Find("VoidUpgrade")->activeSelf());
    // Two different components change before a single Step, and both the enchant icon and the lock
    // have to follow.
    own->ReplaceWorldGearMCItemID("mc_goblin");
    own->ReplaceWorldConfLocked(false);
    Step();
    EXPECT_TRUE(bound.Find("Enchant")->activeSelf());
    EXPECT_FALSE(bound.Find("VoidEnchant")->activeSelf());
    EXPECT_FALSE(bound.Find("Lock")->activeSelf());

    // Clicks carry the card; clean-up drops the listeners and the pictures.
    int clicks = 0;
    // The right card adds 1 and another one would add 100, so a total of exactly 1 proves both
    // that the event came once and that it carried this card.
    card->ClickEvent.AddListener([&](UI::GearCard* c) { clicks += c == card ? 1 : 100; });
    Step();
    EXPECT_TRUE(Click(bound));
    EXPECT_EQ(clicks, 1);
    card->CleanUp();
    // This listener sits on the gear's own entity, where only this card was bound, so the whole
    // component has to be gone.
    EXPECT_FALSE(own->hasWorldGearMCItemIDListener());
    // (other screens, the kept unit detail among them, may listen there too)
    WorldEntity* ui = rig.w().worldListenerUIEntity();
    // With no listeners left the component may be gone, so it is read only after this check; no
    // component at all also means the card has left.
    if (ui->hasWorldGearAnyUpgradeListener()) {
        const auto& listeners = ui->worldGearAnyUpgradeListener().value;
        // The list holds pointers to the listener interface, so the card is cast to that base
        // first, to compare pointers of one type.
        EXPECT_EQ(std::find(listeners.begin(), listeners.end(), static_cast<IWorldGearAnyUpgradeListener*>(card)), listeners.end());
    }
    EXPECT_EQ(bound.Find("Frame")->childCount(), 0u);
    EXPECT_EQ(card->ClickEvent.ListenerCount(), 0u);
}

// Three card types are taken in turn, each through its Init without an entity or set and then
// through a case that has more to show.
TEST_F(ValuCardTest, RelicPotAndMonsterCards) {
    // Relic: one star without an entity, the follow level's with one.
    Engine::SceneObject& relicObject = Instance("Common/Valu/RelicCard");
    auto* relic = relicObject.GetComponent<UI::RelicCard>();
    relic->Init(*rig.holder->Get<GameData::JsonObject::Relic>("RLC_1001"));
    // The lambda reads the object tree anew at each call, so it can be asked again after every
    // step. It counts the stars that are active and does not check which ones they are.
    auto stars = [&] {
        int n = 0;
        for (int i = 1; i <= 5; ++i) n += relicObject.Find("Stars/Star" + std::to_string(i))->activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(stars(), 1);
    EXPECT_EQ(relicObject.Find("Name")->GetComponent<Engine::Text>()->text, "RELIC_CROWN_RA");
    EXPECT_FALSE(relicObject.Find("Lock")->activeSelf());
    WorldEntity& relicE = MakeEntity();
    relicE.AddWorldGDRelic(rig.holder->Get<GameData::JsonObject::Relic>("RLC_1001"));
    relicE.AddWorldUnitFollowLevel(3);
    relic->Init(relicE.id().Value);
    // Level 3 shows at once after Init; the later change to 4 needs a Step to arrive.
    EXPECT_EQ(stars(), 3);
    relicE.ReplaceWorldUnitFollowLevel(4);
    Step();
    EXPECT_EQ(stars(), 4);
    relic->CleanUp();
    // Clean-up leaves no star lit at all, which differs from the single star of a card without an
    // entity.
    EXPECT_EQ(stars(), 0);
    EXPECT_FALSE(relicE.hasWorldUnitFollowLevelListener());

    // Pot: the set icon of its set, or ALL.
    Engine::SceneObject& potObject = canvasRoot->AddChild(std::make_unique<Engine::SceneObject>("Pot"));
    potObject.AddComponent<Engine::RectTransform>();
    potObject.AddChild(std::make_unique<Engine::SceneObject>("Set"));
    auto& pot = potObject.AddComponent<UI::RelicPotCard>();
    pot.RelicSetIconPanel = {"Set", true};
    pot.Init(*Item("pot_any", 2));
    EXPECT_EQ(potObject.Find("Set")->child(0)->name(), "ALL");
    EXPECT_TRUE(cardAssets.Asked("ui|Common/RelicSetIcon/ALL"));
    // The same card is filled a second time without a clean-up in between, as happens to a card
    // that is used again, so Init itself has to take the old icon away.
    pot.Init(*Item("pot_crown", 2));
    EXPECT_TRUE(cardAssets.Asked("ui|Common/RelicSetIcon/RLS_CROWN"));
    ASSERT_EQ(potObject.Find("Set")->childCount(), 1u) << "the old icon goes";
    EXPECT_EQ(potObject.Find("Set")->child(0)->name(), "RLS_CROWN");

    // Monster card: count 0 hides the text; the inventory gaining the item shows "x1".
    Engine::SceneObject& monsterObject = Instance("Common/Valu/MonsterCard");
    auto* monster = monsterObject.GetComponent<UI::MonsterCard>();
    monster->Init(std::string("mc_goblin"));
    EXPECT_FALSE(monsterObject.Find("Count")->activeSelf());
    EXPECT_EQ(monsterObject.Find("TypeIcon")->child(0)->name(), "CommonMonsterIcon");
    // The card listens to the count of any item, so a change to herocoin is a change it may hear
    // and has to pass over by comparing the id.
    ItemStack("herocoin", 9);
    Step();
    EXPECT_FALSE(monsterObject.Find("Count")->activeSelf()) << "another item";
    WorldEntity* goblin = ContextsExtensions::GetEntityWithWorldInvenItemID(rig.w(), "mc_goblin");
    // An entity for the goblin item is made only if the world has none, because the lookup by item
    // id expects a single entity for each id.
    if (!goblin) {
        goblin = &MakeEntity();
        goblin->AddWorldInvenItemID("mc_goblin");
    }
    // Replace also serves the entity just made, which has no count yet; the component is then
    // added.
    goblin->ReplaceWorldInvenItemCount(1);
    Step();
    EXPECT_TRUE(monsterObject.Find("Count")->activeSelf());
    EXPECT_EQ(monsterObject.Find("Count")->GetComponent<Engine::Text>()->text, "x1");
    // (The hub's own cards listen to every item count too.)
    WorldEntity* listenerUI = rig.w().worldListenerUIEntity();
    auto* asListener = static_cast<IWorldInvenAnyItemCountListener*>(monster);
    // The presence of the component would prove nothing here, since other cards share it, so the
    // list is searched for this card.
    EXPECT_TRUE(Listens(listenerUI->worldInvenAnyItemCountListener(), asListener));
    monster->CleanUp();
    // The first half guards the second: the list may be read only while the component is there.
    EXPECT_FALSE(listenerUI->hasWorldInvenAnyItemCountListener() && Listens(listenerUI->worldInvenAnyItemCountListener(), asListener));
}

// The collection book's use of a monster card: it lends the card a portrait, takes back the one
// shown before, and shows the common type icon of two the card makes once.
TEST_F(ValuCardTest, MonsterCardInTheCollectionBook) {
    cardAssets.Stub("ui", UI::MonsterCard::kBookBossTypeIcon);
    Engine::SceneObject& cardObject = Instance("Common/Valu/MonsterCard");
    auto* card = cardObject.GetComponent<UI::MonsterCard>();
    std::vector<UI::MonsterCard*> clicked;
    std::vector<Engine::SceneObject*> returned;
    // The second Init has to reuse the icons and take the place of the first one's callbacks.
    // Otherwise there would be four icons, and the single click at the end would be recorded
    // twice.
    for (int i = 0; i < 2; ++i)
        card->InitFromCollectBook(
            "mc_goblin", [&](UI::MonsterCard* c) { clicked.push_back(c); },
            [&](Engine::SceneObject* o) { returned.push_back(o); });
    Engine::SceneObject* types = cardObject.Find("TypeIcon");
    ASSERT_EQ(types->childCount(), 2u) << "the two type icons are made once";
    Engine::SceneObject* common = types->child(0);
    Engine::SceneObject* boss = types->child(1);
    EXPECT_EQ(common->name(), "CommonMonsterIcon");
    EXPECT_EQ(boss->name(), UI::MonsterCard::kBookBossTypeIcon);
    EXPECT_EQ(cardObject.Find("Count")->GetComponent<Engine::Text>()->text, "");

    // The portrait is made wrong on purpose: off centre, half size and switched off, so that each
    // thing the card has to reset shows up in the checks. The return type is spelled out because a
    // deduced one would drop the reference.
    auto portrait = [&](const char* name) -> Engine::SceneObject& {
        Engine::SceneObject& o = canvasRoot->AddChild(std::make_unique<Engine::SceneObject>(name));
        auto& rt = o.AddComponent<Engine::RectTransform>();
        rt.anchoredPosition = {40, -12};
        rt.localScale = {0.5f, 0.5f};
        // This adds the depth of 3, which the two-part anchored position cannot hold, so that the
        // check on z has something to find.
        o.SetLocalPosition({40, -12, 3});
        o.SetActive(false);
        return o;
    };
    Engine::SceneObject& first = portrait("first");
    // Reset moves the portrait under the thumbnail, centres it, sets its scale to 1 and switches
    // it on. The card has it only on loan and gives it back through the return callback.
    card->Reset("mc_goblin", &first);
    EXPECT_EQ(first.parent(), cardObject.Find("Thumbnail"));
    EXPECT_TRUE(first.activeSelf());
    EXPECT_EQ(first.localPosition().x, 0.f);
    EXPECT_EQ(first.localPosition().z, 0.f);
    EXPECT_EQ(first.GetComponent<Engine::RectTransform>()->localScale.x, 1.f);
    EXPECT_EQ(first.GetComponent<Engine::RectTransform>()->anchoredPosition.y, 0.f);
    EXPECT_TRUE(common->activeSelf());
    EXPECT_FALSE(boss->activeSelf());
    EXPECT_TRUE(returned.empty()) << "no portrait was shown before";
    EXPECT_FALSE(cardObject.Find("Name")->GetComponent<Engine::Text>()->text.empty());

    Engine::SceneObject& second = portrait("second");
    // The monster is the same as before, yet the portrait must still be exchanged; a shortcut for
    // an unchanged id would keep the first one on the card.
    card->Reset("mc_goblin", &second);
    EXPECT_EQ(returned, (std::vector<Engine::SceneObject*>{&first})) << "the shown portrait goes back to its owner";
    EXPECT_EQ(second.parent(), cardObject.Find("Thumbnail"));
    // The handler is called directly, so this checks who is told about a click and not how the
    // pointer finds the card.
    card->OnClickButton();
    EXPECT_EQ(clicked, (std::vector<UI::MonsterCard*>{card}));
}

// The panel is built by hand from eight toggles in one group, and each region it raises is
// recorded, so both the events and their order can be checked.
TEST_F(ValuCardTest, RegionFilterRaisesOnlyRealChanges) {
    Engine::SceneObject& panelObject = canvasRoot->AddChild(std::make_unique<Engine::SceneObject>("Regions"));
    auto& groupObject = panelObject;
    groupObject.AddComponent<Engine::ToggleGroup>();
    auto& panel = panelObject.AddComponent<UI::RegionFilterPanel>();
    // The position in this list is the index for toggle(i) below: 0 is All, 3 Baz, 6 Del and 7
    // Outlaw. The panel is given the paths in this same order, so the order must not change.
    const char* names[] = {"All", "Royal", "Underdog", "Baz", "Port", "GoldenDragon", "Del", "Outlaw"};
    for (const char* n : names) {
        Engine::SceneObject& t = panelObject.AddChild(std::make_unique<Engine::SceneObject>(n));
        // The group is found by the path "..", the toggle's parent, which is the panel object
        // itself.
        t.AddComponent<Engine::Toggle>().group = {"..", true};
        panel.RegionToggles.push_back({n, true});
    }
    std::vector<GameEnums::Region> raised;
    // The listener is added before the first Step, so an event raised while the panel starts up
    // would be recorded and fail the check that nothing was raised.
    panel.RegionChangedEvent.AddListener([&](GameEnums::Region r) { raised.push_back(r); });
    Step();
    auto toggle = [&](int i) { return panelObject.Find(names[i])->GetComponent<Engine::Toggle>(); };
    EXPECT_TRUE(toggle(0)->isOn()) << "no filter at first";
    EXPECT_TRUE(raised.empty());
    toggle(3)->SetIsOn(true);   // Baz
    toggle(6)->SetIsOn(true);   // Del
    toggle(7)->SetIsOn(true);   // Outlaw filters as well
    toggle(7)->SetIsOn(false);  // turning off raises nothing
    panel.SetRegion(GameEnums::Region::OUTLAW, false);  // the same region: nothing
    // Five calls leave three entries, one for each toggle that was switched on, in the order of
    // the calls.
    EXPECT_EQ(raised, (std::vector<GameEnums::Region>{GameEnums::Region::BAZ, GameEnums::Region::DEL, GameEnums::Region::OUTLAW}));
    // NULL_VAL stands for no filter and belongs to the All toggle. Coming from OUTLAW it is a real
    // change, so it is raised like any other region.
    panel.SetRegionToggleOn(GameEnums::Region::NULL_VAL);
    EXPECT_TRUE(toggle(0)->isOn());
    EXPECT_EQ(panel.Region(), GameEnums::Region::NULL_VAL);
    EXPECT_EQ(raised.back(), GameEnums::Region::NULL_VAL);
}

}  // namespace
