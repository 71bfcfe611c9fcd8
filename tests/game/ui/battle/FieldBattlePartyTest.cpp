// The party panel as the field battle screen's template holds it: the speed button's look
// follows the battle speed through its animator's states, and the boss notice shows over the
// field for its clip when a boss stage starts fighting.
#include "BattleScreenRig.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldListeners.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/meta/AssetPackage.h"
#include "game/ui/battle/BattleHud.h"
#include "game/ui/boards/CostBoard.h"
#include "game/ui/cards/BattleCovers.h"
#include "game/ui/battle/BattleUI.h"
#include "game/ui/cards/CardEnv.h"
#include "game/ui/party/UnitCardLinks.h"
#include "game/world/WorldInstService.h"
#include "platform/window/WindowTestSupport.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/Party.h"
#include "game/ui/party/boards/PartyMemberBoard.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Tweener.h"

namespace BattleScreenTest {
namespace {

class FieldBattleParty : public ScreenFixture {
protected:
    Engine::SceneObject* screen = nullptr;
    UI::Party::Party* party = nullptr;
    BattleManagerEntity* state = nullptr;
    std::vector<std::string> sounds;
    std::set<std::string> unlocked{"x2_speed_up", "x3_speed_up"};

    // The sprites of the cards and of the boss bar, and the cards' portraits.
    std::vector<std::string> ExtraPackages() const override { return {"ui_image", "unit_thumbnails"}; }

    void SetUp() override {
        ScreenFixture::SetUp();
        // The assembly's party panel, with the test's unlocks and its sounds recorded.
        Override<UI::Party::PartyEnvSource>([this](UI::Party::PartyEnvSource& s) {
            s.make = [this, source = s.make] {
                UI::Party::PartyEnv p = source();
                p.isUnlocked = [this](std::string_view id) { return unlocked.count(std::string(id)) > 0; };
                p.playSound = [this](const std::string& id) { sounds.push_back(id); };
                return p;
            };
        });
        rig.contexts.battle("MainBattle")->CreateEntity()->isBattleListenerUI(true);
        state = rig.contexts.battleManager("MainBattle")->CreateEntity();
        rig.w().ReplaceWorldHeroBuffSpeedMode(0);
        screen = hub->PushMenu("Field/FieldBattle");
        ASSERT_NE(screen, nullptr);
        party = screen->Find("Party")->GetComponent<UI::Party::Party>();
        ASSERT_NE(party, nullptr);
        Frame();
        Frame();
        ASSERT_TRUE(party->isContextSet());
    }

