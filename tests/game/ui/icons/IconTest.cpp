/*
 * Drives icons through presses, holds and pool returns on the test hub and checks the clicks,
 * sounds, marks and parked objects that result. The fixture sets up a hold effect and one currency
 * icon and counts that icon's click and hold events, so the press tests compare counters after
 * stepping time frame by frame. The pool tests take further objects from the shared pools, change
 * them, hand them back and look for the reset state or for the same pointer coming out again. The
 * base fixture has to be set up first, because the canvas and pools come from it.
 */
#include "game/ui/icons/Icon.h"

#include <gtest/gtest.h>

#include "IconTestSupport.h"
#include "game/base/ZRException.h"
#include "game/base/types/Valu.h"
#include "game/ui/icons/IconParts.h"
#include "game/ui/icons/IconSlots.h"
#include "game/ui/icons/ItemIcons.h"
#include "game/ui/icons/UnitIcons.h"

namespace {

using namespace UI::Icons;
using ZR::Types::Valu::ValuObj;

// The counters listen to the fixture's own icon, not to icons a test takes itself. Those may be
// left under the canvas, where the base TearDown collects them and returns them to the pool.
class IconBase : public IconTest::IconFixture {
protected:
    // Serves as the clip's length, as the time of its end event and as part of the completed-hold
    // case, so the three stay in step when it changes.
    static constexpr float kEffectLength = 0.5f;

    void SetUp() override {
        // Must come before the Holder calls, which add children to the canvas made here.
        IconFixture::SetUp();
        // The shared hold effect: a clip of 0.5 s that reports its end.
        Engine::SceneObject& holder = Holder("HoldEffect", {0, -200});
        Engine::SceneObject& effect = holder.AddChild(std::make_unique<Engine::SceneObject>("Effect"));
        effect.AddComponent<Engine::RectTransform>().sizeDelta = {40, 40};
        auto& animator = effect.AddComponent<Engine::ControllerAnimator>();
        animator.updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
        auto controller = std::make_shared<Engine::AnimatorController>();
        controller->name = "HoldEffect";
        controller->states.push_back({"Hold", kEffectLength, false, 1.0f, {{kEffectLength, "OnHoldEffectAnimationFinishedEvent", ""}}, {}});
        ASSERT_EQ(controller->Finish(), "");
        animator.SetController(controller);
        effect.SetActive(false);
        handler = &holder.AddComponent<UI::HoldEffectAnimationEventHandler>();
        handler->HoldEffectAnimation = {"Effect", true};
        handler->Speed = 1.0f;

        icon = &TakeIcon<Icon>("CurrencyIcon", Holder("Slot"));
        // Both listeners capture the fixture. They do not outlive it on the pooled icon, since the
        // base TearDown returns the icon and a return clears its click listeners, as the pool test
        // checks.
        icon->PointerClickEvent.AddListener([this](Engine::PointerEventData&) { ++clicks; });
        icon->HoldEvent.AddListener([this](Engine::PointerEventData&) { ++holds; });
    }

