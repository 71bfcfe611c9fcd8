// The train station over the fixture login: the rules of the train buttons and the result cards
// as tables; a ten pull paid with held items sends "gacha/gachaV4" with the button's cost number
// and no open ids, presses within the cool-down are ignored, a diamond price asks first; the
// reply's heroes join the World, the train arrives, the result screen fills card i with result i,
// a card opens on a release after its hold, open-all opens the rest in card order, and leaving
// hands the summed non-hero rewards to the station.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "contexts/WorldEntityIndices.h"
#include "game/backend/support/LogLines.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/ui/battle/BattleScreenRig.h"
#include "game/ui/village/BuildingRig.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/cards/UnitCardParts.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"
#include "game/ui/hall/HallEnv.h"
#include "game/ui/hall/TempleUpgrade.h"
#include "game/ui/shop/Shop.h"
#include "game/ui/village/TrainStation.h"
#include "game/ui/village/TrainStationGacha.h"
#include "game/ui/village/buildings/VillageMarket.h"
#include "game/services/sound/Music.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace {

using namespace UI::Village::TrainStation;
using GameEnums::GradeName;

TEST(TrainStationRules, TrainButtonsSwipesAndCardsByTable) {
    struct IndexCase {
        std::int32_t index;
        ETrainType train;
    };
    for (const IndexCase& c : {IndexCase{0, ETrainType::FREE_TRAIN}, IndexCase{1, ETrainType::NORMAL_TRAIN}, IndexCase{5, ETrainType::NORMAL_TRAIN},
                               IndexCase{7, ETrainType::PICKUP_TRAIN}, IndexCase{8, ETrainType::FREE_TRAIN}})
        EXPECT_EQ(TrainOfButton(c.index), c.train) << c.index;
    EXPECT_EQ(SwipedIndex(0, SwipeDirection::Left, 8), 7);
    EXPECT_EQ(SwipedIndex(7, SwipeDirection::Right, 8), 0);
    EXPECT_EQ(SwipedIndex(3, SwipeDirection::Right, 8), 4);
    EXPECT_EQ(TrainUnlockID(ETrainType::FREE_TRAIN), "station_friend_gatch");
    EXPECT_EQ(TrainUnlockID(ETrainType::PICKUP_TRAIN), "station_pickup_gatch");
    EXPECT_EQ(TrainUnlockID(ETrainType::REGION_TRAIN), "");

    struct RarityCase {
        std::int32_t rarity;
        const char *suffix, *hold, *open;
    };
    for (const RarityCase& c : {RarityCase{0, "common", "UI_RECRUIT_SCENE_003", "UI_RECRUIT_SCENE_006"},
                                RarityCase{2, "rare", "UI_RECRUIT_SCENE_004", "UI_RECRUIT_SCENE_007"},
                                RarityCase{4, "epic", "UI_RECRUIT_SCENE_005", "UI_RECRUIT_SCENE_008"}, RarityCase{5, "", "", ""}}) {
        EXPECT_EQ(RaritySuffix(c.rarity), c.suffix);
        EXPECT_EQ(HoldSoundOf(c.rarity), c.hold);
        EXPECT_EQ(OpenSoundOf(c.rarity), c.open);
    }
    EXPECT_EQ(TriggerPrefix(ETrainGachaCardAnimState::TOUCH_UP) + RaritySuffix(1), "touch_exit_rare");
    EXPECT_EQ(ReleaseEffectIndex(GradeName::Uncommon), 0);
    EXPECT_EQ(ReleaseEffectIndex(GradeName::RarePlus), 1);
    EXPECT_EQ(ReleaseEffectIndex(GradeName::EpicPlus), 2);
    EXPECT_EQ(ReleaseEffectIndex(GradeName::Legendary), -1);
    // Skip keeps the sound of the highest grade, the later one of equals.
    EXPECT_EQ(SkipSoundKeeper({40, 60, 20, 60, 40}), 3);
    EXPECT_EQ(SkipSoundKeeper({}), -1);
    EXPECT_EQ(SceneTrainTypeValue(ETrainType::FREE_TRAIN), 3);
}