    Engine::SceneObject& SpeedButton() { return *screen->Find("Party/PartyBoard/SpeedButton"); }
    // The look of the speed button a player sees: the one of its three that is shown.
    std::string SpeedLook() {
        std::string shown;
        for (const char* look : {"Speed1x", "Speed2x", "Speed3x"})
            if (SpeedButton().Find(look)->activeInHierarchy()) shown += look;
        return shown;
    }
    Engine::SceneObject& BossNotice() { return *screen->Find("Party/BossNoti/Panel"); }
    void StartCombat(std::int32_t zone, std::int32_t stage) {
        rig.contexts.battleManager("MainBattle")->ReplaceBtlMgrWave(zone, stage, nullptr);
        party->OnBtlMgrAnyStateCombat(state);
    }
};

TEST_F(FieldBattleParty, TheSpeedButtonsLookFollowsTheSpeedThroughItsAnimator) {
    EXPECT_EQ(SpeedLook(), "Speed1x");
    const struct {
        const char* look;
        float rate;
    } clicks[] = {{"Speed2x", 1.5f}, {"Speed3x", 2.5f}, {"Speed1x", 1.0f}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.look);
        ASSERT_TRUE(Press(SpeedButton()));
        EXPECT_EQ(time.rate, c.rate);
        EXPECT_EQ(SpeedLook(), c.look);
    }
    // A speed the World holds when the screen opens shows at once.
    screen->GetComponent<UI::Field::FieldBattleUI>()->CloseMenu();
    Frame();
    rig.w().ReplaceWorldHeroBuffSpeedMode(2);
    screen = hub->PushMenu("Field/FieldBattle");
    ASSERT_NE(screen, nullptr);
    Frame();
    Frame();
    EXPECT_EQ(SpeedLook(), "Speed3x");
}

TEST_F(FieldBattleParty, ACardsLevelAndNamesReadInsideItsFrameAndItsCoverLiesOnTheCard) {
    party->UpdateUnitCardSlotsAsync(rig.worldInst->GetUserParty("Default")->worldPartyUnitEids().Value);
    AdvanceUnscaled(0.2f);
    UI::Party::IPartyCardSlot* field = party->Slot(0);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->GetUnitCard(), nullptr);
    Engine::SceneObject& card = field->GetUnitCard()->CardObject();
    struct Box {
        float left, bottom, right, top;
        bool Inside(const Box& o) const {
            return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top;
        }
        bool Meets(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
    };
    auto box = [](const Engine::SceneObject& o) {
        Engine::Vector2 c[4];
        o.GetComponent<Engine::RectTransform>()->GetCanvasCorners(c);
        return Box{c[0].x, c[0].y, c[2].x, c[2].y};
    };
    const Box cardBox = box(card);
    const float scale = (cardBox.right - cardBox.left) / card.GetComponent<Engine::RectTransform>()->rect().width;
    // The frame the card's grade gives it: its four edges and its jewel.
    const Engine::SceneObject* holder = card.Find("Frame");
    ASSERT_TRUE(holder != nullptr && holder->childCount() > 0) << "the grade's frame";
    std::vector<const Engine::SceneObject*> frame;
    for (const char* part : {"EdgeTop", "EdgeBottom", "EdgeLeft", "EdgeRight", "GradeJewel"}) {
        const Engine::SceneObject* o = holder->child(0)->Find(part);
        ASSERT_NE(o, nullptr) << part;
        frame.push_back(o);
    }
    const Engine::SceneObject* nameplate = card.Find("NamePlate");
    ASSERT_NE(nameplate, nullptr);
    const Box plate = box(*nameplate);
    for (const char* part : {"Level", "SkinName", "ShortName"}) {
        SCOPED_TRACE(part);
        const Engine::SceneObject& o = *card.Find(part);
        const auto* text = o.GetComponent<Engine::Text>();
        ASSERT_FALSE(text->text.empty());
        const Box b = box(o);
        // The rect holds its glyphs (at least a font size high), so nothing of them reaches past it.
        EXPECT_GE(b.top - b.bottom, static_cast<float>(text->fontSize) * scale);
        for (const Engine::SceneObject* edge : frame) EXPECT_FALSE(b.Meets(box(*edge))) << edge->name();
        EXPECT_TRUE(b.Inside(plate)) << "read on the card's name plate";
        EXPECT_GE(text->color.r + text->color.g + text->color.b, 2.7f) << "light on the dark plate";
    }
    // The join cooldown's cover darkens the card, not the empty sides of the slot around it.
    const Box cover = box(*screen->Find("Party/PartyBoard/MemberState0/JoinCooltimeCover"));
    EXPECT_TRUE(cardBox.Inside(cover));
    EXPECT_LE(cover.right - cover.left, (cardBox.right - cardBox.left) * 1.1f);
}

TEST_F(FieldBattleParty, ABossStageShowsTheBossNoticeForItsClipAndOtherStagesShowNone) {
    EXPECT_FALSE(BossNotice().activeInHierarchy());
    StartCombat(3, 2);
    Frame();
    EXPECT_FALSE(BossNotice().activeInHierarchy());
    EXPECT_TRUE(sounds.empty());

    StartCombat(3, 3);  // the zone's boss stage
    EXPECT_EQ(sounds, std::vector<std::string>{"UI_CHECK_BOSS_POPUP"});
    Frame();
    EXPECT_TRUE(BossNotice().activeInHierarchy());
    EXPECT_TRUE(screen->Find("Party/BossNoti/Panel/TitleOrg")->activeInHierarchy());
    AdvanceUnscaled(1.8f);
    EXPECT_TRUE(BossNotice().activeInHierarchy());
    AdvanceUnscaled(0.3f);
    EXPECT_FALSE(BossNotice().activeInHierarchy());

    // Zone 4's boss stage is led by a monster of the normal type: only a boss of the boss type
    // is announced.
    sounds.clear();
    StartCombat(4, 3);
    Frame();
    EXPECT_FALSE(BossNotice().activeInHierarchy());
    EXPECT_TRUE(sounds.empty());
}

// The party tab's manage button opens the party editor for the default party over the battle
// screen, without a click sound of its own.
TEST_F(FieldBattleParty, TheManagePartyButtonOpensTheDefaultPartysEditorSilently) {
    Engine::SceneObject* button = screen->Find("Party/PartyBoard/OpenManagePartyButton");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->GetComponent<UI::PartyTab::OpenManagePartyButton>(), nullptr);
    ClearSfx();
    EXPECT_TRUE(Click(*button));
    ASSERT_NE(hub->TopMenu(), nullptr);
    auto* editor = hub->TopMenu()->gameObject()->GetComponent<UI::Party::ManageParty>();
    ASSERT_NE(editor, nullptr) << "the party editor is the top menu";
    EXPECT_EQ(editor->managePartyID(), "Default_M") << "the editing copy of the default party";
    const auto played = PlayedSfx();
    EXPECT_EQ(std::count(played.begin(), played.end(), "UI_COMMON_BUTTON_CLICK"), 0);
}