    UI::HoldEffectAnimationEventHandler* handler = nullptr;
    Icon* icon = nullptr;
    int clicks = 0, holds = 0;
};

TEST_F(IconBase, PressesReleasedOnTheIconAreClicksUnlessAHoldStarted) {
    struct Case {
        bool holdDetection;
        float heldSeconds;
        int clicks, holds;
    };
    // A quick press is a click either way; a long one only without hold detection. A press held
    // past the delay but released before the effect ends is neither; one held to the end is a hold.
    const Case cases[] = {
        {false, 0.1f, 1, 0}, {false, 3.0f, 1, 0}, {true, 0.1f, 1, 0}, {true, 0.3f, 0, 0}, {true, 0.2f + kEffectLength + 0.1f, 0, 1},
    };
    // The times bracket the 0.2 s delay: 0.1 s ends before it, 0.3 s ends 0.1 s into the effect,
    // and 0.2 + 0.5 + 0.1 = 0.8 s runs past the effect's end event.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hold " << c.holdDetection << " for " << c.heldSeconds << " s");
        clicks = holds = 0;
        ClearSfx();
        icon->SetActiveHoldEventTrigger(c.holdDetection);
        Press(*icon->TouchPanelObject());
        EXPECT_EQ(icon->State(), IconState::Pressed);
        // The pressed look is a scale of 0.9, in place after the single frame that Press runs.
        EXPECT_FLOAT_EQ(icon->gameObject()->GetComponent<Engine::RectTransform>()->localScale.x, 0.9f);
        Advance(c.heldSeconds);
        Release();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(holds, c.holds);
        // This constructor repeats the id c.clicks times, so a case without a click expects an
        // empty list: a completed hold plays no click sound either.
        EXPECT_EQ(PlayedSfx(), std::vector<std::string>(c.clicks, "UI_COMMON_BUTTON_CLICK"));
        EXPECT_EQ(icon->State(), IconState::Normal);
        EXPECT_FALSE(icon->IsPlayingHoldEffectAnimation());
        // With nothing pending, the hold abandoned at 0.3 s cannot report its end during the next
        // case.
        EXPECT_EQ(handler->PendingCount(), 0u);
        Advance(1.0f);
    }
}

TEST_F(IconBase, TheClickBlockDropsClicksUntilItRunsOut) {
    // The second click comes about 0.2 s after the first and is dropped. The third comes 0.6 s
    // after the dropped one and about 0.8 s after the accepted one, past 0.5 s whichever of them
    // the block is measured from.
    icon->BlockThreshold = 0.5f;
    Click(*icon->TouchPanelObject());
    Advance(0.2f);
    Click(*icon->TouchPanelObject());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(icon->State(), IconState::Normal);  // a dropped click still ends the press
    Advance(0.6f);
    Click(*icon->TouchPanelObject());
    EXPECT_EQ(clicks, 2);

    icon->MuteSfx = true;
    Advance(1.0f);
    Click(*icon->TouchPanelObject());
    EXPECT_EQ(clicks, 3);
    // Of the four clicks the dropped one and the muted one leave no sound, so two remain.
    EXPECT_EQ(PlayedSfx().size(), 2u);
}