class Station : public BattleScreenTest::ScreenFixture {
protected:
    // The heroes' silhouettes (units) and the prices' currency thumbnails (ui_image).
    std::vector<std::string> ExtraPackages() const override { return {"units", "ui_image"}; }
    // The frame's World and input are the rig's.
    void BindPorts() override {
        ScreenFixture::BindPorts();
        Override<UI::FrameEnv>([this](UI::FrameEnv& e) {
            e.world = rig.facade.get();
            e.input = &rig.contexts.input();
        });
        // The hero information makes its unit through the hall's services.
        Override<UI::Hall::HallEnv>([this](UI::Hall::HallEnv& e) {
            e.world = rig.facade.get();
            e.unitHelper = rig.helper.get();
            e.worldInst = rig.worldInst.get();
        });
    }
    TrainStation* station = nullptr;
    void SetUp() override {
        // The sounds of the cards moving down are heard as the known interface sounds are.
        for (const char* id : {"UI_RECRUIT_SCENE_009", "UI_RECRUIT_SCENE_010"}) {
            soundAssets.AddSO("Sound", std::string("/Clips/DEFAULT/") + id,
                              {Sound::SOUNDDATA_GROUPID::UI, std::string("Clips/UI/") + id, 1, 1});
            soundAssets.AddClip("Sound", std::string("Clips/UI/") + id, 1);
        }
        soundAssets.AddClip("Bgm", "DEFAULT/VILLAGE_MARKET", 30);
        ScreenFixture::SetUp();
        Engine::SceneObject* root = hub->PushMenu(std::string(TrainStation::kTemplate));
        ASSERT_NE(root, nullptr);
        station = root->GetComponent<TrainStation>();
        ASSERT_NE(station, nullptr);
        station->Initialize([this](bool) { ++closed; });
        AdvanceUnscaled(0.8f);
        // The station's own calls (the alert it turns off) are answered first.
        while (rig.server.Open() > 0) rig.server.Reply();
    }
    int closed = 0;
    std::ptrdiff_t Played(const std::string& sfx) const {
        const std::vector<std::string> played = PlayedSfx();
        return std::count(played.begin(), played.end(), sfx);
    }
    std::string Text(Engine::Component* owner, const Engine::ObjectRef& ref) {
        auto* t = ref.ResolveComponent<Engine::Text>(*owner->gameObject());
        return t != nullptr ? t->text : std::string();
    }
    std::size_t Units() {
        return rig.w().GetGroup(WorldMatcher::AllOf({&WorldMatcher::WorldGDUnit(), &WorldMatcher::WorldUnitGuid()})).GetEntities().size();
    }
    std::size_t GachaCalls() {
        std::size_t n = 0;
        for (const auto& c : rig.server.calls) n += c.cmd == "gacha/gachaV4";
        return n;
    }
    // The reply of a ten pull: `heroes` heroes, then the same item twice.
    static std::string TenPullReply(int heroes = 10) {
        std::string changes, results;
        for (int i = 0; i < heroes; ++i) {
            const std::string id = i % 3 == 0 ? "KNIGHT_R3" : "KNIGHT_R1";
            const std::string guid = "u-t" + std::to_string(i);
            changes += std::string(i ? "," : "") + R"({"keys":["unit","add"],"valUnit":{"meta":{"typeID":")" + id + R"(","guid":")" + guid +
                       R"("},"growth":{"level":1,"upperPsvLv":0},"gears":{"GA":"","GB":"","GC":""},"hashtag":{"point":0,"activeIDs":[]},"conf":{"locked":false,"newAdded":true},"createDate":0}})";
            results += std::string(i ? "," : "") + R"({"valuObj":{"category":"UNT","UNT":{"unitID":")" + id + R"("}},"addedRes":{"unitGuid":")" + guid + R"("}})";
        }
        results += R"(,{"valuObj":{"category":"ITM","ITM":{"itemID":"herocoin","count":3}}},{"valuObj":{"category":"ITM","ITM":{"itemID":"herocoin","count":4}}})";
        return R"({"wiChanges":[)" + changes + R"(],"addValuResults":[)" + results + "]}";
    }
};

TEST_F(Station, OpensOnTheNormalTrainAndTheTrainButtonsFollowTheirRules) {
    EXPECT_EQ(station->CurrentTrain(), ETrainType::NORMAL_TRAIN);
    // Each board shows its description image in the configured language (English here).
    for (ETrainType train : {ETrainType::NORMAL_TRAIN, ETrainType::REGION_TRAIN}) {
        TrainBase* board = station->Train(train);
        Engine::SceneObject* panel = board->m_kDescriptionImageTextPanel.Resolve(*board->gameObject());
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->childCount(), 1u);
        EXPECT_EQ(panel->children().front()->name(),
                  train == ETrainType::NORMAL_TRAIN ? "NormalTrainDescImageText_English" : "RegionTrainDescImageText_English");
    }
    EXPECT_EQ(station->Platform()->GetState(), TrainStationAnimatorState::EmptyPlatform);
    TrainStationGachaButton* one = station->Button(false);
    TrainStationGachaButton* ten = station->Button(true);
    // The single run costs diamonds; the ten run's second cost (held branches) goes first.
    EXPECT_EQ(Text(one, one->m_kCurrencyAmountText), "100");
    EXPECT_EQ(one->CostNo(), 1);
    EXPECT_EQ(Text(ten, ten->m_kCurrencyAmountText), "10");
    EXPECT_EQ(ten->CostNo(), 2);
    // Each price shows its thumbnail: the diamond's, the branch item's.
    for (const auto& [button, path] :
         {std::pair{one, "Currency/diamond"}, std::pair{ten, "Item/material/HOLY_BRANCH"}}) {
        ASSERT_NE(button->PriceIcon(), nullptr) << path;
        EXPECT_EQ(button->PriceIcon()->AssetImagePath, path);
        EXPECT_EQ(button->PriceIcon()->gameObject()->parent(), button->m_kIconImageBase.Resolve(*button->gameObject()));
    }

    // The free train is open in this account: its button shows its board.
    TrainButtonListBoard* board = station->GetTrainBoard();
    // (The carousel's swipe layer lies over the buttons and passes a tap on to the one behind.)
    Click(*board->m_listTrainButtons[0].Resolve(*board->gameObject()));
    EXPECT_EQ(station->CurrentTrain(), ETrainType::FREE_TRAIN);
    AdvanceUnscaled(0.3f);
    Click(*board->m_listTrainButtons[1].Resolve(*board->gameObject()));
    ASSERT_EQ(station->CurrentTrain(), ETrainType::NORMAL_TRAIN);
    // A swipe to the right goes to the region train and shows its board alone.
    ASSERT_TRUE(Click(*board->m_kSwipeRightButton.Resolve(*board->gameObject())));
    EXPECT_EQ(station->CurrentTrain(), ETrainType::REGION_TRAIN);
    EXPECT_TRUE(station->Train(ETrainType::REGION_TRAIN)->gameObject()->activeSelf());
    EXPECT_FALSE(station->Train(ETrainType::NORMAL_TRAIN)->gameObject()->activeSelf());
    Click(*board->m_listTrainButtons[1].Resolve(*board->gameObject()));
    EXPECT_EQ(station->CurrentTrain(), ETrainType::NORMAL_TRAIN) << "a tap goes through the swipe layer to its button";
}