// A card held by the pointer while its screen goes away: the rest of the drag and the release
// reach nothing that is gone (the address sanitizer watches).
TEST_F(FieldBattleParty, ClosingTheScreenMidDragLeavesNoCardBehind) {
    const auto members = rig.worldInst->GetUserParty("Default")->worldPartyUnitEids().Value;
    party->UpdateUnitCardSlotsAsync(members);
    AdvanceUnscaled(0.2f);
    // The heroes in the battle's deck, alive and ready to move.
    for (std::int32_t eid : members) {
        if (eid < 0) continue;
        BattleEntity* deck = rig.contexts.battle("MainBattle")->CreateEntity();
        deck->AddBattleDeckUnit(eid);
        deck->AddBattleDeckUnitHP(100);
        deck->AddBattleDeckTimerJoinCooltime(0);
    }
    StartCombat(3, 1);
    // Only the shown cards follow the item counts: the card template's own component listens
    // to nothing (it would outlive the World it listened to).
    // (The hub's other screens over the same World listen too: the screen's are those under it.)
    auto listeners = [this] {
        WorldEntity* l = rig.w().worldListenerUIEntity();
        return l && l->hasWorldInvenAnyItemCountListener() ? l->worldInvenAnyItemCountListener().value
                                                           : std::vector<IWorldInvenAnyItemCountListener*>{};
    };
    auto underScreen = [&] {
        std::size_t n = 0;
        for (IWorldInvenAnyItemCountListener* l : listeners())
            if (auto* c = dynamic_cast<Engine::Component*>(l))
                for (const Engine::SceneObject* o = c->gameObject(); o != nullptr; o = o->parent())
                    if (o == screen) {
                        ++n;
                        break;
                    }
        return n;
    };
    const auto heroes = static_cast<std::size_t>(std::count_if(members.begin(), members.end(), [](std::int32_t e) { return e >= 0; }));
    EXPECT_EQ(underScreen(), heroes);
    const std::size_t others = listeners().size() - heroes;
    auto countListeners = [&] { return listeners().size() - others; };
    UI::Party::IPartyCardSlot* field = party->Slot(0);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->GetUnitCard(), nullptr);
    Engine::SceneObject& card = field->GetUnitCard()->CardObject();
    const std::weak_ptr<Engine::SceneObject> cardAlive = card.Weak();
    const Engine::Vector2 start = CentreOf(card);
    input.mousePosition = {start.x, start.y, 0};
    input.mouseButtonDown = true;
    input.mouseButtonHeld = true;
    Frame();
    for (int i = 1; i <= 4; ++i) {
        input.mousePosition = {start.x + 10.0f * static_cast<float>(i), start.y + 40.0f * static_cast<float>(i), 0};
        Frame();
    }
    ASSERT_NE(party->holdingUnitCard(), nullptr) << "the card is picked up";
    screen->GetComponent<UI::Field::FieldBattleUI>()->CloseMenu();
    Frame();
    EXPECT_TRUE(cardAlive.expired()) << "the card went with its screen";
    EXPECT_EQ(countListeners(), 0u);
    input.mousePosition = {start.x, start.y + 200.0f, 0};
    Frame();
    input.mouseButtonUp = true;
    input.mouseButtonHeld = false;
    Frame();
    Frame();
}