TEST_F(IconBase, ThePoolInitialisesFromValuablesAndReturningCleansUp) {
    Engine::SceneObject& slot = Holder("Slot2", {200, 0});
    Icon* xp = IconPool::Instance()->Get(*ValuObj::CreateValuHXP(120), &slot);
    ASSERT_NE(xp, nullptr);
    EXPECT_EQ(xp->GetIconType(), "HeroXPIcon");
    EXPECT_TRUE(xp->IsInitialized());
    EXPECT_TRUE(xp->ToBeReturnedToPool);
    EXPECT_EQ(dynamic_cast<HeroXPIcon*>(xp)->XP, 120);
    xp->gameObject()->SetActive(true);
    xp->PointerClickEvent.AddListener([](Engine::PointerEventData&) {});
    auto* rt = xp->gameObject()->GetComponent<Engine::RectTransform>();
    // Scale, anchors, position, mark and listener are all moved off their defaults, so that the
    // checks after the return show a reset and not values that were never touched.
    rt->localScale = {2, 2};
    rt->anchorMin = {0, 0};
    xp->gameObject()->SetLocalPosition({5, 6, 0});
    xp->SetActiveSelectedMark(true);
    ASSERT_NE(xp->SelectedMark(), nullptr);
    EXPECT_EQ(xp->SelectedMark()->name(), "SelectedDefault");

    Engine::PointerEventData press;
    xp->OnPointerDown(press);  // given back in the middle of a press
    // The pool parks the object instead of destroying it, which is why xp and rt may still be read
    // below.
    IconPool::Return(xp);
    EXPECT_EQ(xp->State(), IconState::Normal);
    EXPECT_FALSE(xp->gameObject()->activeSelf());
    EXPECT_FALSE(xp->IsInitialized());
    EXPECT_FALSE(xp->ToBeReturnedToPool);
    EXPECT_EQ(xp->PointerClickEvent.ListenerCount(), 0u);
    EXPECT_EQ(rt->localScale, (Engine::Vector2{1, 1}));
    EXPECT_EQ(rt->anchorMin, (Engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(xp->gameObject()->localPosition(), (Engine::Vector3{0, 0, 0}));
    EXPECT_EQ(xp->SelectedMark(), nullptr);
    EXPECT_EQ(xp->Thumbnail(), nullptr);

    // The same object comes back for the next valuable of its kind.
    EXPECT_EQ(IconPool::Instance()->Get(*ValuObj::CreateValuHXP(5), &slot), xp);
    IconPool::Return(xp);
}

TEST_F(IconBase, PoolFailuresNameWhatIsMissing) {
    ValuObj bad;
    bad.category = "XYZ";
    try {
        // GetIconType throws for a category it does not map, while Get with the same valuable
        // falls back to an item icon. A caller that has to notice the gap needs the former.
        IconPool::GetIconType(bad);
        // Reached when nothing was thrown; without it a missing exception would pass unnoticed.
        ADD_FAILURE();
    } catch (const ZRException& e) {
        EXPECT_STREQ(e.what(), "IconType not defined for Valu Category XYZ");
    }
    // A valuable of that category is still shown: as an empty item icon.
    Icon* unknown = IconPool::Instance()->Get(bad, canvas);
    ASSERT_NE(dynamic_cast<ItemIcon*>(unknown), nullptr);
    EXPECT_EQ(unknown->Thumbnail(), nullptr);
    EXPECT_TRUE(unknown->ToBeReturnedToPool);
    IconPool::Return(unknown);
    try {
        IconPool::Instance()->Get("NoSuchIcon", canvas);
        ADD_FAILURE();
    } catch (const ZRException& e) {
        EXPECT_STREQ(e.what(), "prefab Icons/NoSuchIcon not found.");
    }
    // A missing thumbnail leaves the icon without one; the icon stays usable.
    icon->SetThumbnail("Currency/no_such_currency");
    EXPECT_EQ(icon->Thumbnail(), nullptr);
    icon->SetThumbnail("Currency/gold");
    ASSERT_NE(icon->Thumbnail(), nullptr);
    EXPECT_EQ(icon->Thumbnail()->AssetImagePath, "Currency/gold");
    EXPECT_TRUE(icon->Thumbnail()->gameObject()->activeSelf());
}

TEST_F(IconBase, DecorationsAreTakenOnceAndGivenBack) {
    icon->SetBuffSrc(std::nullopt);  // nothing shown, nothing asked for
    EXPECT_EQ(icon->BuffSrcMark(), nullptr);
    icon->SetBuffSrc(std::string("VIP"));
    Engine::SceneObject* mark = icon->BuffSrcMark();
    ASSERT_NE(mark, nullptr);
    icon->SetBuffSrc(std::string("VIP"));
    EXPECT_EQ(icon->BuffSrcMark(), mark);
    // Asking again for the mark already shown takes no second one and parks none. The count rises
    // to 1 once the mark is given back.
    EXPECT_EQ(UI::Asset::StatelessPrefabAssetPool::ParkedCount(UI::Asset::BundleAndPath{"ui", "IconComponent/Common/BuffSrc/VIP"}), 0u);
    icon->SetBuffSrc(std::nullopt);
    EXPECT_EQ(icon->BuffSrcMark(), nullptr);
    EXPECT_EQ(UI::Asset::StatelessPrefabAssetPool::ParkedCount(UI::Asset::BundleAndPath{"ui", "IconComponent/Common/BuffSrc/VIP"}), 1u);

    // The count decides whether the dot is seen, the type whether the icon holds one: 0 keeps a
    // hidden dot, 2 shows the same dot, and NULL_VAL sends it back to its pool.
    icon->SetBadge(UI::Badge::ViewType::New, 0);
    UI::Badge::BadgeDot* dot = icon->BadgeDotShown();
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->Manual);
    EXPECT_FALSE(IconTest::DotVisible(*dot));  // there, but not visible
    icon->SetBadge(UI::Badge::ViewType::New, 2);
    EXPECT_EQ(icon->BadgeDotShown(), dot);
    EXPECT_TRUE(IconTest::DotVisible(*dot));
    icon->SetBadge(UI::Badge::ViewType::NULL_VAL, 0);
    EXPECT_EQ(icon->BadgeDotShown(), nullptr);
    EXPECT_EQ(dot->gameObject()->parent(), pools->Find("BadgeDotPool"));

    icon->SetActiveRegionPointPanel(true, GameEnums::Region::PORT, 3);
    ASSERT_NE(icon->RegionPointObj(), nullptr);
    auto* panel = icon->RegionPointObj()->GetComponent<UI::IconComponent::RegionPointPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(icon->RegionPointObj()->Find("Point")->GetComponent<Engine::Text>()->text, "+3");
    ASSERT_NE(panel->RegionIcon(), nullptr);
    EXPECT_EQ(panel->RegionIcon()->name(), "Supplies_PORT");
    icon->SetActiveInactiveMark(true);
    EXPECT_EQ(icon->InactiveMark()->name(), "InactiveDefault");
    // Called without a pool return, so the release of the decorations is seen apart from the
    // parking of the icon.
    icon->CleanUp();
    EXPECT_EQ(icon->RegionPointObj(), nullptr);
    EXPECT_EQ(icon->InactiveMark(), nullptr);
}

TEST_F(IconBase, ASlotGivesItsIconBackToThePool) {
    UI::IconSlots::IconSlotPool& slotPool = canvas->AddChild(std::make_unique<Engine::SceneObject>("SlotPool")).AddComponent<UI::IconSlots::IconSlotPool>();
    auto slotTemplate = std::make_shared<Meta::SceneObjectAsset>("Slot", std::make_unique<Engine::SceneObject>("Slot"));
    slotTemplate->root().AddComponent<Engine::RectTransform>();
    // Has to be set before the first Get, which makes its slot from this prefab.
    slotPool.IconSlotPrefab = Meta::PrefabAsset(slotTemplate, "Slot");
    UI::IconSlots::IconSlot* slot = slotPool.Get();
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->gameObject()->activeSelf());
    // A child already in the slot makes the child(0) check meaningful: Init has to put the icon in
    // front of it.
    slot->gameObject()->AddChild(std::make_unique<Engine::SceneObject>("Other"));
    Icon* unit = IconPool::Instance()->Get("UnitIcon", canvas);
    dynamic_cast<UnitIcon*>(unit)->Init("KNIGHT_R1", 3, false, std::nullopt);
    slot->Init(unit);
    EXPECT_EQ(slot->gameObject()->child(0), unit->gameObject());

    // Returning the slot cascades: its icon is uninitialised and moved under the icon pool, and
    // the slot itself is parked for the next Get.
    slotPool.Return(slot);
    EXPECT_EQ(slot->Icon(), nullptr);
    EXPECT_FALSE(unit->IsInitialized());
    EXPECT_EQ(unit->gameObject()->parent(), pools->Find("IconPool"));
    EXPECT_EQ(IconPool::ParkedCount("UnitIcon"), 1u);
    EXPECT_EQ(slotPool.Get(), slot);
}

TEST_F(IconBase, TheIdleStackEffectPoolBuildsTheGoldEffectForAnyKeyAndKeepsNoneBack) {
    auto* pool = UI::Icons::IdleStackEffectPool::Instance();
    ASSERT_NE(pool, nullptr) << "the assembly's pools hold it";
    UI::Icons::IdleStackEffect* first = pool->Get("anything", canvas);
    UI::Icons::IdleStackEffect* second = pool->Get("other", canvas);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->gameObject()->name(), "FX_AutoHuntingRewardGold");
    EXPECT_EQ(first->gameObject()->parent(), canvas);
    // Taken before the return, because first may not be read once its object is destroyed; the
    // weak handle can still tell that it has gone.
    const std::weak_ptr<Engine::SceneObject> alive = first->gameObject()->Weak();
    UI::Icons::IdleStackEffectPool::Return(first);
    EXPECT_TRUE(alive.expired()) << "a returned effect is not parked";
    EXPECT_NE(pool->Get("anything", canvas), nullptr) << "a new one is made";
}

}  // namespace