// A drag over the carousel swipes it: to the left brings the next train into the centre, to the
// right the one before, wrapping past the last button and back past the first.
TEST_F(Station, ADragOverTheCarouselSwipesItAndTheCentredTrainFollows) {
    UI::SwipeEventTrigger::SetWallClock([] { return 0.0; });  // every drag is quick
    TrainButtonListBoard* board = station->GetTrainBoard();
    Engine::SceneObject& self = *board->gameObject();
    auto* carousel = board->m_kTrainButtonListPanel.ResolveComponent<UI::AutoFocusingGameObjectListPanel>(self);
    Engine::SceneObject* area = board->m_kSwipeArea.Resolve(self);
    ASSERT_NE(carousel, nullptr);
    ASSERT_NE(area, nullptr);
    const auto centred = [&](std::int32_t button) {
        Engine::SceneObject* o = board->m_listTrainButtons[static_cast<std::size_t>(button)].Resolve(self);
        return std::abs(UI::Place::PivotPoint(*o).x - carousel->PinPositions()[2].x) < 1.0f;
    };
    EXPECT_TRUE(centred(1)) << "the station opens on the normal train, centred";
    const Engine::Vector2 at = CentreOf(*area);
    struct Step {
        float dx;
        std::int32_t index;
        ETrainType train;
    };
    // Left, left, left (wrapping from the pickup train to the free one), then right, right and
    // right (wrapping back to the pickup train and on to the normal one).
    for (const Step& step : {Step{-200, 2, ETrainType::REGION_TRAIN}, Step{-200, 3, ETrainType::PICKUP_TRAIN},
                             Step{-200, 0, ETrainType::FREE_TRAIN}, Step{200, 3, ETrainType::PICKUP_TRAIN},
                             Step{200, 2, ETrainType::REGION_TRAIN}, Step{200, 1, ETrainType::NORMAL_TRAIN}}) {
        Drag(*area, {at.x + step.dx, at.y});
        AdvanceUnscaled(0.8f);
        EXPECT_EQ(board->Index(), step.index) << step.dx;
        EXPECT_EQ(station->CurrentTrain(), step.train) << step.dx;
        EXPECT_EQ(carousel->CenterGameObjectIndex(), step.index);
        EXPECT_TRUE(centred(step.index)) << "button " << step.index << " slides into the centre";
    }
    UI::SwipeEventTrigger::SetWallClock({});
}