#if ZR_WINDOW
// The field battle screen mid-fight on a boss stage: the Default party's cards in their slots,
// the boss bar with its thumbnail, the boss notice and the double-speed look.
// The boss bar's thumbnail turns grey when the boss's HP reaches 0, and is drawn grey; the
// same boss again keeps it grey, a different one gives the old thumbnail its material back
// before it is returned and shows its own in colour.
TEST_F(FieldBattleParty, TheBossThumbnailTurnsGreyAtZeroHpUntilADifferentBossShows) {
    auto* bar = screen->Find("HUD/BossHP")->GetComponent<UI::BossHPUI>();
    ASSERT_NE(bar->grayscaleMaterial, nullptr);
    EXPECT_TRUE(bar->grayscaleMaterial->greyscale);
    auto makeBoss = [this](const char* unit) {
        BattleEntity* boss = rig.contexts.battle("MainBattle")->CreateEntity();
        boss->AddBattleGDUnit(rig.f().GameData()->Get<GameData::JsonObject::Unit>(unit));
        boss->AddBattleFinalStatHP(1000);
        boss->AddBattleCurHP(1000);
        return boss;
    };
    auto images = [bar] { return bar->Thumbnail()->GetComponentsInChildren<Engine::Image>(true); };
    auto allGrey = [&] {
        const auto all = images();
        return !all.empty() && std::all_of(all.begin(), all.end(), [](const Engine::Image* i) { return i->Greyscale(); });
    };
    BattleEntity* first = makeBoss("ORC_BOSS");
    bar->ShowWithBossUnit(first->id().Value);
    ASSERT_NE(bar->Thumbnail(), nullptr);
    Engine::SceneObject* oldThumbnail = bar->Thumbnail();
    const auto original = images().front()->material;
    bar->OnBattleCurHP(first, 1);
    EXPECT_FALSE(allGrey());
    bar->OnBattleCurHP(first, 0);
    EXPECT_TRUE(allGrey());
    bar->OnBattleCurHP(first, -5);  // a second report keeps the saved material
    // Drawn grey: the thumbnail's image commands are greyscale.
    Engine::FixedAdvanceMeasurer measurer;
    Engine::DrawSettings settings;
    Engine::DrawFrame frame;
    Engine::BuildDrawFrame(std::vector<const Engine::SceneObject*>{uiMainRoot}, measurer, settings, frame);
    int greyCommands = 0;
    for (const Engine::DrawCommand& c : frame.ScreenPass()->list.commands)
        for (const Engine::SceneObject* at = c.source; at; at = at->parent())
            if (at == oldThumbnail) {
                EXPECT_FLOAT_EQ(c.color.r, c.color.g);
                EXPECT_FLOAT_EQ(c.color.g, c.color.b);
                greyCommands += c.kind == Engine::DrawKind::Image ? (c.greyscale ? 1 : -100) : 1;
                break;
            }
    EXPECT_GT(greyCommands, 0);

    bar->ShowWithBossUnit(makeBoss("ORC_BOSS")->id().Value);  // the same unit: still grey
    EXPECT_EQ(bar->Thumbnail(), oldThumbnail);
    EXPECT_TRUE(allGrey());

    bar->ShowWithBossUnit(makeBoss("GOBLIN_A")->id().Value);
    for (const Engine::Image* i : oldThumbnail->GetComponentsInChildren<Engine::Image>(true)) EXPECT_EQ(i->material, original);
    if (bar->Thumbnail() != nullptr) {
        EXPECT_FALSE(allGrey());
    }
}

