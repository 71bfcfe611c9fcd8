// The hub's reward displays: which results open the popup on the hub (area passes show a toast
// instead), the tutorial form, and the cards made for grants in a container of a screen's own.
#include "game/ui/rewards/HubRewardDisplays.h"

#include <gtest/gtest.h>

#include "contexts/WorldEntity.h"
#include "game/base/types/Valu.h"
#include "game/contexts/ContextRecords.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/WorldHubRig.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/RewardPorts.h"
#include "game/ui/rewards/RewardsFixture.h"
#include "game/world/WorldFacade.h"

namespace {

using namespace RewardsTest;
using ZR::Res::AddValuResult;
using ZR::Types::Valu::ValuObj;
using ZR::Types::Valu::ValuPtr;

class RecordingCards final : public UI::Rewards::IValuCardFactory {
public:
    Engine::SceneObject* CreateValuCard(const ValuObj& valu, Engine::SceneObject& container, bool newMark) override {
        return &Make(container, "valu " + valu.GetTypeNameInCategory() + (newMark ? " new" : ""));
    }
    Engine::SceneObject* CreateUnitCard(WorldEntity& unitE, WorldEntity*, Engine::SceneObject& container, const bool* newMark) override {
        return &Make(container, "unit " + unitE.worldUnitGuid().Value + (newMark ? (*newMark ? " new" : " old") : ""));
    }
    Engine::SceneObject* CreateRelicCard(int relicEid, Engine::SceneObject& container) override {
        return &Make(container, "relic " + std::to_string(relicEid));
    }

private:
    static Engine::SceneObject& Make(Engine::SceneObject& container, const std::string& name) {
        return container.AddChild(std::make_unique<Engine::SceneObject>(name));
    }
};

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
    void ClearToast() {
        if (UI::LocalizedText* text = hub->GetToastMessage()->Text)
            if (Engine::Text* t = text->text()) t->text.clear();
    }
};

TEST_F(HubRewardDisplaysOverHub, AreaPassesShowTheirToastAndNoPopup) {
    const ValuPtr gold = ValuObj::CreateValuCRN(CrnType::gold, 10);
    const ValuPtr pass = ValuObj::CreateValuITM("ITEM_AREA_PASS", 1);
    const ValuPtr pass2 = ValuObj::CreateValuITM("ITEM_AREA_PASS2", 1);
    AddValuResult mailed = Grant(ValuObj::CreateValuITM("POTION", 3));
    mailed.addedRes.mailSent = true;
    mailed.addedRes.mail.type = "slotFull";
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
        auto* popup = dynamic_cast<UI::CommonValuPopup*>(opened);
        EXPECT_EQ(Toast(), c.toast) << c.what;
        EXPECT_EQ(popup != nullptr, c.slots > 0) << c.what;
        EXPECT_EQ(hub->ModalStack().size(), c.slots > 0 ? 1u : 0u) << c.what;
        if (!popup) continue;
        EXPECT_EQ(hub->TopModal(), popup) << c.what;
        EXPECT_EQ(popup->gameObject()->name(), c.tutorial ? "TutorialRewardPopup" : "CommonScrollPopup") << c.what;
        EXPECT_EQ(popup->GetIconGrid()->Slots().size(), c.slots) << c.what;
        EXPECT_TRUE(popup->gameObject()->Find("DescPanel")->activeSelf());
        PressBack();
        AdvanceUnscaled(0.5f);
        ASSERT_FALSE(hub->IsAnyModalUIOpen()) << c.what << ": the back key closes it";
    }
}

// What the displays make for each grant, over a recording card factory (no screen, no binding).
struct CardsOnly {
    std::vector<std::string> Names(const Engine::SceneObject& container) const {
        std::vector<std::string> out;
        for (const auto& c : container.children()) out.push_back(c->name());
        return out;
    }
    UiAssets assets;
    Engine::SceneObject canvas{"Canvas"};
    WorldAreaTest::AreaFixture world{WithScreenTables({})};
    StandInHub hub{assets, canvas};
    RecordingCards cards;
    UI::HubRewardDisplays displays{hub, cards, world.f()};
};

TEST(HubRewardDisplays, EachGrantGetsTheCardOfWhatItMade) {
    CardsOnly s;
    World::WorldFacade& f = s.world.f();
    WorldEntity* hero = s.world.Make();
    hero->AddId(40);
    hero->AddWorldUnitGuid("u-new");
    WorldEntity* relic = s.world.Make();
    relic->AddId(41);
    relic->AddWorldRelicGuid("r-new");
    f.GetHeroStatsUnitEntity("KNIGHT")->worldHeroStatsUnitValues().Value->firstGot = true;
    f.GetHeroStatsUnitEntity("KNIGHT")->worldHeroStatsUnitValues().Value->get = 1;
    f.GetHeroStatsUnitEntity("ARCHER")->worldHeroStatsUnitValues().Value->get = 0;

    auto unit = [](const char* unitID, const char* guid) {
        AddValuResult r = Grant(ValuObj::CreateValuUNT(unitID));
        r.addedRes.unitGuid = guid;
        return r;
    };
    AddValuResult relicGrant = Grant(ValuObj::CreateValuRLC("R1"));
    relicGrant.addedRes.relicGuid = "r-new";
    AddValuResult lostRelic = Grant(ValuObj::CreateValuRLC("R2"));
    lostRelic.addedRes.relicGuid = "nobody";
    const std::vector<AddValuResult> results = {unit("KNIGHT", "u-new"), unit("ARCHER", ""), unit("KNIGHT", ""), relicGrant,
                                                lostRelic, unit("KNIGHT", "nobody"), Grant(ValuObj::CreateValuCRN(CrnType::gold, 5))};

    Engine::SceneObject& container = s.canvas.AddChild(std::make_unique<Engine::SceneObject>("Content"));
    container.AddChild(std::make_unique<Engine::SceneObject>("earlier card"));
    s.displays.AddValuCardToTransformFromGacha(container, results);
    const std::vector<std::string> fromGacha = {"unit u-new new", "valu ARCHER new", "valu KNIGHT", "relic " + std::to_string(relic->id().Value),
                                                "valu R2",        "valu KNIGHT",     "valu gold"};
    EXPECT_EQ(s.Names(container), fromGacha) << "the container is emptied first; a guid the World lacks falls back to a value card";

    Engine::SceneObject& other = s.canvas.AddChild(std::make_unique<Engine::SceneObject>("Other"));
    s.displays.AddAddValuResultToTransform(other, results[0], false);
    EXPECT_EQ(s.Names(other), std::vector<std::string>{"unit u-new"}) << "outside a gacha the new mark is left alone";

    s.displays.AddValuCardToTransform(container, {ValuObj::CreateValuCRN(CrnType::gold, 1), ValuObj::CreateValuITM("POTION", 2)});
    EXPECT_EQ(s.Names(container), (std::vector<std::string>{"valu gold", "valu POTION"}));
}

}  // namespace