TEST_F(Station, ATenPullSendsOnceAndItsHeroesJoinAndOpenCardByCard) {
    const std::size_t unitsBefore = Units();
    TrainStationGachaButton* ten = station->Button(true);
    ASSERT_TRUE(Click(*ten->gameObject()));
    ASSERT_EQ(GachaCalls(), 1u) << "an item price pulls without asking";
    const auto& prm = rig.server.calls.back().request;
    EXPECT_EQ(prm["menuID"], "GM_NORMAL");
    EXPECT_EQ(prm["pickCount"], 10);
    EXPECT_EQ(prm["costNo"], 2);
    EXPECT_EQ(prm.value("regionOpenID", std::string()), "");
    EXPECT_EQ(prm.value("pickupOpenID", std::string()), "");

    const std::size_t logsBefore = rig.logs.size();
    rig.server.Reply(TenPullReply());
    Frame();
    EXPECT_EQ(Units(), unitsBefore + 10);
    EXPECT_EQ(station->Platform()->GetState(), TrainStationAnimatorState::ArrivingTrain);
    // The pull's record: the run, the price of its cost number and the heroes it gave.
    const auto summon = std::find_if(rig.logs.begin() + static_cast<std::ptrdiff_t>(logsBefore), rig.logs.end(),
                                     [](const auto& r) { return r.name == "summon_data"; });
    ASSERT_NE(summon, rig.logs.end());
    EXPECT_EQ(summon->data["summon_type"], 10);
    EXPECT_EQ(summon->data["product_id"], "NORMAL_TRAIN");
    EXPECT_EQ(summon->data["item_data"].size() + summon->data["pr_data"].size(), 1u) << "one price";
    ASSERT_EQ(summon->data["gacha_data"].size(), 10u) << "one entry per hero, none for the items";
    EXPECT_EQ(summon->data["gacha_data"][0]["char_idx"], "KNIGHT_R3");
    EXPECT_EQ(summon->data["gacha_data"][0]["char_uid"], "u-t0");
    EXPECT_EQ(summon->data["gacha_data"][0].begin().key(), "char_uid") << "the guid leads its hero's entry";
    PressBack();
    EXPECT_EQ(hub->TopMenu(), station) << "the back key waits while the train arrives";
    AdvanceUnscaled(1.5f);
    auto* screen = dynamic_cast<TrainStationGachaAnimationScreen*>(hub->TopMenu());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(station->Platform()->ArrivingTrainAnimationFinishedEvent.ListenerCount(), 0u)
        << "the pull's listener went as it fired";
    AdvanceUnscaled(0.6f);
    const auto cards = screen->Cards();
    ASSERT_EQ(cards.size(), 10u);
    EXPECT_EQ(Played("UI_RECRUIT_SCENE_010"), 1) << "the ten cards move down once";
    EXPECT_EQ(Played("UI_RECRUIT_SCENE_009"), 0);
    // Each card is the hero's value unit card: its grade and name (the rig shows text ids).
    for (std::size_t i = 0; i < cards.size(); ++i) {
        auto* card = cards[i]->m_kUnitCard.ResolveComponent<UI::UnitCard::ValuUnitCard>(*cards[i]->gameObject());
        ASSERT_NE(card, nullptr) << i;
        EXPECT_EQ(card->GetUnitGradeName(), i % 3 == 0 ? GradeName::Epic : GradeName::Rare) << i;
        EXPECT_EQ(Text(card, card->m_kUnitSkinNameText), "UNTN_KNIGHT_A") << i;
        // Until it opens, the card shows its hero family's silhouette from the packages.
        ASSERT_NE(cards[i]->Silhouette(), nullptr) << i;
        EXPECT_EQ(cards[i]->Silhouette()->name(), "knight_sil") << i;
    }

    // A press and release in one frame is no release; the next release after the hold opens.
    Engine::SceneObject* touch = cards[0]->m_kButton.Resolve(*cards[0]->gameObject());
    const Engine::Vector2 at = CentreOf(*touch);
    input.mousePosition = {at.x, at.y, 0};
    input.mouseButtonDown = input.mouseButtonUp = true;
    Frame();
    EXPECT_EQ(cards[0]->OpenAnimationState, ETrainGachaCardAnimState::TOUCH_DOWN);
    ASSERT_TRUE(Click(*touch));
    EXPECT_EQ(cards[0]->OpenAnimationState, ETrainGachaCardAnimState::TOUCH_UP);
    EXPECT_EQ(cards[0]->LastTrigger(), "touch_exit_epic");
    AdvanceUnscaled(0.7f);
    EXPECT_EQ(cards[0]->OpenAnimationState, ETrainGachaCardAnimState::FINISH);

    // Open-all queues the nine others and opens them one after another in card order.
    PressBack();
    EXPECT_EQ(hub->TopMenu(), screen) << "leaving waits for every card";
    ASSERT_TRUE(Click(*screen->m_kAllCardDirectOpenButton.Resolve(*screen->gameObject())));
    EXPECT_EQ(screen->QueueSize(), 9u);
    EXPECT_EQ(cards[1]->OpenAnimationState, ETrainGachaCardAnimState::DIRECT);
    EXPECT_EQ(cards[2]->OpenAnimationState, ETrainGachaCardAnimState::NONE);
    AdvanceUnscaled(0.7f);
    EXPECT_EQ(cards[1]->OpenAnimationState, ETrainGachaCardAnimState::FINISH);
    EXPECT_EQ(cards[2]->OpenAnimationState, ETrainGachaCardAnimState::DIRECT);
    // Skip finishes the rest at once.
    ASSERT_TRUE(Click(*screen->m_kGachaCardSkipButton.Resolve(*screen->gameObject())));
    AdvanceUnscaled(0.5f);
    EXPECT_TRUE(screen->AllCardOpen());
    const AddValuResults rewards = screen->CollectedRewards();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].FinalValuObj()->ITM->count, 7) << "the same item of several results arrives summed";

    // An opened card's tap shows the hero's information over a unit made for it, which goes
    // when the information closes.
    ASSERT_TRUE(Click(*cards[0]->UnitCardTouchPanel.Resolve(*cards[0]->gameObject())));
    auto* info = dynamic_cast<UI::Temple::UpgradeCompleted*>(hub->TopModal());
    ASSERT_NE(info, nullptr);
    WorldEntity* temp = ContextsExtensions::GetEntityWithId(rig.w(), info->UnitEid());
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->worldGDUnit().GDUnit->id, "KNIGHT_R3");
    EXPECT_EQ(Text(info, info->TitleText), "POPUP_CHARACTER_INFO_TITLE");
    PressBack();
    EXPECT_EQ(hub->TopModal(), nullptr);
    EXPECT_TRUE(temp->isWorldDestroyed());

    ASSERT_TRUE(Click(*screen->m_kBackButton.Resolve(*screen->gameObject())));
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(station->Platform()->GetState(), TrainStationAnimatorState::EmptyPlatform);
    EXPECT_EQ(station->Bridge().TrainType(), ETrainType::NONE) << "the finished pull is cleared";
}