// The boss bar's back gauges are falling gauges: a hit drops the bar at once, while the back
// gauge behind it falls at a fixed speed of game time and a heal raises both at once; the shield's
// back gauge falls alike.
TEST_F(FieldBattleParty, TheBossBarsBackGaugeFallsBehindAHitAndJumpsUpWithAHeal) {
    auto* bar = screen->Find("HUD/BossHP")->GetComponent<UI::BossHPUI>();
    Engine::SceneObject& at = *bar->gameObject();
    auto* back = bar->backGaugeBar.ResolveComponent<UI::AnimatingGaugeBar>(at);
    auto* shieldBack = bar->shieldBackGaugeBar.ResolveComponent<UI::AnimatingGaugeBar>(at);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(shieldBack, nullptr);
    auto fill = [&at](const Engine::ObjectRef& ref) { return ref.ResolveComponent<Engine::Image>(at)->fillAmount; };
    auto gameTime = [](float seconds) {
        for (int i = 0; i < 100; ++i) Engine::TweenerRunner::Default().Step(seconds / 100);
    };
    BattleEntity* boss = rig.contexts.battle("MainBattle")->CreateEntity();
    boss->AddBattleGDUnit(rig.f().GameData()->Get<GameData::JsonObject::Unit>("ORC_BOSS"));
    boss->AddBattleFinalStatHP(1000);
    boss->AddBattleCurHP(1000);
    bar->ShowWithBossUnit(boss->id().Value);
    EXPECT_FLOAT_EQ(fill(bar->backGaugeBar), 1.0f);
    EXPECT_FLOAT_EQ(fill(bar->shieldBackGaugeBar), 0.0f) << "a boss shows with no shield, and none drains";

    bar->OnBattleCurHP(boss, 560);
    EXPECT_FLOAT_EQ(fill(bar->gaugeBar), 0.56f);
    EXPECT_FLOAT_EQ(fill(bar->backGaugeBar), 1.0f) << "the back gauge falls, it does not jump";
    gameTime(1.0f);  // 0.22 of the bar a second
    EXPECT_NEAR(fill(bar->backGaugeBar), 0.78f, 0.01f);
    gameTime(1.5f);
    EXPECT_FLOAT_EQ(fill(bar->backGaugeBar), 0.56f);

    bar->OnBattleCurHP(boss, 900);
    EXPECT_FLOAT_EQ(fill(bar->gaugeBar), 0.9f);
    EXPECT_FLOAT_EQ(fill(bar->backGaugeBar), 0.9f);

    bar->SetShieldGaugeBar(500, 500);
    bar->SetShieldGaugeBar(0, 500);
    EXPECT_FLOAT_EQ(fill(bar->shieldGaugeBar), 0.0f);
    EXPECT_FLOAT_EQ(fill(bar->shieldBackGaugeBar), 1.0f);
    gameTime(5.0f);
    EXPECT_FLOAT_EQ(fill(bar->shieldBackGaugeBar), 0.0f);
}

