// The hub's reward displays over the World of the fixture login: which results open the popup on
// the hub (area passes show a toast instead), the tutorial form, and the cards made for grants in
// a container of a screen's own.
#include "game/ui/rewards/HubRewardDisplays.h"

#include <gtest/gtest.h>

#include "contexts/WorldEntity.h"
#include "game/base/types/Valu.h"
#include "game/contexts/ContextRecords.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/WorldHubRig.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/RewardPorts.h"
#include "game/protocol/FuncRes.h"
#include "game/ui/rewards/UIBattleRewardHub.h"
#include "game/ui/cards/UnitCard.h"
#include "contexts/WorldEntityIndices.h"
#include "game/world/WorldFacade.h"

namespace {

using ZR::Res::AddValuResult;
using ZR::Types::Valu::ValuObj;
using ZR::Types::Valu::ValuPtr;

// Makes bare scene objects in place of real cards. Each name records which factory method ran and
// with what, so a test can check the choice of card, its order and its new mark by comparing the
// names of a container's children.
class RecordingCards final : public UI::IValuCardFactory {
public:
    Engine::SceneObject* CreateValuCard(const ValuObj& valu, Engine::SceneObject& container, bool newMark) override {
        return &Make(container, "valu " + valu.GetTypeNameInCategory() + (newMark ? " new" : ""));
    }
    // The mark is a pointer and so has three states: null adds no suffix, true adds " new" and
    // false adds " old". A caller that passes no mark can therefore be told from one that passes
    // false.
    Engine::SceneObject* CreateUnitCard(WorldEntity& unitE, WorldEntity*, Engine::SceneObject& container, const bool* newMark) override {
        return &Make(container, "unit " + unitE.worldUnitGuid().Value + (newMark ? (*newMark ? " new" : " old") : ""));
    }
    // The relic arrives as an entity id, not a guid, so the name shows which entity the displays
    // resolved the grant's guid to.
    Engine::SceneObject* CreateRelicCard(int relicEid, Engine::SceneObject& container) override {
        return &Make(container, "relic " + std::to_string(relicEid));
    }

private:
    // The container owns the new object, so the pointer the factory methods return is good only
    // while the container keeps that child.
    static Engine::SceneObject& Make(Engine::SceneObject& container, const std::string& name) {
        return container.AddChild(std::make_unique<Engine::SceneObject>(name));
    }
};

// Wraps a value in an otherwise default result; tests set the addedRes fields they need
// afterwards. The pointer is taken by value, so passing a named one such as gold copies it and
// leaves it usable in later rows.
AddValuResult Grant(ValuPtr valu) {
    AddValuResult r;
    r.valuObj = std::move(valu);
    return r;
}

// The hub's reward displays, as the interface assembly makes them over the World of the
// fixture login: the hub's toast and modal stack show what they open.
class HubRewardDisplaysOverHub : public UITest::WorldHubScreen {
protected:
    std::string Toast() const { return hub->GetToastMessage()->shownText(); }
    // Empties the label itself, so that a toast left by one case can't be read as the result of
    // the next. Both the label and its text component may be null, in which case nothing is
    // cleared.
    void ClearToast() {
        if (UI::LocalizedText* text = hub->GetToastMessage()->Text)
            if (Engine::Text* t = text->text()) t->text.clear();
    }
};

TEST_F(HubRewardDisplaysOverHub, AreaPassesShowTheirToastAndNoPopup) {
    const ValuPtr gold = ValuObj::CreateValuCRN(CrnType::gold, 10);
    const ValuPtr pass = ValuObj::CreateValuITM("ITEM_AREA_PASS", 1);
    const ValuPtr pass2 = ValuObj::CreateValuITM("ITEM_AREA_PASS2", 1);
    // A grant marked as sent by mail still counts towards the popup: its row expects the
    // stack-full toast and two slots, one for gold and one for the potion.
    AddValuResult mailed = Grant(ValuObj::CreateValuITM("POTION", 3));
    mailed.addedRes.mailSent = true;
    mailed.addedRes.mail.type = "slotFull";
    // Each row pairs a result list and an opener with the expected toast and slot count. The same
    // list, second pass plus gold, appears with both openers: the common one expects a toast and 0
    // slots, the tutorial one no toast and 2 slots.
    const struct {
        const char* what;
        std::vector<AddValuResult> results;
        bool tutorial;
        std::string toast;  // the toast shown ("": none)
        std::size_t slots;  // 0: no popup
    } cases[] = {
        {"a pass among other grants", {Grant(gold), Grant(pass)}, false, "SHOP_AREA_PASS_UNLOCKED", 0},
        {"the second pass", {Grant(pass2), Grant(gold)}, false, "SHOP_AREA_PASS_UNLOCKED", 0},
        {"the tutorial keeps the second pass", {Grant(pass2), Grant(gold)}, true, "", 2},
        {"the tutorial removes the first", {Grant(pass), Grant(gold)}, true, "SHOP_AREA_PASS_UNLOCKED", 0},
        {"plain grants", {Grant(gold)}, false, "", 1},
        {"grants sent to the mail box", {Grant(gold), mailed}, false, "TOASTMSG_ITEM_STACK_FULL", 2},
        {"nothing", {}, false, "", 0},
    };
    UI::IRewardDisplays* displays = hub->GetRewardDisplays();
    ASSERT_NE(displays, nullptr) << "the assembly gives the hub its reward displays";
    for (const auto& c : cases) {
        ClearToast();
        UI::ModalUI* opened = c.tutorial ? displays->OpenTutorialRewardPopupUI(c.results, "desc", "")
                                         : displays->OpenCommonValuPopupUI("TITLE", c.results, "desc", "");
        // The cast gives null both when nothing was opened and when another kind of modal was. The
        // stack size check below tells these apart, as a stray modal would make it 1 where 0 is
        // expected.
        auto* popup = dynamic_cast<UI::CommonValuPopup*>(opened);
        EXPECT_EQ(Toast(), c.toast) << c.what;
        EXPECT_EQ(popup != nullptr, c.slots > 0) << c.what;
        EXPECT_EQ(hub->ModalStack().size(), c.slots > 0 ? 1u : 0u) << c.what;
        // Rows without a popup stop here, since the remaining checks dereference it and there is
        // nothing to close.
        if (!popup) continue;
        EXPECT_EQ(hub->TopModal(), popup) << c.what;
        EXPECT_EQ(popup->gameObject()->name(), c.tutorial ? "TutorialRewardPopup" : "CommonScrollPopup") << c.what;
        EXPECT_EQ(popup->GetIconGrid()->Slots().size(), c.slots) << c.what;
        EXPECT_TRUE(popup->gameObject()->Find("DescPanel")->activeSelf());
        // The popup has to be gone before the next row, because each row expects a stack of
        // exactly 0 or 1. The clock is advanced before the check, and a popup still open ends the
        // test rather than spoiling later rows.
        PressBack();
        AdvanceUnscaled(0.5f);
        ASSERT_FALSE(hub->IsAnyModalUIOpen()) << c.what << ": the back key closes it";
    }
}

// What the displays make for each grant: the displays over the hub's reward operations and the
// rig's World, with a recording card factory in place of the package's cards.
TEST_F(HubRewardDisplaysOverHub, EachGrantGetsTheCardOfWhatItMade) {
    // The cards and the reward hub are declared before the displays built from them. Locals are
    // destroyed in reverse order, so the displays go first.
    RecordingCards cards;
    UI::Rewards::UIBattleRewardHub rewardHub{&ui->Services()};
    World::WorldFacade& f = rig.f();
    UI::HubRewardDisplays displays{rewardHub, cards, f, rig.helper.get()};
    ZR::Res::Unit newUnit;
    newUnit.meta.typeID = "KNIGHT_R1";
    newUnit.meta.guid = "u-new";
    rig.worldInst->CreateWorldInstUserUnit(newUnit);
    ASSERT_NE(ContextsExtensions::GetEntityWithWorldUnitGuid(rig.w(), "u-new"), nullptr);
    // This entity gets just a relic guid, which is what the relic grant below refers to. Its id is
    // read back for the expected name, so no fixed number is assumed.
    WorldEntity* relic = rig.w().CreateEntity();
    relic->AddWorldRelicGuid("r-new");
    WorldEntity* knightStats = f.GetHeroStatsUnitEntity("KNIGHT_R1");
    WorldEntity* archerStats = f.GetHeroStatsUnitEntity("ARCHER_R1");
    ASSERT_TRUE(knightStats && archerStats) << "the fixture account's hero stats";
    // These counts set up the new marks expected below: with no unit entity to show, the archer
    // with get 0 has its value card marked new, while the knight with get 1 has not. The knight's
    // firstGot goes with the mark on the unit card for u-new.
    knightStats->worldHeroStatsUnitValues().Value->firstGot = true;
    knightStats->worldHeroStatsUnitValues().Value->get = 1;
    archerStats->worldHeroStatsUnitValues().Value->get = 0;

    auto unit = [](const char* unitID, const char* guid) {
        AddValuResult r = Grant(ValuObj::CreateValuUNT(unitID));
        r.addedRes.unitGuid = guid;
        return r;
    };
    AddValuResult relicGrant = Grant(ValuObj::CreateValuRLC("R1"));
    relicGrant.addedRes.relicGuid = "r-new";
    AddValuResult lostRelic = Grant(ValuObj::CreateValuRLC("R2"));
    lostRelic.addedRes.relicGuid = "nobody";
    // In order: a hero the World holds, two unit grants with an empty guid, a relic it holds, a
    // relic and a unit whose guid matches no entity, and a plain currency. Just the first and
    // fourth can resolve to an entity; the other five are expected as value cards.
    const std::vector<AddValuResult> results = {unit("KNIGHT_R1", "u-new"), unit("ARCHER_R1", ""), unit("KNIGHT_R1", ""), relicGrant,
                                                lostRelic, unit("KNIGHT_R1", "nobody"), Grant(ValuObj::CreateValuCRN(CrnType::gold, 5))};

    auto names = [](const Engine::SceneObject& container) {
        std::vector<std::string> out;
        for (const auto& c : container.children()) out.push_back(c->name());
        return out;
    };
    Engine::SceneObject& container = uiMainRoot->AddChild(std::make_unique<Engine::SceneObject>("Content"));
    // Gives the call something to remove: if the container were not emptied, this name would come
    // first in the list compared below.
    container.AddChild(std::make_unique<Engine::SceneObject>("earlier card"));
    displays.AddValuCardToTransformFromGacha(container, results);
    const std::vector<std::string> fromGacha = {"unit u-new new", "valu ARCHER_R1 new", "valu KNIGHT_R1", "relic " + std::to_string(relic->id().Value),
                                                "valu R2", "valu KNIGHT_R1", "valu gold"};
    EXPECT_EQ(names(container), fromGacha) << "the container is emptied first; a guid the World lacks falls back to a value card";

    Engine::SceneObject& other = uiMainRoot->AddChild(std::make_unique<Engine::SceneObject>("Other"));
    // The same grant that gave "unit u-new new" above now gives no suffix at all, so the factory
    // received a null mark and not a false one.
    displays.AddAddValuResultToTransform(other, results[0], false);
    EXPECT_EQ(names(other), std::vector<std::string>{"unit u-new"}) << "outside a gacha the new mark is left alone";

    // The container still holds the seven cards from the gacha call. Expecting exactly two names
    // shows that this overload, which takes bare values instead of results, also clears it first.
    displays.AddValuCardToTransform(container, {ValuObj::CreateValuCRN(CrnType::gold, 1), ValuObj::CreateValuITM("POTION", 2)});
    EXPECT_EQ(names(container), (std::vector<std::string>{"valu gold", "valu POTION"}));
    uiMainRoot->DestroyChild(other);
    uiMainRoot->DestroyChild(container);
}

// The hub's own displays fill a screen's container with the package's cards, one per grant: the
// new hero's card shows that unit.
TEST_F(HubRewardDisplaysOverHub, TheHubsDisplaysMakeThePackagesCards) {
    ZR::Res::Unit newUnit;
    newUnit.meta.typeID = "KNIGHT_R1";
    newUnit.meta.guid = "u-new";
    rig.worldInst->CreateWorldInstUserUnit(newUnit);
    // Kept so that the card can be compared with this very entity by pointer, not just with a unit
    // of the same type.
    WorldEntity* hero = ContextsExtensions::GetEntityWithWorldUnitGuid(rig.w(), "u-new");
    ASSERT_NE(hero, nullptr);
    AddValuResult unit = Grant(ValuObj::CreateValuUNT("KNIGHT_R1"));
    unit.addedRes.unitGuid = "u-new";
    UI::IRewardDisplays* displays = hub->GetRewardDisplays();
    ASSERT_NE(displays, nullptr);
    Engine::SceneObject& container = uiMainRoot->AddChild(std::make_unique<Engine::SceneObject>("Content"));
    container.AddChild(std::make_unique<Engine::SceneObject>("earlier card"));
    displays->AddValuCardToTransformFromGacha(container, std::vector<AddValuResult>{unit, Grant(ValuObj::CreateValuCRN(CrnType::gold, 5))});
    // Stops the test on a wrong count, because the checks below index children 0 and 1 directly.
    // Children follow grant order, so the hero is at 0 and the gold at 1.
    ASSERT_EQ(container.children().size(), 2u) << "the earlier card goes; one card per grant";
    auto* heroCard = container.children()[0]->GetComponent<UI::UnitCard::UnitCard>();
    ASSERT_NE(heroCard, nullptr);
    EXPECT_EQ(heroCard->GetUnitEntity(), hero);
    EXPECT_EQ(container.children()[1]->GetComponent<UI::UnitCard::UnitCard>(), nullptr) << "gold gets a currency card";
    uiMainRoot->DestroyChild(container);
}

}  // namespace