// A menu whose single run has an extra valuable shows it: its thumbnail and the held amount.
TEST_F(Station, TheLostCoinPanelShowsTheExtraValuableWithItsThumbnail) {
    UI::Village::TrainStation::TrainStationLostCoinPanel* panel = station->LostCoin();
    ASSERT_NE(panel, nullptr);
    GameData::JsonObject::GachaRun run;
    run.extraValu = ZR::Types::Valu::ValuObj::CreateValuCRN(CrnType::gold, 1);
    GameData::JsonObject::GachaMenu menu;
    menu.RunOne = &run;
    rig.f().SetCrnBase(CrnType::gold, 12345, 0, 0);
    for (int shown = 0; shown < 2; ++shown) {
        panel->UpdateLostCoinInfo(&menu);
        EXPECT_TRUE(panel->gameObject()->activeSelf());
        ASSERT_NE(panel->CoinIcon(), nullptr);
        EXPECT_EQ(panel->CoinIcon()->gameObject()->parent(), panel->gameObject()->Find("CoinBase"));
        EXPECT_EQ(Text(panel, panel->m_kLostCoinValuText), Utilities::ZRInteger::FormattedStr(std::int64_t{12345}));
    }
    EXPECT_EQ(panel->gameObject()->Find("CoinBase")->children().size(), 1u)
        << "a second show returns the first thumbnail";
    run.extraValu = nullptr;
    panel->UpdateLostCoinInfo(&menu);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(Station, TheCoinShopButtonOpensTheMarketOnItsCoinTabWithTheMarketsMusic) {
    using UI::Village::Market::EMarketType;
    UI::Village::TrainStation::TrainStationLostCoinPanel* panel = station->LostCoin();
    ASSERT_NE(panel, nullptr);
    // The panel shows on a train whose run has an extra valuable; its button's handler.
    panel->OnClickAncientCoinShopButton();
    AdvanceUnscaled(0.5f);
    auto* market = dynamic_cast<UI::Village::Market::VillageMarket*>(hub->TopMenu());
    ASSERT_NE(market, nullptr) << "the sundry goods are open: the market opens";
    EXPECT_TRUE(market->Tab(EMarketType::COIN_MARKET)->gameObject()->activeSelf());
    EXPECT_FALSE(market->Tab(EMarketType::STUFF_NORMAL)->gameObject()->activeSelf());
    EXPECT_EQ(ui->MusicPlayer()->currentType(), Sound::EDefaultBGMType::VILLAGE_MARKET);
}

TEST_F(Station, ADiamondPriceAsksFirstAndTheCoolDownHoldsAfterTheQuestionIsClosed) {
    TrainStationGachaButton* one = station->Button(false);
    ASSERT_TRUE(Click(*one->gameObject()));
    auto* popup = dynamic_cast<TrainStationRecruitPopup*>(hub->TopModal());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(GachaCalls(), 0u);
    AdvanceUnscaled(0.1f);
    ASSERT_TRUE(Click(*popup->m_kCloseButton.Resolve(*popup->gameObject())));
    Frame();
    auto* left = hub->TopModal();
    ASSERT_EQ(left, nullptr) << typeid(*left).name();
    ASSERT_TRUE(Click(*one->gameObject()));
    EXPECT_EQ(hub->TopModal(), nullptr) << "within 0.5 s of the first press";
    AdvanceUnscaled(0.6f);
    ASSERT_TRUE(Click(*one->gameObject()));
    popup = dynamic_cast<TrainStationRecruitPopup*>(hub->TopModal());
    ASSERT_NE(popup, nullptr);
    AdvanceUnscaled(0.4f);
    ASSERT_TRUE(Click(*popup->m_kStartButton.Resolve(*popup->gameObject())));
    ASSERT_EQ(GachaCalls(), 1u);
    EXPECT_EQ(rig.server.calls.back().request["costNo"], 1);
    EXPECT_EQ(rig.server.calls.back().request["pickCount"], 1);
}

// The start checks stop at the first that fails, the price before the schedule: the pickup
// train's ten pull (1350 diamonds, 300 held) toasts the missing price and offers the shop's
// jewel page; its single pull (150, held) is stopped by the missing schedule (the rig has no
// pickup window). Neither sends.
TEST_F(Station, ThePullChecksStopAtTheFirstThatFailsThePriceFirst) {
    TrainButtonListBoard* board = station->GetTrainBoard();
    ASSERT_TRUE(Click(*board->m_listTrainButtons[3].Resolve(*board->gameObject())));
    AdvanceUnscaled(0.8f);
    ASSERT_EQ(station->CurrentTrain(), ETrainType::PICKUP_TRAIN);
    ASSERT_TRUE(Click(*station->Button(true)->gameObject()));
    EXPECT_EQ(hub->GetToastMessage()->shownText(), "TOASTMSG_NOT_ENOUGH_GACHA_PASS");
    auto* lack = dynamic_cast<UI::MsgPopup*>(hub->TopModal());
    ASSERT_NE(lack, nullptr) << "the lack-of-diamond popup";
    auto* label = lack->_okButton != nullptr ? lack->_okButton->gameObject()->GetComponentInChildren<Engine::Text>(true) : nullptr;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "INAPPSHOP_BTN_HOTLINK");
    EXPECT_EQ(GachaCalls(), 0u);
    AdvanceUnscaled(0.6f);  // the popup's opening and the buttons' click block
    ASSERT_TRUE(Click(*lack->_okButton->gameObject()));
    AdvanceUnscaled(0.6f);
    EXPECT_EQ(hub->TopModal(), nullptr);
    EXPECT_NE(dynamic_cast<UI::Shop::Market*>(hub->TopMenu()), nullptr) << "the shop opens over the station";
    while (hub->TopMenu() != station && hub->TopMenu() != nullptr) {
        PressBack();
        AdvanceUnscaled(0.3f);
    }
    ASSERT_EQ(hub->TopMenu(), station);
    ASSERT_TRUE(Click(*station->Button(false)->gameObject()));
    EXPECT_EQ(hub->GetToastMessage()->shownText(), "일정 없음.");
    EXPECT_EQ(hub->TopModal(), nullptr);
    EXPECT_EQ(GachaCalls(), 0u);
}