// A party card's HP gauge trails its bar with a falling gauge of its own: a hit drops the bar at
// once and the trail after it, and the low-HP colour is the bar's alone.
TEST_F(FieldBattleParty, APartyCardsHpGaugeTrailsItsBarWithAFallingGauge) {
    Engine::SceneObject* at = screen->Find("Party/PartyBoard/MemberState0/HPGaugePanel/HPGauge");
    ASSERT_NE(at, nullptr);
    auto* gauge = at->GetComponent<UI::UnitCard::HPGauge>();
    ASSERT_NE(gauge, nullptr);
    ASSERT_NE(gauge->animatingGaugeBar.ResolveComponent<UI::AnimatingGaugeBar>(*at), nullptr);
    auto image = [at](const Engine::ObjectRef& ref) { return ref.ResolveComponent<Engine::Image>(*at); };
    gauge->SetGaugeBar(1000, 1000);
    gauge->SetGaugeBar(200, 1000);
    EXPECT_FLOAT_EQ(image(gauge->gaugeBar)->fillAmount, 0.2f);
    EXPECT_FLOAT_EQ(image(gauge->animatingGaugeBar)->fillAmount, 1.0f);
    EXPECT_EQ(image(gauge->gaugeBar)->color, gauge->lowHPColor);
    EXPECT_NE(image(gauge->animatingGaugeBar)->color, gauge->lowHPColor);
    for (int i = 0; i < 40; ++i) Engine::TweenerRunner::Default().Step(0.1f);
    EXPECT_FLOAT_EQ(image(gauge->animatingGaugeBar)->fillAmount, 0.2f);
    // The trail is drawn under the bar.
    EXPECT_LT(gauge->animatingGaugeBar.Resolve(*at)->GetSiblingIndex(),
              gauge->gaugeBar.Resolve(*at)->GetSiblingIndex());
}

TEST_F(FieldBattleParty, GoldenImage) {
    for (const auto& [id, text] : std::vector<std::pair<std::string, std::string>>{
             {"UNTN_KNIGHT_A", "Knight"}, {"UNTN_ARCHER_A", "Archer"}, {"FAMN_KNIGHT", "Knight"}, {"FAMN_ARCHER", "Archer"}, {"LEVEL", "Lv. {0}"}})
        texts.Add(id, text);
    party->UpdateUnitCardSlotsAsync(rig.worldInst->GetUserParty("Default")->worldPartyUnitEids().Value);
    BattleEntity* boss = rig.contexts.battle("MainBattle")->CreateEntity();
    boss->AddBattleGDUnit(rig.f().GameData()->Get<GameData::JsonObject::Unit>("ORC_BOSS"));
    boss->AddBattleFinalStatHP(1000);
    boss->AddBattleCurHP(640);
    screen->Find("HUD/BossHP")->GetComponent<UI::BossHPUI>()->ShowWithBossUnit(boss->id().Value);
    ASSERT_TRUE(Press(SpeedButton()));
    StartCombat(3, 3);
    AdvanceUnscaled(0.5f);
    ASSERT_EQ(SpeedLook(), "Speed2x");
    ASSERT_TRUE(BossNotice().activeInHierarchy());
    // The sprites the templates name, from the "ui_image" package as the client draws them.
    std::map<std::string, std::shared_ptr<const Meta::BytesAsset>> sprites;
    ZRWindow::BackendOptions options = WindowTest::ProbeBackendOptions();
    options.spriteBytes = [this, &sprites](const std::string& name) -> const std::string* {
        auto& held = sprites[name];
        if (!held) held = assets->LoadAsset<Meta::BytesAsset>("TypeB/UIImage/Sprite/" + name, ".png");
        return held && !held->bytes.empty() ? &held->bytes : nullptr;
    };
    ZRWindow::Backend backend(options);
    WindowTest::ExpectGolden(WindowTest::Render(backend, *uiMainRoot), "field_battle_party");
}
#endif

}  // namespace
}  // namespace BattleScreenTest
