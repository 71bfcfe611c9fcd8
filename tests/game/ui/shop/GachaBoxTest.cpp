// The shop's gacha boxes on the interface hub: a box product's buy reply opens the box opening
// with what the box held; the box, card and result phases driven by clicks, the animations' end
// events and the back key; the drop-chance popup from the box card's chance button; the
// item-choice frame's receive event; the box opening's sounds through its helper. The box rules as
// tables.
#include "game/ui/shop/ShopRig.h"

#include <algorithm>

#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/protocol/SharedReply.h"
#include "game/protocol/ShopReplies.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/shop/GachaBox.h"
#include "game/ui/shop/ShopRules.h"
#include "platform/engine/Controls.h"
#include "platform/engine/UIControls.h"

namespace {

using namespace ShopTest;
using UI::Shop::GachaResult;
using UI::Shop::NewGachaBoxOpen;

// Types map to art by exact ranges, not by their hundreds: 106 has art and 107 none, 201 has art
// and 200 none, and within the three hundreds 300 gives Mon while 336 and 350 give LimitedUnit.
TEST(GachaBoxRules, TheBoxArtOfEachBoxType) {
    using UI::Shop::GachaBoxArt;
    const std::pair<int, GachaBoxArt> cases[] = {
        {101, GachaBoxArt::UnitA}, {102, GachaBoxArt::UnitA},         {104, GachaBoxArt::UnitB},         {106, GachaBoxArt::UnitC},
        {201, GachaBoxArt::Mon},   {230, GachaBoxArt::Mon},           {300, GachaBoxArt::Mon},           {350, GachaBoxArt::LimitedUnit},
        {336, GachaBoxArt::LimitedUnit}, {412, GachaBoxArt::LimitedRegion}, {430, GachaBoxArt::LimitedRegion}, {11, GachaBoxArt::None},
        {0, GachaBoxArt::None},    {107, GachaBoxArt::None},          {200, GachaBoxArt::None},          {501, GachaBoxArt::None}};
    for (const auto& [type, art] : cases) EXPECT_EQ(UI::Shop::BoxArtOf(type), art) << type;
}

// The pair 79 and 80 pins the threshold; 260 and 99999 show that no upper bound ends the legendary
// range.
TEST(GachaBoxRules, LegendaryFromGradeEightyUp) {
    for (const auto& [grade, legend] : std::initializer_list<std::pair<int, bool>>{{60, false}, {70, false}, {79, false}, {80, true}, {90, true}, {260, true}, {99999, true}})
        EXPECT_EQ(UI::Shop::IsLegendaryGrade(grade), legend) << grade;
}

// A card's own interval delays the cards after it, not itself, so a legendary card shows on time
// and the next one waits longer.
TEST(GachaBoxRules, ResultCardsAppearAfterTheSummedIntervalsOfTheCardsBefore) {
    std::vector<bool> legend(10, false);
    legend[1] = true;
    // The second argument is the interval of a plain card, the third that of a legendary one.
    const auto s = UI::Shop::ResultCardSchedule(legend, 0.2f, 1.0f);
    // Card 1 is legendary and shows at 0.2; card 2 then waits 1.0 more and shows at 1.2, and each
    // later card adds 0.2 up to 2.6 for card 9.
    const float expected[] = {0, 0.2f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.2f, 2.4f, 2.6f};
    ASSERT_EQ(s.showAt.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(s.showAt[i], expected[i], 1e-5) << i;
    // The last card's start, its own interval and a fixed half second: 2.6 + 0.2 + 0.5 = 3.3.
    EXPECT_NEAR(s.closeAt, 3.3f, 1e-5);
    // A negative interval counts as none.
    const auto n = UI::Shop::ResultCardSchedule({false, true, false}, -1.0f, 0.5f);
    // With -1 taken as 0, card 1 shows together with card 0; card 2 follows the legendary 0.5, and
    // the close comes at 0.5 + 0 + 0.5 = 1.0.
    EXPECT_NEAR(n.showAt[1], 0, 1e-6);
    EXPECT_NEAR(n.showAt[2], 0.5f, 1e-6);
    EXPECT_NEAR(n.closeAt, 1.0f, 1e-6);
}

// The family is the part of the type's name before its first underscore, so Unit_REDEDED_fixed_1
// gives Unit. A type without a name falls back to its number as text.
TEST(GachaBoxRules, TheChanceFamilyAndTheChanceText) {
    EXPECT_EQ(UI::Shop::BoxChancePrefix(104), "UnitB");
    EXPECT_EQ(UI::Shop::BoxChancePrefix(213), "MonGO");
    EXPECT_EQ(UI::Shop::BoxChancePrefix(301), "Unit") << "Unit_REDEDED_fixed_1";
    EXPECT_EQ(UI::Shop::BoxChancePrefix(411), "UnitGO");
    EXPECT_EQ(UI::Shop::BoxChancePrefix(999), "999") << "a value without a name";
    EXPECT_EQ(UI::Shop::MarketBoxTypeName(336), "Unit_RIR_UDE_fixed_10");
    // The text keeps a needed decimal and drops an empty one: 12.0 reads "12 %", not "12.0 %".
    EXPECT_EQ(UI::Shop::ChanceText(0.5f), "0.5 %");
    EXPECT_EQ(UI::Shop::ChanceText(12.0f), "12 %");
    EXPECT_EQ(UI::Shop::ChanceText(87.5f), "87.5 %");
}

// Fixture that brings a box opening up from a server reply and walks its phases. BuyBox feeds the
// reply in, OpenTheBox takes the opening to its first card, and ResultUnits reads back what the
// result layout holds, to compare with the ids BuyBox drew.
class GachaBox : public ShopScreen {
protected:
    void SetUp() override {
        // The base set-up comes first because the check and the texts below use the hub and text
        // table it prepares.
        ShopScreen::SetUp();
        // The result cards are made by the hub's reward displays, which the assembly made over
        // the rig's World.
        ASSERT_NE(hub->GetRewardDisplays(), nullptr) << "the assembly gave the hub no reward displays";
        for (const auto& [id, text] : std::initializer_list<std::pair<const char*, const char*>>{{"BOX_HERO", "Hero Box"}, {"BOX_EPIC", "Epic Box"}})
            texts.Add(id, text);
    }

    // The account's heroes (guid, type) in a fixed order: the box's draws are some of them.
    std::vector<std::pair<std::string, std::string>> Heroes() {
        std::vector<std::pair<std::string, std::string>> out;
        // Entities without game data are skipped, since the unit id is read from that data.
        for (WorldEntity* e : rig.w().GetGroup(WorldMatcher::WorldUnitGuid()).GetEntities())
            if (e->hasWorldGDUnit() && e->worldGDUnit().GDUnit != nullptr) out.emplace_back(e->worldUnitGuid().Value, e->worldGDUnit().GDUnit->id);
        // Sorting by guid makes the draws independent of the group's own order, so the same
        // account gives the same box each time.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The buy reply of a box product holding that many of the account's heroes, on the shown
    // shop; `drawn` gets their unit ids in order.
    NewGachaBoxOpen* BuyBox(int count, int boxType = 104, const std::string& fec = "OK", std::vector<std::string>* drawn = nullptr) {
        // A null result stands for a shop that did not open as well as for a reply that opened no
        // box, so callers check the pointer before using it.
        if (OpenShop(MainTabType::Other, SubTabType::Daily) == nullptr) return nullptr;
        auto reply = ZR::ShareReply(ZR::Res::ShopBuyPrdV2{});
        reply->fec = fec;
        reply->marketBoxType = boxType;
        ZR::Res::AddValuResult draw;
        const auto heroes = Heroes();
        // An empty hero list ends the loop at once, which also keeps the modulo below from
        // dividing by zero; the box is then sent empty.
        for (int i = 0; i < count && !heroes.empty(); ++i) {
            // Draws wrap round when the box holds more than the account has: with four heroes,
            // draw 4 is hero 0 again. The same unit can therefore appear twice in one box.
            const auto& [guid, type] = heroes[static_cast<std::size_t>(i) % heroes.size()];
            ZR::Res::AddValuResultByGacha g;
            // Each draw carries the unit's type as the valuable and the guid of a unit already in
            // the world as the added resource, so the reply refers to a unit that exists.
            g.valuObj = ZR::Types::Valu::ValuObj::CreateValuUNT(type);
            g.addedRes.unitGuid = guid;
            draw.addedValusByGacha.push_back(g);
            if (drawn != nullptr) drawn->push_back(type);
        }
        reply->addValuResults.push_back(draw);
        // The reply enters as a world entity under the buy route's name, so no buy button is
        // clicked and no request has to be answered.
        rig.w().CreateEntity()->AddWorldProxyServerResp("shop/buyPrdV2", reply);
        Step(2);
        // Looked up by type after the frames have run; a refused buy leaves nothing to find and
        // gives null.
        return hub->IsWindowOfTypeObject<NewGachaBoxOpen>();
    }
    static Engine::SceneObject& At(NewGachaBoxOpen& s, const std::string& path) {
        Engine::SceneObject* o = s.gameObject()->Find(path);
        // Throwing names the missing path in the test's failure, where a null dereference would
        // end the whole run.
        if (o == nullptr) throw std::runtime_error("no object " + path);
        return *o;
    }
    // Parents count too: an object inside a hidden phase reads as inactive even when its own flag
    // is set.
    static bool Active(NewGachaBoxOpen& s, const std::string& path) { return At(s, path).activeInHierarchy(); }
    // The path must name an object that has a Button of its own.
    static bool Usable(NewGachaBoxOpen& s, const std::string& path) { return At(s, path).GetComponent<Engine::Button>()->interactable; }
    // Waits until the phase shows, at most that long.
    bool WaitFor(NewGachaBoxOpen& s, const std::string& phase, float seconds) {
        // The phase is tested before each frame, so one already showing costs no time, and a phase
        // that never comes ends the wait after the given seconds instead of hanging.
        for (float t = 0; t < seconds && !Active(s, phase); t += kFrame) Step();
        return Active(s, phase);
    }
    // The box opened through its button once usable.
    void OpenTheBox(NewGachaBoxOpen& s) {
        // Just over the half second for which the open button stays locked. The helper returns
        // void because the fatal assertions below need that.
        Wait(0.6f);
        ASSERT_TRUE(Usable(s, "PhaseBoxOpen/OpenButton"));
        ASSERT_TRUE(Click(At(s, "PhaseBoxOpen/OpenButton")));
        ASSERT_TRUE(WaitFor(s, "PhaseCardOpen", 2.0f)) << "the box animation's end opens the first card";
    }
    // The ids of the valuables shown on the result layout, in place order.
    static std::vector<std::string> ResultUnits(NewGachaBoxOpen& s) {
        std::vector<std::string> ids;
        // Cards still waiting for their turn are read as well: the box of eleven gets ten ids here
        // while ShownResultCount is still below ten. Places without a card or unit data add
        // nothing.
        for (Engine::SceneObject* place : s.ResultTransforms())
            if (auto* card = place->GetComponentInChildren<UI::UnitCard::UnitCard>(true); card != nullptr && card->GetUnitData() != nullptr)
                ids.push_back(card->GetUnitData()->id);
        return ids;
    }
};

TEST_F(GachaBox, ABoxOfElevenOpensTenCardsOneByOneAndShowsTheFirstTenAfterEachOther) {
    std::vector<std::string> units;
    // Eleven is one more than the result has places for, so the test sees the surplus draw being
    // left out.
    NewGachaBoxOpen* s = BuyBox(11, 104, "OK", &units);
    ASSERT_NE(s, nullptr) << "the box product's reply opens the box";
    EXPECT_EQ(hub->IsWindowOfTypeObject<UI::MsgPopup>(), nullptr) << "the box in place of the message";
    EXPECT_TRUE(Active(*s, "PhaseBoxOpen/Box/UnitB"));
    for (const char* other : {"UnitA", "UnitC", "Mon", "LimitedUnit", "LimitedRegion"})
        EXPECT_FALSE(Active(*s, std::string("PhaseBoxOpen/Box/") + other)) << other;
    EXPECT_TRUE(s->IsTen());
    EXPECT_FALSE(Usable(*s, "PhaseBoxOpen/OpenButton")) << "usable only after half a second";
    // Still inside the half second, so the button must stay locked; OpenTheBox then waits past it.
    Wait(0.3f);
    EXPECT_FALSE(Usable(*s, "PhaseBoxOpen/OpenButton"));
    OpenTheBox(*s);
    EXPECT_FALSE(Active(*s, "PhaseBoxOpen"));
    // One card per end of the card animation: indexes 0 to 9, then the result.
    int seen = 0;
    // The index is read before each step because the step that ends the last card also leaves this
    // phase. The 20 second bound turns a stuck animation into a failure at the result check.
    for (float t = 0; t < 20 && Active(*s, "PhaseCardOpen"); t += kFrame) {
        seen = std::max(seen, s->ValuIdx());
        Step();
    }
    // Index 9 is the tenth card; an index of 10 would mean the eleventh was opened too.
    EXPECT_EQ(seen, 9);
    ASSERT_TRUE(Active(*s, "PhaseResult"));
    EXPECT_TRUE(Active(*s, "PhaseResult/ResultTen"));
    EXPECT_FALSE(Active(*s, "PhaseResult/ResultOne"));
    ASSERT_EQ(s->ResultTransforms().size(), 10u);
    const std::vector<std::string> first10(units.begin(), units.begin() + 10);
    EXPECT_EQ(ResultUnits(*s), first10) << "the eleventh is neither opened nor shown";
    // The cards appear one after another, the close button half a second after the last.
    EXPECT_LT(s->ShownResultCount(), 10u);
    EXPECT_FALSE(Usable(*s, "PhaseResult/ResultButton"));
    // Stops on the frame the tenth card appears, so the check that the close button is still
    // locked falls inside the delay after it.
    for (float t = 0; t < 15 && s->ShownResultCount() < 10; t += kFrame) Step();
    EXPECT_EQ(s->ShownResultCount(), 10u);
    EXPECT_TRUE(At(*s, "PhaseResult/ResultTen/Card9").activeSelf());
    EXPECT_FALSE(Usable(*s, "PhaseResult/ResultButton")) << "the last card's interval and half a second after it";
    for (float t = 0; t < 3 && !Usable(*s, "PhaseResult/ResultButton"); t += kFrame) Step();
    ASSERT_TRUE(Usable(*s, "PhaseResult/ResultButton"));
    ASSERT_TRUE(Click(At(*s, "PhaseResult/ResultButton")));
    Step(2);
    EXPECT_EQ(hub->IsWindowOfTypeObject<NewGachaBoxOpen>(), nullptr);
}

// The box's and the card's animations call the box opening's sound helper by their events
// (the card through its own helper), the result cuts what the helper started and loops its own
// sound, and closing the result ends that loop.
TEST_F(GachaBox, TheBoxOpeningsAnimationsAndResultPlayTheirSoundsThroughItsHelper) {
    const std::vector<std::string> ids{"UI_SHOP_BOX_OPEN", "UI_SHOP_CUPANMAN", "UI_GOTCHA_1", "UI_GOTCHA_2",
                                       "UI_GOTCHA_3",      "UI_GOTCHA_4",      "UI_GOTCHA_RESULT"};
    for (const std::string& id : ids) {
        soundAssets.AddSO("Sound", "/Clips/DEFAULT/" + id, {Sound::SOUNDDATA_GROUPID::UI, "Clips/UI/" + id, 1, 1});
        soundAssets.AddClip("Sound", "Clips/UI/" + id, 5);
    }
    // Keeps the opening's seven sounds and the close sound, so other interface sounds cannot upset
    // the comparison. It reads the played list afresh on each call.
    const auto gachaSounds = [&] {
        std::vector<std::string> out;
        for (const std::string& id : PlayedSfx())
            if (id == "UI_CLOSE" || std::find(ids.begin(), ids.end(), id) != ids.end()) out.push_back(id);
        return out;
    };
    // Below ten draws a single card opens, so each card sound is expected once.
    NewGachaBoxOpen* s = BuyBox(9, 104);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->SfxHelper(), nullptr) << "the template names the box opening's sound helper";
    OpenTheBox(*s);
    ASSERT_TRUE(WaitFor(*s, "PhaseResult", 3.0f));
    EXPECT_EQ(gachaSounds(), (std::vector<std::string>{"UI_SHOP_BOX_OPEN", "UI_SHOP_CUPANMAN", "UI_GOTCHA_1", "UI_GOTCHA_2",
                                                       "UI_GOTCHA_3", "UI_GOTCHA_4", "UI_GOTCHA_RESULT"}));
    std::vector<std::string> playing;
    // Each of the seven clip paths contains one of these two fragments, so sounds from elsewhere
    // stay out of the list.
    for (const auto& p : soundManager.playing())
        if (p.clip.find("GOTCHA") != std::string::npos || p.clip.find("UI_SHOP_") != std::string::npos) playing.push_back(p.clip);
    EXPECT_EQ(playing, (std::vector<std::string>{"Clips/UI/UI_GOTCHA_2", "Clips/UI/UI_GOTCHA_RESULT"}))
        << "the box open sound is never cut; the card moves are";
    for (float t = 0; t < 5 && !Usable(*s, "PhaseResult/ResultButton"); t += kFrame) Step();
    ASSERT_TRUE(Click(At(*s, "PhaseResult/ResultButton")));
    Step(2);
    EXPECT_EQ(gachaSounds().back(), "UI_CLOSE");
    for (const auto& p : soundManager.playing()) EXPECT_NE(p.clip, "Clips/UI/UI_GOTCHA_RESULT") << "the result loop ended";
}

TEST_F(GachaBox, ABoxOfNineOpensOneCardAndShowsTheFirstOnly) {
    std::vector<std::string> units;
    // Nine draws stay below the ten-card layout, so the other eight are neither opened nor shown.
    NewGachaBoxOpen* s = BuyBox(9, 230, "OK", &units);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(Active(*s, "PhaseBoxOpen/Box/Mon"));
    EXPECT_FALSE(s->IsTen());
    OpenTheBox(*s);
    ASSERT_TRUE(WaitFor(*s, "PhaseResult", 3.0f)) << "the first card's end goes to the result";
    EXPECT_EQ(s->ValuIdx(), 0);
    EXPECT_TRUE(Active(*s, "PhaseResult/ResultOne"));
    EXPECT_FALSE(Active(*s, "PhaseResult/ResultTen"));
    EXPECT_EQ(ResultUnits(*s), std::vector<std::string>{units[0]});
}

TEST_F(GachaBox, TheBackKeyWaitsOnTheBoxSkipsTheCardsAndClosesOnlyOnceTheCloseButtonIsUsable) {
    // A type without art must still run through the phases; ten draws leave cards to skip.
    NewGachaBoxOpen* s = BuyBox(10, 11);
    ASSERT_NE(s, nullptr);
    for (const char* art : {"UnitA", "UnitB", "UnitC", "Mon", "LimitedUnit", "LimitedRegion"})
        EXPECT_FALSE(Active(*s, std::string("PhaseBoxOpen/Box/") + art)) << "type 11 shows no box art";
    // Waiting until the open button is usable shows that the back key is ignored by the phase
    // itself, not because of the button's delay.
    Wait(0.6f);
    PressBack();
    Step(2);
    EXPECT_TRUE(Active(*s, "PhaseBoxOpen")) << "nothing in the box phase";
    OpenTheBox(*s);
    PressBack();
    Step();
    ASSERT_TRUE(Active(*s, "PhaseResult")) << "the back key skips to the result";
    // An index below 9 proves the key jumped to the result rather than the cards running out.
    EXPECT_LT(s->ValuIdx(), 9);
    PressBack();
    Step();
    EXPECT_NE(hub->IsWindowOfTypeObject<NewGachaBoxOpen>(), nullptr) << "the cards are still appearing";
    // The same key that was ignored a moment ago closes the window once this wait is over.
    for (float t = 0; t < 15 && !Usable(*s, "PhaseResult/ResultButton"); t += kFrame) Step();
    PressBack();
    Step(2);
    EXPECT_EQ(hub->IsWindowOfTypeObject<NewGachaBoxOpen>(), nullptr);
}

TEST_F(GachaBox, TheSkipButtonGoesToTheResultAndARefusedBuyOpensNoBox) {
    NewGachaBoxOpen* s = BuyBox(1);
    ASSERT_NE(s, nullptr);
    OpenTheBox(*s);
    ASSERT_TRUE(Click(At(*s, "PhaseCardOpen/SkipButton")));
    Step();
    EXPECT_TRUE(Active(*s, "PhaseResult"));
    // The first opening must be gone, or the lookup by type in the next BuyBox could find it in
    // place of a new one.
    hub->ForceCloseAllMenusAndModals();
    Step(2);
    // The refused reply still carries a draw and a box type, so it is the code other than OK that
    // keeps the box shut.
    EXPECT_EQ(BuyBox(1, 104, "CRN_NOT_ENOUGH"), nullptr);
    ASSERT_NE(hub->GetToastMessage(), nullptr);
    EXPECT_EQ(hub->GetToastMessage()->shownText(), "MARKET_FAILED_TO_BUY");
}

TEST_F(GachaBox, TheBoxPagesChanceButtonShowsTheBoxFamilysChancesByRarity) {
    UI::Shop::Market* shop = OpenShop(MainTabType::Other, SubTabType::Daily);
    ASSERT_NE(shop, nullptr);
    Settle();
    ASSERT_TRUE(Click(ShopScreen::At(*shop, "Tabs/OtherTab/SubToggles/Boxes")));
    Step(2);
    Engine::SceneObject& card = ShopScreen::At(*shop, "Tabs/OtherTab/Pages/BoxesPage/Section/Card0");
    ASSERT_TRUE(card.activeInHierarchy()) << "the hero box is on sale";
    Settle();
    ASSERT_TRUE(Click(*card.Find("PossibilityButton")));
    Step(2);
    auto* popup = hub->IsWindowOfTypeObject<UI::Shop::UIBoxRoomProbabilityPopup>();
    ASSERT_NE(popup, nullptr);
    // UnitB's rows of rarity 3, 1, 2 read 1, 2, 3; the fourth and fifth rows, rarities the box
    // never gives, read 0 % rather than showing no value.
    Engine::SceneObject& p = *popup->gameObject();
    EXPECT_EQ(TextAt(p, "Rows/Row0/Chance"), "87.5 %");
    EXPECT_EQ(TextAt(p, "Rows/Row1/Chance"), "12 %");
    EXPECT_EQ(TextAt(p, "Rows/Row2/Chance"), "0.5 %");
    EXPECT_EQ(TextAt(p, "Rows/Row3/Chance"), "0 %");
    EXPECT_EQ(TextAt(p, "Rows/Row4/Chance"), "0 %");
    EXPECT_EQ(TextAt(p, "Title"), "Hero Box");
    EXPECT_EQ(TextAt(p, "SubInfo"), "") << "no schedule names the favoured family";
    // Other kinds: the riches box has its line, the faithful box neither title nor line.
    popup->Initialize(UI::Shop::EBoxRoomType::FAITHFUL_BOX, 104);
    // The same popup is filled again with the same type 104, so the title follows the box kind
    // alone. The empty text also shows that "Hero Box" is cleared and not left over.
    EXPECT_EQ(TextAt(p, "Title"), "");
    EXPECT_EQ(TextAt(p, "SubInfo"), "");
    popup->Initialize(UI::Shop::EBoxRoomType::RICHES_BOX, 104);
    EXPECT_EQ(TextAt(p, "Title"), "Epic Box");
    PressBack();
    Step(2);
    EXPECT_EQ(hub->IsWindowOfTypeObject<UI::Shop::UIBoxRoomProbabilityPopup>(), nullptr) << "the back key closes it";
}

TEST_F(GachaBox, TheItemChoiceRaisesItsReceiveEventAndClosesOnTheBackKey) {
    // The frame is pushed by its template name, with no shop page behind it.
    Engine::SceneObject* o = hub->PushModal(std::string(UI::Shop::SelectBoxPopup::kTemplate));
    ASSERT_NE(o, nullptr);
    auto* popup = o->GetComponent<UI::Shop::SelectBoxPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ItemToggles.size(), 3u);
    int received = 0;
    // Declared ahead of the first handler, which captures it by reference, and filled when the
    // second handler is added. That must happen before the first click, when the value is read.
    std::uint64_t second = 0;
    // A handler that removes another while the event runs: both run this time, one the next.
    popup->AddReceiveHandler([&](UI::Shop::SelectBoxPopup& sender) {
        EXPECT_EQ(&sender, popup);
        ++received;
        popup->RemoveReceiveHandler(second);
    });
    second = popup->AddReceiveHandler([&](UI::Shop::SelectBoxPopup&) { ++received; });
    Step(2);
    Settle();
    ASSERT_TRUE(Click(*o->Find("ReceiveButton")));
    Step();
    // Removing the second handler during the event does not take it out of the round in progress,
    // so both have counted.
    EXPECT_EQ(received, 2);
    Settle();
    ASSERT_TRUE(Click(*o->Find("ReceiveButton")));
    Step();
    // The second click adds one, 2 + 1 = 3. The first handler then removes an id that is already
    // gone, which changes nothing for itself.
    EXPECT_EQ(received, 3);
    // Receiving left the frame open both times; closing it is up to the back key here.
    PressBack();
    Step(2);
    EXPECT_EQ(hub->IsWindowOfTypeObject<UI::Shop::SelectBoxPopup>(), nullptr);
}

}  // namespace