// A single pull shows the centre card alone; it opens on a release after its hold.
TEST_F(Station, ASinglePullsCentreCardOpensOnARelease) {
    ASSERT_TRUE(Click(*station->Button(false)->gameObject()));
    auto* popup = dynamic_cast<TrainStationRecruitPopup*>(hub->TopModal());
    ASSERT_NE(popup, nullptr);
    AdvanceUnscaled(0.6f);
    ASSERT_TRUE(Click(*popup->m_kStartButton.Resolve(*popup->gameObject())));
    ASSERT_EQ(GachaCalls(), 1u);
    rig.server.Reply(
        R"({"wiChanges":[{"keys":["unit","add"],"valUnit":{"meta":{"typeID":"KNIGHT_R3","guid":"u-s1"},"growth":{"level":1,"upperPsvLv":0},"gears":{"GA":"","GB":"","GC":""},"hashtag":{"point":0,"activeIDs":[]},"conf":{"locked":false,"newAdded":true},"createDate":0}}],)"
        R"("addValuResults":[{"valuObj":{"category":"UNT","UNT":{"unitID":"KNIGHT_R3"}},"addedRes":{"unitGuid":"u-s1"}}]})");
    AdvanceUnscaled(2.2f);
    auto* screen = dynamic_cast<TrainStationGachaAnimationScreen*>(hub->TopMenu());
    ASSERT_NE(screen, nullptr);
    AdvanceUnscaled(0.6f);
    TrainStationGachaSlot* card = screen->CenterCard();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->gameObject()->activeInHierarchy());
    EXPECT_EQ(Played("UI_RECRUIT_SCENE_009"), 1) << "the single card moves down once";
    EXPECT_EQ(Played("UI_RECRUIT_SCENE_010"), 0);
    for (TrainStationGachaSlot* other : screen->Cards()) EXPECT_FALSE(other->gameObject()->activeSelf());
    ASSERT_TRUE(Click(*card->m_kButton.Resolve(*card->gameObject())));
    AdvanceUnscaled(0.7f);
    EXPECT_EQ(card->OpenAnimationState, ETrainGachaCardAnimState::FINISH);
    EXPECT_TRUE(screen->AllCardOpen());
}

// A full-screen menu opened over the result screen hides it; when that menu closes, the screen
// sets its animator again to the result with every card open, an open card's silhouette to its
// result and a closed card to its reset.
TEST_F(Station, TheResultScreenShownAgainUnderAClosedMenuGoesBackToTheResult) {
    ASSERT_TRUE(Click(*station->Button(true)->gameObject()));
    rig.server.Reply(TenPullReply());
    AdvanceUnscaled(2.2f);
    auto* screen = dynamic_cast<TrainStationGachaAnimationScreen*>(hub->TopMenu());
    ASSERT_NE(screen, nullptr);
    AdvanceUnscaled(0.6f);
    const auto cards = screen->Cards();
    ASSERT_EQ(cards.size(), 10u);
    ASSERT_TRUE(Click(*cards[0]->m_kButton.Resolve(*cards[0]->gameObject())));
    AdvanceUnscaled(0.7f);
    ASSERT_EQ(cards[0]->OpenAnimationState, ETrainGachaCardAnimState::FINISH);
    ASSERT_FALSE(screen->AllCardOpen());

    Engine::ParamAnimator* scene = UI::AnimatorOn(screen->gameObject());
    ASSERT_NE(scene, nullptr);
    Engine::SceneObject* above = hub->PushMenu("Inven/Inventory");
    ASSERT_NE(above, nullptr);
    Frame();
    ASSERT_FALSE(screen->gameObject()->activeSelf()) << "the menu above covers the result screen";
    scene->ResetTriggers();
    Engine::ParamAnimator* closed = UI::AnimatorOn(cards[1]->gameObject());
    if (closed != nullptr) closed->ResetTriggers();
    above->GetComponent<UI::MenuUI>()->CloseMenu();
    Frame();
    ASSERT_EQ(hub->TopMenu(), static_cast<UI::MenuUI*>(screen));
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_TRUE(scene->IsTriggerSet("result"));
    EXPECT_TRUE(scene->GetBool("AllCardOpen"));
    EXPECT_FALSE(scene->GetBool("1card"));
    if (Engine::ParamAnimator* silhouette = UI::AnimatorOn(cards[0]->Silhouette())) {
        EXPECT_TRUE(silhouette->IsTriggerSet("result"));
    }
    if (closed != nullptr) {
        EXPECT_TRUE(closed->IsTriggerSet("reset")) << "a closed card plays its reset";
    }
}

// Pulling again from the result screen, once every card is open, sends the next pull at once
// (the train does not come again) and the cards are dealt again with its heroes; the press
// cool-down runs out while the result screen covers the station, so a third pull goes too.
TEST_F(Station, APullAgainFromTheResultScreenSendsTheNextPullAndDealsItsCards) {
    ASSERT_TRUE(Click(*station->Button(true)->gameObject()));
    ASSERT_EQ(GachaCalls(), 1u);
    rig.server.Reply(TenPullReply());
    AdvanceUnscaled(2.2f);
    auto* screen = dynamic_cast<TrainStationGachaAnimationScreen*>(hub->TopMenu());
    ASSERT_NE(screen, nullptr);
    AdvanceUnscaled(0.6f);
    Engine::SceneObject* again = screen->m_kMoreRecruitButton.Resolve(*screen->gameObject());
    ASSERT_NE(again, nullptr);
    // Open-all, then skip: every card opens.
    const auto openAll = [&] {
        ASSERT_TRUE(Click(*screen->m_kAllCardDirectOpenButton.Resolve(*screen->gameObject())));
        AdvanceUnscaled(0.3f);
        ASSERT_TRUE(Click(*screen->m_kGachaCardSkipButton.Resolve(*screen->gameObject())));
        AdvanceUnscaled(0.5f);
    };
    openAll();
    ASSERT_TRUE(screen->AllCardOpen());
    ASSERT_TRUE(again->activeInHierarchy()) << "the pull-again button shows once every card is open";
    auto* againButton = again->GetComponent<UI::Village::TrainStation::TrainStationGachaMoreRecruitButton>();
    ASSERT_NE(againButton, nullptr);
    ASSERT_NE(againButton->PriceIcon(), nullptr) << "the price's thumbnail";
    EXPECT_EQ(againButton->PriceIcon()->gameObject()->parent(), againButton->m_kIconImageBase.Resolve(*again));
    const std::size_t unitsBefore = Units();
    // Counted by the log's length: an answered call leaves the log's entry without its command.
    const std::size_t sent = rig.server.calls.size();
    ASSERT_TRUE(Click(*again));
    ASSERT_EQ(rig.server.calls.size(), sent + 1) << "the second pull is sent";
    EXPECT_EQ(rig.server.calls.back().cmd, "gacha/gachaV4");
    EXPECT_EQ(rig.server.calls.back().request["pickCount"], 10);
    std::string reply = TenPullReply();
    for (std::size_t at = reply.find("u-t"); at != std::string::npos; at = reply.find("u-t", at + 1)) reply.replace(at, 3, "u-a");
    rig.server.Reply(reply);
    Frame();
    EXPECT_EQ(Units(), unitsBefore + 10) << "the second pull's heroes join";
    EXPECT_EQ(hub->TopMenu(), screen) << "the result screen deals again in place";
    AdvanceUnscaled(1.5f);
    EXPECT_FALSE(screen->AllCardOpen()) << "the new cards are closed";
    EXPECT_EQ(Played("UI_RECRUIT_SCENE_010"), 2) << "the dealt cards move down again";
    openAll();
    ASSERT_TRUE(screen->AllCardOpen());
    ASSERT_TRUE(again->activeInHierarchy());
    ASSERT_TRUE(Click(*again));
    ASSERT_EQ(rig.server.calls.size(), sent + 2) << "the third pull is sent as well";
    EXPECT_EQ(rig.server.calls.back().cmd, "gacha/gachaV4");
}

// A ten pull that brought nine heroes (one went by mail): its nine cards open and the screen can
// be left.
TEST_F(Station, ATenPullOfNineHeroesCountsAsOpenWhenItsNineCardsAre) {
    ASSERT_TRUE(Click(*station->Button(true)->gameObject()));
    ASSERT_EQ(GachaCalls(), 1u);
    rig.server.Reply(TenPullReply(9));
    AdvanceUnscaled(2.2f);
    auto* screen = dynamic_cast<TrainStationGachaAnimationScreen*>(hub->TopMenu());
    ASSERT_NE(screen, nullptr);
    AdvanceUnscaled(0.6f);
    // Opened by hand, card by card (no open-all queue).
    for (int i = 0; i < 9; ++i) {
        TrainStationGachaSlot* card = screen->Cards()[static_cast<std::size_t>(i)];
        ASSERT_TRUE(Click(*card->m_kButton.Resolve(*card->gameObject()))) << i;
        AdvanceUnscaled(0.7f);
    }
    EXPECT_TRUE(screen->AllCardOpen());
    EXPECT_FALSE(screen->Cards()[9]->IsInitialized());
    ASSERT_TRUE(Click(*screen->m_kBackButton.Resolve(*screen->gameObject())));
    AdvanceUnscaled(0.5f);
    EXPECT_NE(hub->TopMenu(), screen);
}

// A pull whose results the result screen cannot show (none, an unknown category, a unit the
// game data lacks, a reply that does not read) opens no result screen: the player is told so and
// the log says why.
TEST_F(Station, APullWhoseResultsCannotBeShownSaysSoInPlaceOfTheResultScreen) {
    const struct {
        const char* name;
        std::string reply;
        const char* logged;
    } cases[] = {
        {"no results", R"({"wiChanges":[]})", "holds no result"},
        {"unknown category", R"({"addValuResults":[{"valuObj":{"category":"NOPE"}}]})", "unknown category NOPE"},
        {"unknown unit", R"({"addValuResults":[{"valuObj":{"category":"UNT","UNT":{"unitID":"NO_SUCH_UNIT"}},"addedRes":{"unitGuid":"u-x"}}]})",
         "unknown unit \"NO_SUCH_UNIT\""},
        {"unreadable", R"({"addValuResults":7})", "not readable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zrtest::LogLines log;
        AdvanceUnscaled(1.0f);  // the press cool-down
        const std::size_t sent = GachaCalls();
        ASSERT_TRUE(Click(*station->Button(true)->gameObject()));
        ASSERT_EQ(GachaCalls(), sent + 1);
        rig.server.Reply(c.reply);
        AdvanceUnscaled(2.2f);
        EXPECT_EQ(hub->TopMenu(), station) << "no result screen";
        auto* message = hub->IsWindowOfTypeObject<UI::MsgPopup>();
        ASSERT_NE(message, nullptr);
        Engine::SceneObject* text = message->gameObject()->Find("MessageText");
        auto* label = text != nullptr ? text->GetComponent<Engine::Text>() : nullptr;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, TrainStationGachaBridge::kUnshowableResultText);
        EXPECT_TRUE(log.Mention("gacha/gachaV4")) << "the log names the call";
        EXPECT_TRUE(log.Mention(c.logged)) << "and the fault";
        hub->ForceCloseAllModals();
        Frame();
    }
}

// The station over the fixture's content openings, where one region is open at every time of
// the schedule: the region train's button counts down that opening, the same time the region
// board shows, and goes on with the next region's opening once that one has ended.
class StationOverOpenings : public BuildingTest::BuildingScreen {};

TEST_F(StationOverOpenings, TheRegionTrainsButtonCountsDownTheOpenRegionAndGoesOnWithTheNext) {
    Engine::SceneObject* root = hub->PushMenu(std::string(TrainStation::kTemplate));
    ASSERT_NE(root, nullptr);
    auto* station = root->GetComponent<TrainStation>();
    ASSERT_NE(station, nullptr);
    station->Initialize([](bool) {});
    Step(24);
    TrainButtonListBoard* board = station->GetTrainBoard();
    Engine::SceneObject* countdown = board->m_listTrainButtons[2].Resolve(*board->gameObject())->Find("RemainTime");
    ASSERT_NE(countdown, nullptr);
    const auto shown = [&] { return countdown->GetComponent<Engine::Text>()->text; };
    const auto openNow = [&] {
        return contOpens.FirstFromData(ZR::GameOpera::ContOpenFeat::GDGachaRegionOpen, rig.gameTime);
    };
    const auto left = [](double seconds) {
        const auto s = static_cast<long long>(seconds);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
        return std::string(buf);
    };
    const auto first = openNow();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(shown(), left(first->edT - rig.gameTime));
    rig.gameTime += 61;
    Step();
    EXPECT_EQ(shown(), left(first->edT - rig.gameTime)) << "it follows the game time every frame";

    ASSERT_TRUE(Tap(*board->m_kSwipeRightButton.Resolve(*board->gameObject())));
    ASSERT_EQ(station->CurrentTrain(), ETrainType::REGION_TRAIN);
    auto* region = static_cast<TrainRegion*>(station->Train(ETrainType::REGION_TRAIN));
    EXPECT_EQ(region->m_kRemainTimeText.ResolveComponent<Engine::Text>(*region->gameObject())->text, shown())
        << "the region board's own count-down";

    rig.gameTime = first->edT + 5;
    const auto next = openNow();
    ASSERT_TRUE(next.has_value());
    ASSERT_NE(next->openID, first->openID);
    Step();
    EXPECT_EQ(shown(), left(next->edT - rig.gameTime));
}

}  // namespace
